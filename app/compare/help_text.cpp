#include "app/compare/help_text.h"

#include "app/compare/window_settings.h"
#include "core/settings/stored_keys.h"
#include "core/tariff/tariff_terms.h"
#include "core/tariff_file/tariff_file.h"
#include "core/tariff_file/tariff_file_writer.h"
#include "core/tariff_file/tariff_look.h"
#include "gui/qt_text.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

namespace tariff {

namespace {

// "Сохранить &как…" -> "Сохранить как…"; "&&" is a shown "&".
QString withoutMnemonic(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// " (когда в фокусе «Тарифы»)" for a key that works only in some widgets
// (Del deletes text in a field), named as a screen reader names them.
QString whereKeyWorks(const QAction& action) {
    if (action.shortcutContext() != Qt::WidgetShortcut &&
        action.shortcutContext() != Qt::WidgetWithChildrenShortcut)
        return {};
    QStringList names;
    for (const QObject* object : action.associatedObjects()) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        if (widget != nullptr && qobject_cast<const QMenu*>(widget) == nullptr &&
            !widget->accessibleName().isEmpty())
            names << QStringLiteral("«%1»").arg(widget->accessibleName());
    }
    if (names.isEmpty())
        return {};
    return QStringLiteral(" (когда в фокусе %1)").arg(names.join(QStringLiteral(", ")));
}

void addMenuKeys(const QMenu& menu, const QString& path, std::vector<HelpKey>& keys) {
    for (const QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QVariant lasting = action->property(kLastingMenuText);
        const QString text = lasting.isValid() ? lasting.toString() : action->text();
        const QString name = path + QStringLiteral(" → ") + withoutMnemonic(text);
        if (action->menu() != nullptr) {
            addMenuKeys(*action->menu(), name, keys);
        } else if (!action->shortcut().isEmpty()) {
            QStringList shortcuts;
            for (const QKeySequence& shortcut : action->shortcuts())
                shortcuts << shortcut.toString(QKeySequence::NativeText);
            keys.push_back({shortcuts.join(QStringLiteral(", ")), name + whereKeyWorks(*action)});
        }
    }
}

QString html(const QString& text) {
    return text.toHtmlEscaped();
}

QString html(std::string_view utf8) {
    return qtText(utf8).toHtmlEscaped();
}

QString item(const QString& term, const QString& meaning) {
    return QStringLiteral("<li><b>%1</b> — %2</li>").arg(term, meaning);
}

// What each part of the window shows.
QString partsSection() {
    return QStringLiteral(
               "<h3>Части окна</h3><ul>"
               "<li><b>Список тарифов</b> (слева вверху) — тарифы сравнения по порядку; у тарифа, "
               "который не удаётся рассчитать, рядом с названием — сообщение об ошибке (что "
               "исправить, когда это известно; поле отмечено), и на графике его нет.</li>"
               "<li><b>Тариф</b> (под списком) — название и %1 значений текущего тарифа, как в "
               "калькуляторе, и условия, по которым считается журнал звонков: ночные часы и "
               "защитный интервал каждого направления. Изменения сразу видны на графике и в "
               "таблице.</li>"
               "<li><b>График</b> — стоимость месяца связи по каждому тарифу (в долларах или "
               "рублях, меню «Вид») от минут разговора в месяц. Самый дешёвый тариф на каждом "
               "отрезке выделен, минуты, где самым дешёвым становится другой тариф, отмечены. "
               "Наведите указатель на линию — появятся тариф, минуты и стоимость.</li>"
               "<li><b>График от … до …</b> — минуты, которые показывает график.</li>"
               "<li><b>SMS в месяц, интернет … ГБ</b> (рядом, в узком окне — под ними) — сколько "
               "частей исходящих SMS и сколько гигабайт мобильного интернета у вас в месяц, для "
               "тарифов с пакетом SMS и интернета и ценой сверх него. Точка и запятая — "
               "десятичный знак, Esc возвращает прежнее значение. Гигабайты считаются в целых "
               "мегабайтах: 1 ГБ = 1024 МБ, начатый мегабайт — целый (1,5 ГБ = 1536 МБ). Рядом "
               "сказано, откуда значения («введено»). Значения хранятся в настройках окна, как "
               "и минуты графика, и не меняют файл сравнения (их не нужно сохранять, отмены у "
               "них нет); экспорт и печать их называют.</li>"
               "<li><b>Строка под графиком</b> — на каких минутах какой тариф самый дешёвый; "
               "под ней — тарифы с минимумом тарификации, платой за соединение или бесплатными "
               "номерами: стоимость по минутам в месяц их не учитывает.</li>"
               "<li><b>Таблица</b> (внизу) — стоимость каждого тарифа на уровнях минут, как в "
               "калькуляторе; самый дешёвый на уровне выделен и назван во втором столбце, который, "
               "как и столбец минут, остаётся на месте, когда таблица прокручивается вбок. Рядом — "
               "точки безубыточности; в узком окне таблица и они открываются вкладками.</li>"
               "<li><b>Мои звонки</b> (панель рядом с графиком, пока открыт журнал звонков; в "
               "узком окне — вкладка рядом с вкладкой графика, F9 переключает их) — часовой пояс, "
               "в котором считаются часы звонков, период журнала, звонки и минуты в месяц каждого "
               "направления, доля входящих, что не учтено и почему; минуты по часам суток (ночь "
               "текущего тарифа затенена) и по месяцам. С журналом на графике есть линия ваших "
               "минут в месяц и цена каждого тарифа по вашим звонкам, под графиком — самый "
               "дешёвый для ваших звонков, в таблице — две первые строки. Журнал только читается; "
               "номера и имена нигде не сохраняются. Можно открыть сразу несколько файлов "
               "(выбрать их вместе, перетащить вместе): журналы звонков и резервные копии SMS "
               "узнаются по содержимому, повторы в пересекающихся копиях считаются один раз; "
               "копия SMS, открытая отдельно, добавляется к открытому журналу звонков.</li>"
               "<li><b>По месяцам</b> (вкладка рядом с таблицей, Ctrl+M; есть, пока открыт "
               "журнал и у какого-нибудь тарифа есть пакет, плата в день, цены SMS и интернета, "
               "бесплатные номера или день начала расчётного месяца) — каждый тариф "
               "считается по целым расчётным месяцам журнала, как в <code>tariff-report "
               "usage</code>: строка на месяц, в ней стоимость каждого тарифа, самый дешёвый в "
               "месяце отмечен «*», внизу — среднее; под таблицей — в скольких месяцах дешевле "
               "всех самый дешёвый в среднем и сколько он сберегает за год против следующего; "
               "рядом — график стоимости по месяцам. «Расчётный день» — с какого числа (1–28) "
               "начинается месяц для всех тарифов; «как в тарифах» — день первого тарифа, где он "
               "задан, иначе 1-е. Строка «Дешевле всего в N из M месяцев» видна и под графиком. "
               "Экспорт таблицы в CSV при открытой вкладке записывает тарифы и их месяцы, как "
               "<code>tariff-report usage --format csv</code>; печать и PDF включают таблицу "
               "месяцев.</li>"
               "<li><b>Вопросы о журнале CSV</b> — если заголовки столбцов журнала не узнаны, "
               "окно показывает их (и ни одной строки звонков) и спрашивает, в каком столбце что "
               "записано; если по датам не понять, день или месяц записан первым (01/09/2026), — "
               "спрашивает порядок дат, показав первую такую дату, прочитанную обоими способами "
               "(только дату). Бывает и то и другое, одно за другим. С этими ответами журнал "
               "читается и после смены часового пояса; отмена оставляет сравнение как было.</li>"
               "</ul>")
        .arg(kInputTermCount);
}

QString keysSection(const std::vector<HelpKey>& keys) {
    QString text = QStringLiteral("<h3>Клавиши</h3><ul>");
    for (const HelpKey& key : keys)
        text += item(html(key.keys), html(key.meaning));
    text += item(QStringLiteral("Alt+буква"),
                 QStringLiteral("меню или поле, в названии которого эта буква подчёркнута; буквы "
                                "меню работают и в латинской раскладке"));
    text += item(QStringLiteral("Tab, Shift+Tab"), QStringLiteral("следующее, предыдущее поле"));
    return text + QStringLiteral("</ul>");
}

// What kind of value a term holds, as the help says it.
QString valueForm(const TariffTerm& term) {
    switch (term.kind) {
    case TermKind::Decimal:
        return html(term.unit);
    case TermKind::Money:
        return QStringLiteral("сумма в валюте тарифа");
    case TermKind::ClockTime:
        return QStringLiteral("ЧЧ:ММ местного времени");
    case TermKind::Whole:
        if (term.unit.empty() && term.unitWords.empty())
            return QStringLiteral("целое число");
        return QStringLiteral("целых ") + html(term.unitWords.empty() ? term.unit : term.unitWords);
    case TermKind::Currency:
        return QStringLiteral("USD или RUB");
    case TermKind::Prefixes:
        return QStringLiteral("начала номеров цифрами через запятую");
    }
    return {};
}

// A term's default as a file holds it; a list has none.
QString defaultText(const TariffTerm& term) {
    const std::string text = termText(term, term.defaultValue);
    return text.empty() ? QStringLiteral("нет") : html(text);
}

// An input as the calculator shows it, under its group; any other term by
// its meaning, its kind of value and its default as a file holds it.
QString termMeaning(const TariffTerm& term) {
    if (!term.isInput())
        return html(term.help.meaning) + QStringLiteral(", ") + valueForm(term) +
               QStringLiteral(" (по умолчанию %1)").arg(defaultText(term)) + html(term.help.note) +
               (term.hint.empty() ? QString() : QStringLiteral(". ") + html(term.hint));
    // A price is in the tariff's currency (Currency), not always the
    // calculator's dollars.
    QString meaning = html(term.caption) + QStringLiteral(", ") +
                      (term.kind == TermKind::Money ? valueForm(term) : html(term.unit));
    if (term.group != TermGroup::General)
        meaning = html(termGroupCaption(term.group)) + QStringLiteral(": ") + meaning;
    return meaning;
}

// The keys of a tariff's section, from the table the reader and the writer
// use.
QString fileSection() {
    QString text = QStringLiteral(
        "<h3>Файл тарифов</h3>"
        "<p>Сравнение сохраняется в текстовый INI-файл: каждый тариф — раздел "
        "<b>[Название]</b>, в нём строки <b>ключ=значение</b>. Такие файлы читают и это окно, и "
        "<b>tariff-report</b>; файл настроек калькулятора — тоже файл тарифов, с одним тарифом. "
        "Ключи раздела:</p><ul>");
    text += item(html(kDecimalSeparatorKey),
                 QStringLiteral("десятичный разделитель чисел раздела (окно пишет «.»)"));
    // By the editor's groups, in its order.
    for (EditorGroup group : kEditorGroups) {
        text += QStringLiteral("<li><b>%1</b><ul>").arg(html(editorGroupCaption(group)));
        for (const TariffTerm* term : editorTerms())
            if (term->editorGroup == group)
                text += item(html(termKey(*term)), termMeaning(*term));
        text += QStringLiteral("</ul></li>");
    }
    text += item(html(kLookKey),
                 QStringLiteral("цвет линии тарифа на графике, от 1 до 100; окно записывает его, "
                                "когда цвета тарифов идут не по порядку"));
    return text + QStringLiteral("</ul><p>Ночные часы и защитный интервал нужны только для журнала "
                                 "звонков и необязательны.</p>");
}

QString filesSection() {
    return QStringLiteral("<h3>Где хранятся файлы</h3><ul>") +
           item(QStringLiteral("Сравнения"),
                QStringLiteral("там, куда вы их сохраняете («Файл → Сохранить как…»); недавние "
                               "открываются из меню «Файл».")) +
           item(QStringLiteral("Настройки этого окна"),
                QStringLiteral("размер и место окна, недавние файлы, валюта, минуты графика, "
                               "часовой пояс: ") +
                    html(WindowSettings::ownFile())) +
           item(QStringLiteral("Тариф калькулятора"),
                QStringLiteral("его берёт «Файл → Из калькулятора»: ") +
                    html(WindowSettings::calculatorFile())) +
           item(QStringLiteral("Несохранённые сравнения"),
                QStringLiteral("если сеанс завершился, пока окно было открыто, они сохраняются "
                               "здесь и предлагаются при следующем запуске: ") +
                    html(WindowSettings::recoveryFolder())) +
           QStringLiteral("</ul>");
}

} // namespace

std::vector<HelpKey> windowKeys(const QMenuBar& menus, const QWidget& window) {
    std::vector<HelpKey> keys;
    for (const QAction* menu : menus.actions())
        if (menu->isVisible() && menu->menu() != nullptr)
            addMenuKeys(*menu->menu(), withoutMnemonic(menu->text()), keys);
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (!shortcut->whatsThis().isEmpty())
            keys.push_back(
                {shortcut->key().toString(QKeySequence::NativeText), shortcut->whatsThis()});
    return keys;
}

QString comparisonHelp(const std::vector<HelpKey>& keys) {
    return QStringLiteral("<p>Окно показывает, сколько стоит месяц связи по каждому тарифу в "
                          "зависимости от того, сколько минут в месяц вы говорите, и какой тариф "
                          "из них дешевле.</p>") +
           partsSection() + keysSection(keys) + fileSection() + filesSection();
}

} // namespace tariff
