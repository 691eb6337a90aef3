#include "core/call_log/csv_columns.h"

#include "core/calc/error.h"
#include "core/call_log/folded_text.h"

#include <algorithm>

namespace tariff {

namespace {

struct HeaderName {
    std::string_view folded;
    CsvColumn column;
};

// Header names of call-log apps and operators' bills, folded.
constexpr auto kHeaderNames = std::to_array<HeaderName>({
    {"start", CsvColumn::Start},
    {"start time", CsvColumn::Start},
    {"timestamp", CsvColumn::Start},
    {"datetime", CsvColumn::Start},
    {"date/time", CsvColumn::Start},
    {"date time", CsvColumn::Start},
    {"date and time", CsvColumn::Start},
    {"дата и время", CsvColumn::Start},
    {"дата/время", CsvColumn::Start},
    {"дата и время звонка", CsvColumn::Start},
    {"дата и время вызова", CsvColumn::Start},
    {"начало", CsvColumn::Start},
    {"время начала", CsvColumn::Start},
    {"начало звонка", CsvColumn::Start},
    {"date", CsvColumn::Date},
    {"call date", CsvColumn::Date},
    {"дата", CsvColumn::Date},
    {"дата звонка", CsvColumn::Date},
    {"дата вызова", CsvColumn::Date},
    {"time", CsvColumn::Time},
    {"call time", CsvColumn::Time},
    {"время", CsvColumn::Time},
    {"время звонка", CsvColumn::Time},
    {"время вызова", CsvColumn::Time},
    {"duration", CsvColumn::Duration},
    {"длительность", CsvColumn::Duration},
    {"продолжительность", CsvColumn::Duration},
    {"длит", CsvColumn::Duration},
    {"type", CsvColumn::Direction},
    {"call type", CsvColumn::Direction},
    {"direction", CsvColumn::Direction},
    {"тип", CsvColumn::Direction},
    {"тип звонка", CsvColumn::Direction},
    {"тип вызова", CsvColumn::Direction},
    {"направление", CsvColumn::Direction},
    {"number", CsvColumn::Number},
    {"phone number", CsvColumn::Number},
    {"номер", CsvColumn::Number},
    {"номер телефона", CsvColumn::Number},
    {"subscription_id", CsvColumn::Sim},
    {"end", CsvColumn::End},
    {"end time", CsvColumn::End},
    {"stop", CsvColumn::End},
    {"stop time", CsvColumn::End},
    {"конец", CsvColumn::End},
    {"окончание", CsvColumn::End},
    {"время окончания", CsvColumn::End},
    {"конец звонка", CsvColumn::End},
    {"окончание звонка", CsvColumn::End},
    {"дата и время окончания", CsvColumn::End},
    {"service", CsvColumn::Service},
    {"call service", CsvColumn::Service},
    {"сервис", CsvColumn::Service},
    {"служба", CsvColumn::Service},
});

// The keys of --columns, in CsvColumn order; Kind has none (a column the
// user names is the direction).
constexpr std::array<std::string_view, kCsvColumnCount - 1> kChoiceKeys = {
    "start", "date", "time", "duration", "direction", "number", "sim", "end", "service"};

// "Длительность, сек" and "Duration (s)" as "длительность", "Длит." as "длит".
std::string headerWord(std::string_view field) {
    std::string word = foldedText(field);
    word = word.substr(0, std::min(word.find('('), word.find(',')));
    while (!word.empty() && (word.back() == ' ' || word.back() == '.'))
        word.pop_back();
    return word;
}

std::size_t slot(CsvColumn c) {
    return static_cast<std::size_t>(c);
}

std::string_view trimmedName(std::string_view name) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    return name;
}

// One item's name: up to the next comma, or in double quotes ("" for a
// quote), which may hold commas. Takes it and its comma off text.
std::string chosenName(std::string_view& text, const std::string& key) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    if (pos == text.size() || text[pos] != '"') {
        const std::size_t comma = text.find(',');
        const std::string name(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        return name;
    }
    std::string name;
    for (++pos;; ++pos) {
        if (pos == text.size())
            throw Error("Не закрыта кавычка в названии столбца " + key);
        if (text[pos] == '"') {
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
                name += '"';
                ++pos;
                continue;
            }
            break;
        }
        name += text[pos];
    }
    for (++pos; pos < text.size() && (text[pos] == ' ' || text[pos] == '\t');)
        ++pos;
    if (pos < text.size() && text[pos] != ',')
        throw Error("После кавычки в названии столбца " + key + " нужна запятая");
    text = pos < text.size() ? text.substr(pos + 1) : std::string_view();
    return name;
}

} // namespace

