// The comparison window on the screen: long names, stored and oversized
// placements, Tab's order and what stays in view at 800×600.
#include "app/compare/comparison_window.h"

#include "app/compare/cost_chart.h"
#include "app/compare/currency.h"
#include "app/compare/levels_table.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "core/calc/error.h"
#include "core/compare/tariff_comparison.h"
#include "core/tariff/tariff_terms.h"
#include "core/tariff_file/tariff_file.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/qt_files.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>

namespace tariff {

class ComparisonWindowScreenTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void longNamesLeaveTheWindowOnTheScreen_data();
    void longNamesLeaveTheWindowOnTheScreen();
    void storedPlacementOpensOnTheScreen_data();
    void storedPlacementOpensOnTheScreen();
    void oversizedWindowOpensOnTheScreenNextTime();
    void tabGoesFromTheListThroughTheEditorToTheTable();
    void renameScrollsTheNameIntoView();
    void everyTermFitsTheEditorsWidthAt800By600();

private:
    // The window's outer rectangle and the desktop it may take.
    QRect outerRect();
    QRect available();
};

QRect ComparisonWindowScreenTest::outerRect() {
    return window().windowHandle()->frameGeometry();
}

QRect ComparisonWindowScreenTest::available() {
    return window().screen()->availableGeometry();
}

void ComparisonWindowScreenTest::longNamesLeaveTheWindowOnTheScreen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("wholeInTips");
    const auto repeated = [](const QString& piece, qsizetype size) {
        return piece.repeated(size / piece.size() + 1).left(size);
    };
    QTest::newRow("1000 letters") << repeated(QStringLiteral("Безлимитный"), 1000) << true;
    QTest::newRow("1000 with blanks")
        << repeated(QStringLiteral("Слово "), 999) + QStringLiteral("Ы") << true;
    QTest::newRow("100000 letters") << repeated(QStringLiteral("Тариф"), 100000) << false;
}

// A name of any length is shortened in the list, the legend, the table's
// heading and the ranges line, in full in their tooltips (up to a tip's
// size), and the window keeps its size: it was as wide as the name.
void ComparisonWindowScreenTest::longNamesLeaveTheWindowOnTheScreen() {
    QFETCH(QString, name);
    QFETCH(bool, wholeInTips);
    const std::string file = folder().file("long.ini");
    test::writeBytes(file, "[" + name.toStdString() +
                               "]\nCurs_Value=30\nInPoint_Value=60\nOutPoint_Value=60\n"
                               "OutDay_Value=0,2\n\n[Короткий]\nCurs_Value=30\nAb_Value=10\n"
                               "InPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0,1\n");
    startWindow({QString::fromStdString(file)});
    QCOMPARE(window().tariffs()[0].name, name.toStdString());

    QVERIFY(window().minimumSizeHint().width() <= available().width());
    QCOMPARE(window().size(), QSize(1000, 650));
    QTRY_VERIFY(available().contains(outerRect()));

    const QChar ellipsis(0x2026);
    QLabel* ranges = window().rangesLabel();
    QVERIFY(
        ranges->text().startsWith(QStringLiteral("Самый дешёвый: 0–100,0 мин: ") + name.left(4)));
    QVERIFY(ranges->text().contains(ellipsis));
    QVERIFY(ranges->text().endsWith(QStringLiteral("; от 100,0 мин: Короткий")));
    const QString shownInList = window().tariffList()->item(0)->text();
    const QString legend = window().chart()->lines()[0].name;
    const QString heading = window().levelsTable()->horizontalHeaderItem(1)->text();
    for (const QString& shown : {shownInList, legend, heading}) {
        QVERIFY(shown.contains(ellipsis));
        QVERIFY(shown.size() < 100);
        QCOMPARE(shown.left(4), name.left(4));
    }
    QCOMPARE(window().levelsTable()->item(0, 3)->text(), heading); // the cheapest column

    const QStringList tips{ranges->toolTip(), window().tariffList()->item(0)->toolTip(),
                           window().levelsTable()->horizontalHeaderItem(1)->toolTip()};
    for (const QString& tip : tips) {
        const QStringList lines = tip.split(QLatin1Char('\n'));
        QVERIFY(lines.size() <= 40);
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 81, qPrintable(line));
        if (wholeInTips) {
            // Lines are broken at a blank, which the break takes, or inside
            // a word.
            QString joined = tip;
            joined.replace(QLatin1Char('\n'),
                           name.contains(QLatin1Char(' ')) ? QStringLiteral(" ") : QString());
            QVERIFY(joined.contains(name));
        } else {
            QVERIFY(tip.contains(name.left(60)));
        }
    }

    // Closed and started again: the same size.
    QVERIFY(window().close());
    startWindow();
    QTRY_VERIFY(available().contains(outerRect()));
    QCOMPARE(window().size(), QSize(1000, 650));
}

