// The comparison window's menus as a user finds them: every item with its
// letter, its key, its separators, whether it is a check box and whether it
// can be chosen in a fresh window; the tariff list's context menu; and the
// hint that names the keys.

#include "app/compare/comparison_window.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/window/form_driver.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace tariff {

namespace {

// One line per item: "  text  keys", "[x]"/"[ ]" for a check box, "(off)"
// when disabled; "  —" for a separator, "  text ▸" for a submenu.
QStringList itemLines(const QMenu& menu) {
    QStringList lines;
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator()) {
            lines << QStringLiteral("  —");
            continue;
        }
        if (item->menu() != nullptr) {
            lines << QStringLiteral("  ") + item->text() + QStringLiteral(" ▸");
            continue;
        }
        QString line = QStringLiteral("  ") + item->text();
        const QString keys = item->shortcut().toString(QKeySequence::PortableText);
        if (!keys.isEmpty())
            line += QStringLiteral("  ") + keys;
        if (item->isCheckable())
            line += item->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        if (!item->isEnabled())
            line += QStringLiteral(" (off)");
        lines << line;
    }
    return lines;
}

QStringList menuLines(const QMenuBar& bar) {
    QStringList lines;
    for (const QAction* menu : bar.actions())
        lines << menu->text() << itemLines(*menu->menu());
    return lines;
}

} // namespace

class ComparisonWindowMenusTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void theMenusHoldEveryCommand();
    void theListMenuHoldsTheTariffCommands();
    void onlyTheListTakesDelete();
    void theHintNamesTheKeys();
};

// A fresh window: no tariff, no call log, nothing to undo, dollars.
void ComparisonWindowMenusTest::theMenusHoldEveryCommand() {
    const QStringList expected = {
        "&Файл",
        "  &Новое сравнение  Ctrl+N",
        "  &Открыть…  Ctrl+O",
        "  &Последние файлы ▸",
        "  &Добавить тарифы из файла…  Ctrl+I",
        "  Из &калькулятора  Ctrl+Shift+K",
        "  —",
        "  Открыть &журнал звонков…  Ctrl+L",
        "  &Закрыть журнал (off)",
        "  —",
        "  &Сохранить  Ctrl+S",
        "  Со&хранить как…  Ctrl+Shift+S",
        "  —",
        "  Экспорт графика в P&NG…  Ctrl+Shift+E",
        "  Экспорт графика в S&VG…  Ctrl+Alt+E",
        "  Экспорт &таблицы в CSV…  Ctrl+Shift+C",
        "  Экспорт в P&DF…  Ctrl+Shift+P",
        "  Пе&чать…  Ctrl+P",
        "  —",
        "  В&ыход  Ctrl+Q",
        "&Правка",
        "  &Отменить  Ctrl+Z (off)",
        "  &Повторить  Ctrl+Shift+Z (off)",
        "&Тариф",
        "  &Добавить  Ctrl+T",
        "  Ду&блировать  Ctrl+Shift+D (off)",
        "  &Переименовать  F2 (off)",
        "  &Удалить  Del (off)",
        "  &Выше  Ctrl+Up (off)",
        "  &Ниже  Ctrl+Down (off)",
        "  К &списку тарифов  Ctrl+Shift+L",
        "&Вид",
        "  В &долларах  Ctrl+1 [x]",
        "  В &рублях  Ctrl+2 [ ]",
        "  Диапа&зон графика  Ctrl+G",
        "  &Часовой пояс…",
        "  —",
        "  Доли из &журнала  Ctrl+Shift+J [ ] (off)",
        "  &Мои звонки  F9 [ ] (off)",
        "  &По месяцам  Ctrl+M [ ] (off)",
        "&Справка",
        "  &Справка  F1",
        "  &О программе",
    };
    QCOMPARE(menuLines(*window().menuBar()), expected);

    // With a tariff the tariff commands can be chosen.
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    const QStringList tariffMenu = itemLines(*window().menuBar()->actions()[2]->menu());
    QCOMPARE(tariffMenu, (QStringList{
                             "  &Добавить  Ctrl+T",
                             "  Ду&блировать  Ctrl+Shift+D",
                             "  &Переименовать  F2",
                             "  &Удалить  Del",
                             "  &Выше  Ctrl+Up",
                             "  &Ниже  Ctrl+Down",
                             "  К &списку тарифов  Ctrl+Shift+L",
                         }));
    QVERIFY(window().menuBar()->actions()[1]->menu()->actions()[0]->isEnabled()); // undo
}

void ComparisonWindowMenusTest::theListMenuHoldsTheTariffCommands() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    QCOMPARE(window().listMenu()->objectName(), QStringLiteral("TariffListMenu"));
    QCOMPARE(itemLines(*window().listMenu()), (QStringList{
                                                  "  &Добавить  Ctrl+T",
                                                  "  Ду&блировать  Ctrl+Shift+D",
                                                  "  &Переименовать  F2",
                                                  "  &Удалить  Del",
                                                  "  &Выше  Ctrl+Up",
                                                  "  &Ниже  Ctrl+Down",
                                              }));
    // Opened by the right button on the list, clicked on the window as the
    // display sends it (the window makes the context menu event of it).
    TariffList* list = window().tariffList();
    const QPoint at =
        list->viewport()->mapTo(&window(), list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(window().windowHandle(), Qt::RightButton, {}, at);
    QTRY_VERIFY(window().listMenu()->isVisible());
    QTest::keyClick(window().listMenu(), Qt::Key_Escape);
    QTRY_VERIFY(!window().listMenu()->isVisible());
}

// Delete in the name field deletes text; in the list it removes the tariff.
void ComparisonWindowMenusTest::onlyTheListTakesDelete() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    typeTariff(QStringLiteral("Два"), kTwentyCents);
    press(QKeySequence(Qt::Key_F2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(window().editor()->name(), QStringLiteral("ва"));
    QCOMPARE(window().tariffs().size(), std::size_t{2});
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    QCOMPARE(QApplication::focusWidget(), window().tariffList());
    QTest::keyClick(window().tariffList(), Qt::Key_Delete);
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    QCOMPARE(window().tariffs()[0].name, std::string("Один"));
}

void ComparisonWindowMenusTest::theHintNamesTheKeys() {
    const auto* hint = window().findChild<QLabel*>(QStringLiteral("NoTariffs"));
    QVERIFY(hint != nullptr);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Тарифов пока нет.\n\n"
                                          "Добавить тариф: Ctrl+T\n"
                                          "Взять тариф из калькулятора: Ctrl+Shift+K\n"
                                          "Открыть файл сравнения: Ctrl+O"));
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowMenusTest; });
}

#include "comparison_window_menus_test.moc"
