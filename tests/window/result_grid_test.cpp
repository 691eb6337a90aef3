#include "gui/result_grid.h"
#include "tests/window/widgets_test_support.h"

#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace tariff {

// The grid at its designed size in a window, with a button after it in the
// tab order, and the headings filled in.
class ResultGridTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtTheFirstDataCell();
    void keys_data();
    void keys();
    void tabNeverLeavesTheGrid();
    void controlTabLeavesTheGrid_data();
    void controlTabLeavesTheGrid();
    void controlCCopiesTheWholeTable();
    void pagingKeepsTheCurrentCellVisible();
    void showsSeventeenWholeDataRows();
    void onlyAVerticalScrollBar();
    void clickSelectsADataCell();
    void clickOnAHeadingChangesNothing();
    void dragWithTheButtonHeldMovesTheCurrentCell();
    void moveWithoutAButtonChangesNothing();
    void colours();

private:
    void moveMouse(QPoint position, Qt::MouseButtons held);
    QPoint cellCentre(int column, int row) const;
    QColor pixelIn(int column, int row);

    ResultTable m_table;
    std::unique_ptr<QWidget> m_window;
    ResultGrid* m_grid = nullptr;
    QPushButton* m_button = nullptr;
};

void ResultGridTest::init() {
    m_table = ResultTable();
    m_table.fillHeadings();
    m_window = std::make_unique<QWidget>();
    m_window->resize(400, 420);
    m_grid = new ResultGrid(m_table, m_window.get());
    m_grid->setGeometry(8, 16, 257, 377);
    m_button = new QPushButton(QStringLiteral("Button"), m_window.get());
    m_button->move(280, 16);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_grid->setFocus(Qt::TabFocusReason);
}

void ResultGridTest::cleanup() {
    m_window.reset();
}

QPoint ResultGridTest::cellCentre(int column, int row) const {
    const int pitchX = ResultGrid::kColumnWidth + ResultGrid::kLineWidth;
    const int pitchY = ResultGrid::kRowHeight + ResultGrid::kLineWidth;
    const int slotX = column == 0 ? 0 : column - m_grid->leftColumn() + 1;
    const int slotY = row == 0 ? 0 : row - m_grid->topRow() + 1;
    return {slotX * pitchX + pitchX / 2, slotY * pitchY + pitchY / 2};
}

// A pixel of the cell's lower right part, where no text reaches.
QColor ResultGridTest::pixelIn(int column, int row) {
    const QImage image = m_grid->viewport()->grab().toImage();
    const QPoint centre = cellCentre(column, row);
    return image.pixelColor(centre.x() + ResultGrid::kColumnWidth / 2 - 3,
                            centre.y() + ResultGrid::kRowHeight / 2 - 2);
}

void ResultGridTest::startsAtTheFirstDataCell() {
    QCOMPARE(m_grid->currentCell(), QPoint(1, 1));
    QCOMPARE(m_grid->topRow(), 1);
}