void ComparisonWindowScreenTest::storedPlacementOpensOnTheScreen_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("keepsItsSize");
    QTest::newRow("wider and taller than the screen")
        << QStringLiteral("@Rect(0 0 9299 3000)") << false;
    QTest::newRow("far to the right") << QStringLiteral("@Rect(50000 100 800 600)") << true;
    QTest::newRow("far up and left") << QStringLiteral("@Rect(-40000 -40000 800 600)") << true;
    QTest::newRow("edge beyond the ints")
        << QStringLiteral("@Rect(2147483000 0 2000 600)") << false;
}

// The placement in tariff-compare.INI, however large or far off, opens on
// the screen, no larger than the desktop.
void ComparisonWindowScreenTest::storedPlacementOpensOnTheScreen() {
    QFETCH(QString, stored);
    QFETCH(bool, keepsItsSize);
    QVERIFY(window().close());
    test::writeBytes(settingsFile().toStdString(),
                     "[Window]\nnormal=" + stored.toStdString() + "\n");
    startWindow();
    QTRY_VERIFY(available().contains(outerRect()));
    if (keepsItsSize)
        QTRY_COMPARE(outerRect().size(), QSize(800, 600));
}

// A window left larger than the screen is saved so, and opens on the screen
// next time.
void ComparisonWindowScreenTest::oversizedWindowOpensOnTheScreenNextTime() {
    window().resize(available().width() + 4000, available().height() + 1000);
    QTRY_VERIFY(window().width() > available().width());
    QVERIFY(window().close());
    startWindow();
    QTRY_VERIFY(available().contains(outerRect()));
}

// Tab from the list: the editor's fields, the chart's range, the table as
// one stop, and round again; never hundreds of table cells.
void ComparisonWindowScreenTest::tabGoesFromTheListThroughTheEditorToTheTable() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    typeTariff(QStringLiteral("Два"), kTenPlusTenCents);
    TariffList* list = window().findChild<TariffList*>();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QTRY_COMPARE(QApplication::focusWidget(), list);

    QWidgetList stops;
    for (int i = 0; i < 100 && (stops.isEmpty() || stops.last() != list); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget();
    }
    QCOMPARE(stops.last(), list);
    QCOMPARE(stops.first(), window().editor()->nameEdit());
    const qsizetype from =
        stops.indexOf(window().findChild<QWidget*>(QStringLiteral("MinutesFrom")));
    const qsizetype table = stops.indexOf(window().levelsTable());
    QVERIFY(from > 13); // the name and the 13 values come first
    QCOMPARE(stops[from + 1], window().findChild<QWidget*>(QStringLiteral("MinutesTo")));
    QVERIFY(table > from);
    QCOMPARE(stops.count(window().levelsTable()), 1);
    for (qsizetype i = 1; i < from; ++i)
        QVERIFY2(window().editor()->isAncestorOf(stops[i]), qPrintable(QString::number(i)));
}

// F2 with the editor scrolled down: «Название» is shown whole.
void ComparisonWindowScreenTest::renameScrollsTheNameIntoView() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    window().resize(800, 420);
    auto* scroll = window().findChild<QScrollArea*>();
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    press(QKeySequence(Qt::Key_F2));
    QLineEdit* name = window().editor()->nameEdit();
    QCOMPARE(QApplication::focusWidget(), name);
    const QRect shown(name->mapTo(scroll->viewport(), QPoint(0, 0)), name->size());
    QVERIFY(scroll->viewport()->rect().contains(shown));
}

// At 800×600 every term's field, the plan terms' too, stands in the
// editor's width: its rows scroll up and down, never sideways.
void ComparisonWindowScreenTest::everyTermFitsTheEditorsWidthAt800By600() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    window().resize(800, 600);
    QTRY_COMPARE(window().size(), QSize(800, 600));
    auto* scroll = window().findChild<QScrollArea*>();
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    for (const TariffTerm& term : tariffTerms()) {
        QWidget* field = window().editor()->termEdit(term.name);
        QVERIFY2(field != nullptr, term.name.data());
        const int right = field->mapTo(scroll->viewport(), QPoint(field->width(), 0)).x();
        QVERIFY2(right <= scroll->viewport()->width(), term.name.data());
    }
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowScreenTest; });
}

#include "comparison_window_screen_test.moc"
