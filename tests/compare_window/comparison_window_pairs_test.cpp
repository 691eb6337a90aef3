// The comparison window's break-even list, its levels table scrolled
// sideways, and a keystroke that works out only the edited tariff.
#include "app/compare/break_even_list.h"
#include "app/compare/comparison_window.h"
#include "app/compare/levels_table.h"
#include "app/compare/tariff_editor.h"
#include "core/tariff_file/tariff_file_writer.h"
#include "gui/numeric_edit.h"
#include "gui/separators.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/examples.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QtTest>

#include <string>
#include <vector>

namespace tariff {
namespace {

const QString kExampleTariffs = QStringLiteral(TARIFF_EXAMPLES_DIR "/tariffs.ini");

// Tariffs whose lines cross here and there: fees and prices that differ.
std::vector<NamedTariff> manyTariffs(int count) {
    std::vector<NamedTariff> tariffs;
    for (int i = 0; i < count; ++i) {
        tariffs.push_back({"Тариф " + std::to_string(i + 1), test::workedExample()});
        tariffs.back().params.monthlyFee = i * 2;
        tariffs.back().params.outgoing.dayPrice = 0.2L - i * 0.005L;
    }
    return tariffs;
}

} // namespace

class ComparisonWindowPairsTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void breakEvensAreTheCommandLinesAfterEveryKeystroke();
    void theCheapestStaysInViewWhenTheTableScrollsSideways();
    void aKeystrokeGivesTheTableOfTheSavedFileOpenedAnew();

private:
    // The break-even lines `tariff-report compare` prints for the file.
    QStringList commandLinePairs(const QString& file, const char* currency);
    QStringList windowPairs();
    // Every cell's text and mark, row by row.
    QStringList tableCells();
};