void ResultGridTest::keys_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("to");

    const int none = Qt::NoModifier;
    const int control = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("down") << QPoint(1, 1) << int(Qt::Key_Down) << none << QPoint(1, 2);
    QTest::newRow("up stops at the first data row")
        << QPoint(2, 1) << int(Qt::Key_Up) << none << QPoint(2, 1);
    QTest::newRow("down stops at the last row")
        << QPoint(1, 100) << int(Qt::Key_Down) << none << QPoint(1, 100);
    QTest::newRow("right") << QPoint(1, 5) << int(Qt::Key_Right) << none << QPoint(2, 5);
    QTest::newRow("right stops at the last column")
        << QPoint(2, 5) << int(Qt::Key_Right) << none << QPoint(2, 5);
    QTest::newRow("left stops before the headings")
        << QPoint(1, 5) << int(Qt::Key_Left) << none << QPoint(1, 5);
    QTest::newRow("page down by 16")
        << QPoint(1, 1) << int(Qt::Key_PageDown) << none << QPoint(1, 17);
    QTest::newRow("page up by 16") << QPoint(2, 50) << int(Qt::Key_PageUp) << none << QPoint(2, 34);
    QTest::newRow("page down stops at the last row")
        << QPoint(1, 95) << int(Qt::Key_PageDown) << none << QPoint(1, 100);
    QTest::newRow("page up stops at the first row")
        << QPoint(1, 10) << int(Qt::Key_PageUp) << none << QPoint(1, 1);
    QTest::newRow("home") << QPoint(2, 7) << int(Qt::Key_Home) << none << QPoint(1, 7);
    QTest::newRow("end") << QPoint(1, 7) << int(Qt::Key_End) << none << QPoint(2, 7);
    QTest::newRow("ctrl+home") << QPoint(2, 50) << int(Qt::Key_Home) << control << QPoint(1, 1);
    QTest::newRow("ctrl+end") << QPoint(1, 50) << int(Qt::Key_End) << control << QPoint(2, 100);
    QTest::newRow("tab to the next column")
        << QPoint(1, 3) << int(Qt::Key_Tab) << none << QPoint(2, 3);
    QTest::newRow("tab wraps to the next row")
        << QPoint(2, 3) << int(Qt::Key_Tab) << none << QPoint(1, 4);
    QTest::newRow("tab from the last cell to the first")
        << QPoint(2, 100) << int(Qt::Key_Tab) << none << QPoint(1, 1);
    QTest::newRow("shift+tab wraps to the previous row")
        << QPoint(1, 4) << int(Qt::Key_Tab) << shift << QPoint(2, 3);
    QTest::newRow("backtab from the first cell to the last")
        << QPoint(1, 1) << int(Qt::Key_Backtab) << shift << QPoint(2, 100);
}

void ResultGridTest::keys() {
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, to);
    m_grid->setCurrentCell(from.x(), from.y());
    QCOMPARE(m_grid->currentCell(), from);
    QTest::keyClick(m_grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_grid->currentCell(), to);
    QCOMPARE(QApplication::focusWidget(), m_grid);
}

void ResultGridTest::tabNeverLeavesTheGrid() {
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(m_grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_grid);
    QCOMPARE(m_grid->currentCell(), QPoint(2, 3));
    QTest::keyClick(m_grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), m_grid);
}

void ResultGridTest::controlTabLeavesTheGrid_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int control = Qt::ControlModifier;
    const int controlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("ctrl+tab") << int(Qt::Key_Tab) << control;
    QTest::newRow("ctrl+shift+tab") << int(Qt::Key_Tab) << controlShift;
    QTest::newRow("ctrl+backtab, as X sends ctrl+shift+tab")
        << int(Qt::Key_Backtab) << controlShift;
}

// The way out for the keyboard: the button is both the next and the
// previous control. The current cell stays where it was.
void ResultGridTest::controlTabLeavesTheGrid() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    m_grid->setCurrentCell(2, 3);
    QTest::keyClick(m_grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), m_button);
    QCOMPARE(m_grid->currentCell(), QPoint(2, 3));
}

// With one current cell and no range selected, Ctrl+C copies the whole
// table as the grid shows it, wherever the current cell is.
void ResultGridTest::controlCCopiesTheWholeTable() {
    m_table.setCell(1, 1, "19,0");
    m_table.setCell(2, 1, "547,2");
    m_table.setCell(2, 100, "-0,5");
    m_grid->refresh();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    m_grid->setCurrentCell(2, 50);

    QTest::keyClick(m_grid, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    const QStringList rows = copied.split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), 102); // 101 rows, each ended by "\n"
    QCOMPARE(rows[0], QStringLiteral("Мин./мес.\tUSD/мес.\tруб./мес."));
    QCOMPARE(rows[1], QStringLiteral("10\t19,0\t547,2"));
    QCOMPARE(rows[2], QStringLiteral("20\t\t"));
    QCOMPARE(rows[100], QStringLiteral("1000\t\t-0,5"));
    QCOMPARE(rows[101], QString());
    QCOMPARE(m_grid->currentCell(), QPoint(2, 50));
    QCOMPARE(QApplication::focusWidget(), m_grid);
}

