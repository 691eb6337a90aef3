#include "app/compare/comparison_window.h"

#include "app/compare/cost_chart.h"
#include "app/compare/help_panel.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "gui/file_dialog.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/window/form_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>

namespace tariff {

namespace {

QMenu* menuTitled(const QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

// Alt and a key, as the layout at the moment types it.
void pressAlt(QWidget* widget, int key, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(key), text, Qt::AltModifier);
}

QString popupTitle() {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return popup != nullptr ? popup->title() : QStringLiteral("(no menu open)");
}

} // namespace

// F1's help and the keyboard's ways into the menus: F10 and the menus'
// letters with the Latin layout.
class ComparisonWindowHelpTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void f1ShowsTheHelpInTheWindow();
    void helpNamesTheKeysTheFileAndTheFolders();
    void escapeClosesTheHelpAndGivesTheFocusBack();
    void helpIsInTheHelpMenu();
    void f10OpensTheMenuBar();
    void eachMenuHasItsLettersOnce();
    void menuLettersWorkWithTheLatinLayout_data();
    void menuLettersWorkWithTheLatinLayout();
    void itemLettersWorkWithTheLatinLayout();
    void latinItemLetterKeepsItsKey();

private:
    // F1 pressed where the focus is; the lines of the help it shows.
    QStringList pressF1();
    // Closes the open menus with Esc.
    void closeMenus();
};

QStringList ComparisonWindowHelpTest::pressF1() {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &window(), Qt::Key_F1);
    HelpPanel* help = nullptr;
    [&] { QTRY_VERIFY((help = window().helpPanel()) != nullptr && help->isVisible()); }();
    if (help == nullptr)
        return {};
    return help->text()->toPlainText().split(QLatin1Char('\n'));
}

void ComparisonWindowHelpTest::closeMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() != popup);
    }
}

// Inside the window, beside the chart, not a box to close: what each part
// shows.
void ComparisonWindowHelpTest::f1ShowsTheHelpInTheWindow() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    const QStringList lines = pressF1();
    HelpPanel* help = window().helpPanel();
    QVERIFY(help != nullptr);
    QCOMPARE(help->window(), &window());
    QVERIFY(!help->isFloating());
    QCOMPARE(QApplication::activeModalWidget(), nullptr); // not «О программе»
    QCOMPARE(QApplication::focusWidget(), help->text());
    QVERIFY(window().chart()->isVisible());
    for (const char* part : {"Список тарифов", "Тариф", "График", "График от … до …",
                             "Строка под графиком", "Таблица", "Мои звонки"}) {
        const QString start = QString::fromUtf8(part) + QStringLiteral(" ");
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString& line) { return line.startsWith(start); }),
                 part);
    }
    // The cheapest is named in the second column, the frozen one beside the
    // minutes.
    const QString table = lines.filter(QStringLiteral("Таблица (внизу)")).join(QString());
    QVERIFY2(table.contains(QStringLiteral("назван во втором столбце")), qPrintable(table));
    QVERIFY(!table.contains(QStringLiteral("последнем")));
}

// The keys as the menus and shortcuts have them, the keys of a tariff's
// section, and the files of this run (here the test's folder).
void ComparisonWindowHelpTest::helpNamesTheKeysTheFileAndTheFolders() {
    const QStringList lines = pressF1();
    const QStringList expected = {
        "Ctrl+N — Файл → Новое сравнение",
        "Ctrl+Shift+K — Файл → Из калькулятора",
        "Ctrl+Shift+S — Файл → Сохранить как…",
        "Ctrl+T — Тариф → Добавить",
        "F2 — Тариф → Переименовать",
        // In a field Del deletes text.
        "Del — Тариф → Удалить (когда в фокусе «Тарифы»)",
        "Ctrl+G — Вид → Диапазон графика",
        "F9 — Вид → Мои звонки",
        "F1 — Справка → Справка",
        "F10 — открыть меню",
        "Esc — прервать чтение журнала звонков",
        "DecimalSeparator — десятичный разделитель чисел раздела (окно пишет «.»)",
        "Curs_Value — Курс доллара, руб.",
        "InTotal_Value — Входящая связь: Всего входящих звонков, %",
        "OutNight_Value — Исходящая связь: Ночной тариф (за е.т.), сумма в валюте тарифа",
        "NightStart — начало ночи, ЧЧ:ММ местного времени (по умолчанию 22:00)",
        "NightEnd — конец ночи, ЧЧ:ММ местного времени (по умолчанию 08:00)",
        "OutGraceSeconds — защитный интервал исходящих, целых секунд (по умолчанию 0): звонок "
        "не длиннее его бесплатен",
        "Настройки этого окна — размер и место окна, недавние файлы, валюта, минуты графика, "
        "часовой пояс: " +
            settingsFile(),
        "Тариф калькулятора — его берёт «Файл → Из калькулятора»: " + calculatorFile(),
        "Несохранённые сравнения — если сеанс завершился, пока окно было открыто, они "
        "сохраняются здесь и предлагаются при следующем запуске: " +
            path("tariff"),
    };
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line),
                 qPrintable(line + QStringLiteral("\nin:\n") + lines.join(QLatin1Char('\n'))));
    // «О программе» has no key now.
    for (const QString& line : lines)
        QVERIFY2(!line.contains(QStringLiteral("О программе")), qPrintable(line));
}