QStringList ComparisonWindowPairsTest::commandLinePairs(const QString& file, const char* currency) {
    const QString separator(QLatin1Char(separatorsFromEnvironment().decimal));
    const std::optional<QByteArray> output =
        programOutput(QStringLiteral(TARIFF_REPORT_PROGRAM),
                      {QStringLiteral("compare"), QStringLiteral("--separator"), separator,
                       QStringLiteral("--currency"), QString::fromLatin1(currency), file});
    if (!output)
        return {QStringLiteral("tariff-report did not finish")};
    const QString text = QString::fromUtf8(*output);
    const QString heading = QStringLiteral("\nТочки безубыточности:\n");
    const qsizetype at = text.indexOf(heading);
    if (at < 0)
        return {text};
    return text.mid(at + heading.size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList ComparisonWindowPairsTest::windowPairs() {
    BreakEvenList* list = window().breakEvenList();
    QStringList lines;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        lines << list->lineText(row);
    return lines;
}

QStringList ComparisonWindowPairsTest::tableCells() {
    LevelsTable* table = window().levelsTable();
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            cells << (item->text() + (item->data(LevelsTable::kCheapestRole).toBool()
                                          ? QStringLiteral("*")
                                          : QString()));
        }
    return cells;
}

// The same file in both programs, after keys typed into a price and saved:
// every pair's line is the command line's, in dollars and in rubles.
void ComparisonWindowPairsTest::breakEvensAreTheCommandLinesAfterEveryKeystroke() {
    const QString file = path("tariffs.ini");
    QVERIFY(QFile::copy(kExampleTariffs, file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    startWindow({file});
    QCOMPARE(window().breakEvenList()->model()->rowCount(), 6); // 4 tariffs
    QVERIFY(window().breakEvenList()->isVisible());
    const QStringList before = windowPairs();
    QCOMPARE(before, commandLinePairs(file, "usd"));

    NumericEdit* price = window().editor()->numberEdit("OutDay"); // of Минутный
    price->setFocus(Qt::TabFocusReason);
    QTest::keyClick(price, Qt::Key_End);
    QTest::keyClick(price, Qt::Key_Backspace);
    QTest::keyClick(price, '9');
    press(QKeySequence::Save);
    QVERIFY(!window().isWindowModified());
    QVERIFY(windowPairs() != before);
    QCOMPARE(windowPairs(), commandLinePairs(file, "usd"));

    press(QKeySequence(Qt::CTRL | Qt::Key_2)); // В рублях
    QCOMPARE(windowPairs(), commandLinePairs(file, "rub"));
}

// Scrolled to the last tariff with the keys, and a page further right with
// the mouse on the scroll bar: «Минут» and «Самый дешёвый» stay at the
// left edge, and the current cell is not under them.
void ComparisonWindowPairsTest::theCheapestStaysInViewWhenTheTableScrollsSideways() {
    const QString file = path("thirty.ini");
    writeTariffFile(file.toStdString(), manyTariffs(30));
    startWindow({file});
    LevelsTable* table = window().levelsTable();
    QTableView* frozen = table->frozenColumns();
    const int cheapest = table->columnCount() - 1;
    QCOMPARE(table->horizontalHeader()->visualIndex(cheapest), 1);
    QCOMPARE(table->horizontalHeaderItem(cheapest)->text(), QStringLiteral("Самый дешёвый"));

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(5, 3)).center());
    QCOMPARE(table->currentColumn(), 3);
    QTest::keyClick(table, Qt::Key_End);
    QCOMPARE(table->currentColumn(), cheapest - 1); // the last tariff
    QTRY_VERIFY(table->horizontalScrollBar()->value() > 0);

    const auto cheapestInView = [&] {
        const QRect cell = frozen->visualRect(frozen->model()->index(5, cheapest));
        return frozen->isVisible() && !frozen->isColumnHidden(cheapest) && cell.width() > 0 &&
               frozen->viewport()->rect().contains(cell) &&
               frozen->indexAt(cell.center()).column() == cheapest &&
               frozen->geometry().left() <= table->viewport()->geometry().left() + 1;
    };
    QVERIFY(cheapestInView());
    QCOMPARE(frozen->model()->index(5, cheapest).data().toString(),
             table->item(5, cheapest)->text());
    QVERIFY(!table->item(5, cheapest)->text().isEmpty());
    // The current cell is clear of the frozen columns.
    const QRect current = table->visualRect(table->currentIndex());
    QVERIFY(current.left() >= frozen->width());
    QVERIFY(table->viewport()->rect().intersects(current));

    // Back to the start with Home, then a page right with the mouse.
    QTest::keyClick(table, Qt::Key_Home);
    QTRY_COMPARE(table->horizontalScrollBar()->value(), 0);
    QScrollBar* bar = table->horizontalScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, bar->height() / 2));
    QTRY_VERIFY(bar->value() > 0);
    QVERIFY(cheapestInView());
}

// A price typed key by key is worked out for that tariff alone; the table
// must be the one a window shows for the saved file opened anew.
void ComparisonWindowPairsTest::aKeystrokeGivesTheTableOfTheSavedFileOpenedAnew() {
    const QString file = path("twelve.ini");
    writeTariffFile(file.toStdString(), manyTariffs(12));
    startWindow({file});
    const QStringList before = tableCells();
    window().tariffList()->setCurrentRow(4);
    NumericEdit* price = window().editor()->numberEdit("OutDay");
    price->setFocus(Qt::TabFocusReason);
    QTest::keyClick(price, Qt::Key_End);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(price, Qt::Key_Backspace);
    typeText(price,
             QStringLiteral("0%10001").arg(QLatin1Char(separatorsFromEnvironment().decimal)));
    NumericEdit* fee = window().editor()->numberEdit("Ab");
    fee->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fee, Qt::Key_End);
    QTest::keyClick(fee, Qt::Key_Backspace);
    QTest::keyClick(fee, '1');
    press(QKeySequence::Save);
    const QStringList edited = tableCells();
    QVERIFY(edited != before);
    const QStringList pairs = windowPairs();
    const QString ranges = window().rangesLabel()->text();

    startWindow({file});
    QCOMPARE(tableCells(), edited);
    QCOMPARE(windowPairs(), pairs);
    QCOMPARE(window().rangesLabel()->text(), ranges);
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowPairsTest; });
}

#include "comparison_window_pairs_test.moc"