void ResultGridTest::pagingKeepsTheCurrentCellVisible() {
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(m_grid, Qt::Key_PageDown);
    QCOMPARE(m_grid->currentCell(), QPoint(1, 49));
    QCOMPARE(m_grid->topRow(), 49);
    QTest::keyClick(m_grid, Qt::Key_Up);
    QCOMPARE(m_grid->topRow(), 48);
    QTest::keyClick(m_grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_grid->topRow(), 84);
    QTest::keyClick(m_grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(m_grid->topRow(), 1);
}

void ResultGridTest::showsSeventeenWholeDataRows() {
    QCOMPARE(m_grid->visibleRowCount(), 17);
    // Moving within the first 17 rows does not scroll; the 18th does.
    m_grid->setCurrentCell(1, 17);
    QCOMPARE(m_grid->topRow(), 1);
    QTest::keyClick(m_grid, Qt::Key_Down);
    QCOMPARE(m_grid->topRow(), 2);
    // The last 17 rows fill the grid at the end of the scroll range.
    QCOMPARE(m_grid->verticalScrollBar()->maximum(), 100 - 17);
}

void ResultGridTest::onlyAVerticalScrollBar() {
    QVERIFY(m_grid->verticalScrollBar()->isVisible());
    QVERIFY(!m_grid->horizontalScrollBar()->isVisible());
    QCOMPARE(m_grid->visibleColumnCount(), 2);
}

void ResultGridTest::clickSelectsADataCell() {
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 5));
    QCOMPARE(m_grid->currentCell(), QPoint(2, 5));
    m_grid->verticalScrollBar()->setValue(40);
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 45));
    QCOMPARE(m_grid->currentCell(), QPoint(1, 45));
}

void ResultGridTest::clickOnAHeadingChangesNothing() {
    m_grid->setCurrentCell(2, 3);
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(0, 6));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    QCOMPARE(m_grid->currentCell(), QPoint(2, 3));
}

// QTest::mouseMove carries no buttons, so the move is sent as the window
// system would deliver it while a button is held.
void ResultGridTest::moveMouse(QPoint position, Qt::MouseButtons held) {
    QWidget* viewport = m_grid->viewport();
    QMouseEvent move(QEvent::MouseMove, position, viewport->mapToGlobal(position), Qt::NoButton,
                     held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

void ResultGridTest::dragWithTheButtonHeldMovesTheCurrentCell() {
    QWidget* viewport = m_grid->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(1, 2));
    QCOMPARE(m_grid->currentCell(), QPoint(1, 2));
    moveMouse(cellCentre(2, 2), Qt::LeftButton);
    QCOMPARE(m_grid->currentCell(), QPoint(2, 2));
    moveMouse(cellCentre(2, 7), Qt::LeftButton);
    QCOMPARE(m_grid->currentCell(), QPoint(2, 7));
    // Over a heading the current cell stays where it was.
    moveMouse(cellCentre(0, 9), Qt::LeftButton);
    QCOMPARE(m_grid->currentCell(), QPoint(2, 7));
    moveMouse(cellCentre(1, 9), Qt::LeftButton);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(1, 9));
    QCOMPARE(m_grid->currentCell(), QPoint(1, 9));
}

void ResultGridTest::moveWithoutAButtonChangesNothing() {
    m_grid->setCurrentCell(2, 3);
    moveMouse(cellCentre(1, 6), Qt::NoButton);
    moveMouse(cellCentre(2, 8), Qt::RightButton);
    QCOMPARE(m_grid->currentCell(), QPoint(2, 3));
}

void ResultGridTest::colours() {
    const QPalette& palette = m_grid->palette();
    m_grid->setCurrentCell(2, 3);
    QCOMPARE(pixelIn(0, 0), palette.color(QPalette::Button));
    QCOMPARE(pixelIn(0, 5), palette.color(QPalette::Button));
    QCOMPARE(pixelIn(1, 0), palette.color(QPalette::Button));
    QCOMPARE(pixelIn(1, 5), palette.color(QPalette::Base));
    // Focused: the current cell in normal colours (inside its focus frame).
    QCOMPARE(pixelIn(2, 3), palette.color(QPalette::Base));

    m_button->setFocus();
    QCOMPARE(pixelIn(2, 3), palette.color(QPalette::Highlight));
    QCOMPARE(pixelIn(1, 3), palette.color(QPalette::Base));
}

} // namespace tariff

TARIFF_WIDGETS_TEST_MAIN(tariff::ResultGridTest)

#include "result_grid_test.moc"