void ComparisonWindowHelpTest::escapeClosesTheHelpAndGivesTheFocusBack() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    QWidget* field = QApplication::focusWidget();
    QVERIFY(field != nullptr);
    pressF1();
    HelpPanel* help = window().helpPanel();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!help->isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
    // And again.
    pressF1();
    QCOMPARE(window().helpPanel(), help);
    QCOMPARE(QApplication::focusWidget(), help->text());
}

// «Справка → Справка», by the menus' letters.
void ComparisonWindowHelpTest::helpIsInTheHelpMenu() {
    QMenu* menu = menuTitled(*window().menuBar(), QStringLiteral("&Справка"));
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->actions().front()->text(), QStringLiteral("&Справка"));
    QCOMPARE(menu->actions().front()->shortcut(), QKeySequence(Qt::Key_F1));
    pressAlt(&window(), u'С', QStringLiteral("с"));
    QTRY_VERIFY(menu->isVisible());
    typeText(menu, QStringLiteral("с"));
    QTRY_VERIFY(window().helpPanel() != nullptr && window().helpPanel()->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// From a field as from the list: the first menu opens, and the arrows go on
// from there.
void ComparisonWindowHelpTest::f10OpensTheMenuBar() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    QVERIFY(window().editor()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QTRY_COMPARE(popupTitle(), QStringLiteral("&Файл"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(popupTitle(), QStringLiteral("&Правка"));
    closeMenus();

    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    QCOMPARE(QApplication::focusWidget(), window().tariffList());
    QTest::keyClick(window().tariffList(), Qt::Key_F10);
    QTRY_COMPARE(popupTitle(), QStringLiteral("&Файл"));
    closeMenus();
    QCOMPARE(window().tariffs().size(), std::size_t{1});
}

void ComparisonWindowHelpTest::menuLettersWorkWithTheLatinLayout_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("menu");
    // The Latin key in the place of the menu's Cyrillic letter (ЙЦУКЕН).
    QTest::newRow("Alt+A: Файл") << int(Qt::Key_A) << "a"
                                 << "&Файл";
    QTest::newRow("Alt+G: Правка") << int(Qt::Key_G) << "g"
                                   << "&Правка";
    QTest::newRow("Alt+N: Тариф") << int(Qt::Key_N) << "n"
                                  << "&Тариф";
    QTest::newRow("Alt+D: Вид") << int(Qt::Key_D) << "d"
                                << "&Вид";
    QTest::newRow("Alt+C: Справка") << int(Qt::Key_C) << "c"
                                    << "&Справка";
    // The Russian layout as before.
    QTest::newRow("Alt+Ф: Файл") << int(u'Ф') << "ф"
                                 << "&Файл";
    QTest::newRow("Alt+Т: Тариф") << int(u'Т') << "т"
                                  << "&Тариф";
}

void ComparisonWindowHelpTest::menuLettersWorkWithTheLatinLayout() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, menu);
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    pressAlt(QApplication::focusWidget(), key, text);
    QTRY_COMPARE(popupTitle(), menu);
    closeMenus();
    // The key went to the menu, not into the field.
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    QCOMPARE(window().tariffs()[0].name, std::string("Один"));
}

// «Тариф → &Выше» by D, the key of В.
void ComparisonWindowHelpTest::itemLettersWorkWithTheLatinLayout() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    typeTariff(QStringLiteral("Два"), kTenPlusTenCents);
    pressAlt(QApplication::focusWidget(), Qt::Key_N, QStringLiteral("n"));
    QTRY_COMPARE(popupTitle(), QStringLiteral("&Тариф"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_D);
    QTRY_COMPARE(window().tariffs()[0].name, std::string("Два"));
    QCOMPARE(window().tariffs()[1].name, std::string("Один"));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

// «Экспорт графика в P&NG…» keeps N, though N is where the Russian layout
// has the Т of «Экспорт &таблицы в CSV…».
void ComparisonWindowHelpTest::latinItemLetterKeepsItsKey() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    FileDialog& dialogs = FileDialog::instance();
    dialogs.setNextCancelled();
    pressAlt(QApplication::focusWidget(), Qt::Key_A, QStringLiteral("a"));
    QTRY_COMPARE(popupTitle(), QStringLiteral("&Файл"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
    QTRY_VERIFY(!dialogs.hasNextAnswer());
    QVERIFY2(dialogs.answered().back().filter.contains(QStringLiteral("png"), Qt::CaseInsensitive),
             qPrintable(dialogs.answered().back().filter));
}

// A letter given twice in one menu only moves between its items: each item's
// letter opens it at once.
void ComparisonWindowHelpTest::eachMenuHasItsLettersOnce() {
    const auto repeated = [](const QList<QAction*>& actions) {
        QStringList letters;
        QStringList twice;
        for (const QAction* action : actions) {
            const QKeySequence letter = QKeySequence::mnemonic(action->text());
            if (letter.isEmpty())
                continue;
            const QString shown = letter.toString();
            if (letters.contains(shown))
                twice << action->text();
            letters << shown;
        }
        return twice;
    };
    QCOMPARE(repeated(window().menuBar()->actions()), QStringList());
    for (const QAction* item : window().menuBar()->actions())
        QVERIFY2(repeated(item->menu()->actions()).isEmpty(),
                 qPrintable(item->text() + QLatin1String(": ") +
                            repeated(item->menu()->actions()).join(QLatin1String(", "))));
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowHelpTest; });
}

#include "comparison_window_help_test.moc"
