#include "app/compare/zone_search.h"

#include <algorithm>
#include <utility>

namespace tariff {

namespace {

struct ZoneCities {
    const char* zone;
    const char* cities; // UTF-8, separated by '|'
};

// The zones of Russia and of the CIS (with Georgia and Ukraine), by the
// cities people know them by. A zone renamed in the tz database is listed
// under both names; only those the database has are offered.
constexpr ZoneCities kZoneCities[] = {
    {"Europe/Kaliningrad", "Калининград"},
    {"Europe/Moscow", "Москва|Санкт-Петербург|Нижний Новгород|Казань|Ростов-на-Дону|Краснодар|"
                      "Воронеж|Сочи|Архангельск|Мурманск"},
    {"Europe/Simferopol", "Симферополь|Севастополь"},
    {"Europe/Kirov", "Киров"},
    {"Europe/Volgograd", "Волгоград"},
    {"Europe/Astrakhan", "Астрахань"},
    {"Europe/Saratov", "Саратов"},
    {"Europe/Ulyanovsk", "Ульяновск"},
    {"Europe/Samara", "Самара|Ижевск|Тольятти"},
    {"Asia/Yekaterinburg", "Екатеринбург|Челябинск|Пермь|Уфа|Тюмень|Оренбург"},
    {"Asia/Omsk", "Омск"},
    {"Asia/Novosibirsk", "Новосибирск"},
    {"Asia/Barnaul", "Барнаул"},
    {"Asia/Tomsk", "Томск"},
    {"Asia/Novokuznetsk", "Новокузнецк|Кемерово"},
    {"Asia/Krasnoyarsk", "Красноярск|Норильск|Кызыл"},
    {"Asia/Irkutsk", "Иркутск|Улан-Удэ"},
    {"Asia/Chita", "Чита"},
    {"Asia/Yakutsk", "Якутск|Благовещенск"},
    {"Asia/Khandyga", "Хандыга"},
    {"Asia/Vladivostok", "Владивосток|Хабаровск"},
    {"Asia/Ust-Nera", "Усть-Нера"},
    {"Asia/Magadan", "Магадан"},
    {"Asia/Sakhalin", "Южно-Сахалинск|Сахалин"},
    {"Asia/Srednekolymsk", "Среднеколымск"},
    {"Asia/Kamchatka", "Петропавловск-Камчатский|Камчатка"},
    {"Asia/Anadyr", "Анадырь"},
    {"Europe/Minsk", "Минск"},
    {"Europe/Kyiv", "Киев|Харьков|Одесса|Днепр|Львов"},
    {"Europe/Kiev", "Киев|Харьков|Одесса|Днепр|Львов"},
    {"Europe/Chisinau", "Кишинёв"},
    {"Asia/Tbilisi", "Тбилиси"},
    {"Asia/Yerevan", "Ереван"},
    {"Asia/Baku", "Баку"},
    {"Asia/Almaty", "Алматы|Алма-Ата|Астана"},
    {"Asia/Qostanay", "Костанай"},
    {"Asia/Qyzylorda", "Кызылорда"},
    {"Asia/Aqtobe", "Актобе"},
    {"Asia/Aqtau", "Актау"},
    {"Asia/Atyrau", "Атырау"},
    {"Asia/Oral", "Уральск"},
    {"Asia/Tashkent", "Ташкент"},
    {"Asia/Samarkand", "Самарканд"},
    {"Asia/Bishkek", "Бишкек"},
    {"Asia/Dushanbe", "Душанбе"},
    {"Asia/Ashgabat", "Ашхабад"},
};

// Lower case, «е» for «ё», one space between words.
QString folded(const QString& text) {
    QString words = text.toLower();
    words.replace(QChar(0x0451), QChar(0x0435));
    for (QChar& c : words)
        if (c == QLatin1Char('_') || c == QLatin1Char('-'))
            c = QLatin1Char(' ');
    return words.simplified();
}

// What a zone is found by, folded: its name, its last part, its cities.
QStringList keysOf(const QString& zone) {
    QStringList keys{folded(zone), folded(zone.section(QLatin1Char('/'), -1))};
    for (const QString& city : zoneCities(zone))
        keys << folded(city);
    return keys;
}

// 0 a whole key, 1 a key or a word of it starting with the words, 2 a key
// holding them; 3 none.
int closeness(const QString& words, const QString& zone) {
    int best = 3;
    for (const QString& key : keysOf(zone)) {
        if (key == words)
            return 0;
        if (key.startsWith(words) || key.contains(QLatin1Char(' ') + words) ||
            key.contains(QLatin1Char('/') + words))
            best = std::min(best, 1);
        else if (key.contains(words))
            best = std::min(best, 2);
    }
    return best;
}

} // namespace

QStringList zoneCities(const QString& zone) {
    for (const ZoneCities& row : kZoneCities)
        if (zone == QLatin1String(row.zone))
            return QString::fromUtf8(row.cities).split(QLatin1Char('|'));
    return {};
}

bool namesZoneWhole(const QString& words, const QString& zone) {
    return closeness(folded(words), zone) == 0;
}

QStringList matchingZones(const QString& words, const QStringList& zones) {
    const QString wanted = folded(words);
    if (wanted.isEmpty())
        return zones;
    std::vector<std::pair<int, QString>> found;
    for (const QString& zone : zones)
        if (const int close = closeness(wanted, zone); close < 3)
            found.emplace_back(close, zone);
    std::stable_sort(found.begin(), found.end());
    QStringList named;
    for (const auto& [close, zone] : found)
        named << zone;
    return named;
}

} // namespace tariff