CsvColumnChoice csvColumnChoice(std::string_view text) {
    CsvColumnChoice choice;
    while (!text.empty()) {
        const std::size_t equals = text.find('=');
        const std::size_t comma = text.find(',');
        const std::string key = equals == std::string_view::npos || comma < equals
                                    ? std::string()
                                    : foldedText(text.substr(0, equals));
        const auto known = std::find(kChoiceKeys.begin(), kChoiceKeys.end(), key);
        if (known == kChoiceKeys.end())
            throw Error("Столбцы указываются как start=…,duration=…,direction=… (также date, "
                        "time, end, number, sim, service)");
        text.remove_prefix(equals + 1);
        const std::string given = chosenName(text, key);
        const std::string name = foldedText(given);
        if (name.empty())
            throw Error("Не указано название столбца " + key);
        const auto c = static_cast<std::size_t>(known - kChoiceKeys.begin());
        if (!choice.names[c].empty())
            throw Error("Столбец " + key + " указан дважды");
        choice.names[c] = name;
        choice.given[c] = std::string(trimmedName(given));
    }
    return choice;
}

std::string csvColumnsText(const std::array<std::string, kCsvColumnCount>& headings) {
    std::string text;
    for (std::size_t c = 0; c < kChoiceKeys.size(); ++c) {
        if (headings[c].empty())
            continue;
        if (!text.empty())
            text += ',';
        text.append(kChoiceKeys[c]).append("=\"");
        for (const char ch : headings[c])
            text.append(ch == '"' ? 2 : 1, ch);
        text += '"';
    }
    return text;
}

bool CsvHeader::hasStart() const {
    return at[slot(CsvColumn::Start)] || (at[slot(CsvColumn::Date)] && at[slot(CsvColumn::Time)]);
}

std::optional<CsvHeader> csvHeader(const std::vector<std::string>& fields,
                                   const CsvColumnChoice& choice) {
    CsvHeader header;
    std::vector<bool> taken(fields.size(), false);
    std::vector<std::string> folded;
    std::vector<std::string> words;
    for (const std::string& field : fields) {
        folded.push_back(foldedText(field));
        words.push_back(headerWord(field));
    }
    // The user's names: the field so named, else the field whose name and
    // the user's are the same once their units are taken off.
    for (std::size_t c = 0; c < kCsvColumnCount; ++c) {
        if (choice.names[c].empty())
            continue;
        const std::string word = headerWord(choice.names[c]);
        auto found = std::find(folded.begin(), folded.end(), choice.names[c]);
        if (found == folded.end())
            found = folded.begin() + (std::find(words.begin(), words.end(), word) - words.begin());
        if (found == folded.end())
            continue;
        const auto i = static_cast<std::size_t>(found - folded.begin());
        header.at[c] = i;
        taken[i] = true;
    }
    const bool directionChosen = !choice.names[slot(CsvColumn::Direction)].empty();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (taken[i])
            continue;
        for (const HeaderName& known : kHeaderNames) {
            if (known.folded != words[i])
                continue;
            std::size_t c = slot(known.column);
            // A second column named as a direction is: which of the two
            // holds the direction each row tells.
            if (known.column == CsvColumn::Direction && header.at[c] && !directionChosen)
                c = slot(CsvColumn::Kind);
            if (choice.names[c].empty() && !header.at[c])
                header.at[c] = i;
        }
    }
    if (std::none_of(header.at.begin(), header.at.end(), [](const auto& at) { return at; }))
        return std::nullopt;
    for (std::size_t c = 0; c < kCsvColumnCount; ++c)
        if (!choice.names[c].empty() && !header.at[c])
            header.missingChoices.push_back(choice.given[c]);
    // A lone date or time column holds the whole start.
    if (!header.at[slot(CsvColumn::Start)]) {
        const auto date = header.at[slot(CsvColumn::Date)];
        const auto time = header.at[slot(CsvColumn::Time)];
        if (date.has_value() != time.has_value()) {
            header.at[slot(CsvColumn::Start)] = date ? date : time;
            header.at[slot(CsvColumn::Date)].reset();
            header.at[slot(CsvColumn::Time)].reset();
        }
    }
    return header;
}

} // namespace tariff
