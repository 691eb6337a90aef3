// The window as the user first meets it: its controls where the layout puts
// them, readable labels, the Tab order, the buttons and the scroll bars.

#include "app/calculator/main_window.h"
#include "core/tariff/tariff_terms.h"
#include "gui/numeric_edit.h"
#include "gui/result_grid.h"
#include "tests/window/form_driver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace tariff {

namespace {

// Checks the freshly opened window against its design: position, captions, fonts, keyboard
// movement and scrolling. Two data tables hold the expected controls, one by rectangle and one by
// what stands beside each field, and the object names in them must match those in the window. The
// focus tests walk the window with pressTab and focusName and compare the path with this array,
// which lists the inputs, the grid and the two buttons in Tab order. A control added to the
// window's Tab order needs its place here too.
const char* const kTabOrder[] = {"Curs",     "Ab",         "InTotal",     "InPoint",
                                 "InDay",    "InNight",    "InNightProc", "InFree",
                                 "OutPoint", "OutDay",     "OutNight",    "OutNightProc",
                                 "OutFree",  "StringGrid", "Button1",     "Button2"};

// The rectangle in the coordinates of the window's client area.
QRect clientRect(const QWidget* widget, const QWidget* client) {
    // A control in a group box is placed relative to that box, so rectangles from different
    // parents can be compared only after this mapping. InTotal at (272, 23) in GroupBox1 at (8,
    // 64) becomes (280, 87). The widget must lie somewhere inside client, as mapTo requires an
    // ancestor.
    return QRect(widget->mapTo(client, QPoint(0, 0)), widget->size());
}

} // namespace

// Several tests count on the start state: Curs has the focus, every field is 0 and no cost is
// calculated. Setup that typed into a field or moved the focus would break them.
class MainWindowLayoutTest : public FormTestCase {
    Q_OBJECT

private slots:

    void windowOpensAsDesigned() {
        MainWindow& form = driver().form();
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Calculator"));
        // The window manager places and frames the window some time after it is shown, so the
        // comparison is repeated until it holds or times out.
        QTRY_COMPARE(form.frameGeometry(), QRect(188, 162, 673, 474));
        QCOMPARE(QApplication::focusWidget(), driver().control("Curs"));
        // While focused, the field offers plain "0" for typing over, not its display format "0,0".
        QCOMPARE(driver().field("Curs")->selectedText(), QStringLiteral("0"));
        // The headings are filled before the first painting; no cost yet.
        QCOMPARE(form.table().cell(0, 0), std::string("Мин./мес."));
        // cell() takes the column first, then the row. Row 0 holds the headings, and row 100
        // stands for 10 times 100 minutes.
        QCOMPARE(form.table().cell(0, 100), std::string("1000"));
        QCOMPARE(form.table().cell(1, 1), std::string());
        QCOMPARE(driver().grid()->visibleRowCount(), 17);
        QCOMPARE(driver().grid()->visibleColumnCount(), 2);
    }

    // Every control of the fixed layout: where it stands in its parent (a
    // label's width is the room its caption must fit, since labels size
    // themselves), its caption and whether it is bold.
    void everyControlStandsAsDesigned_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bold");
        const QString label = QStringLiteral("label");
        const QString field = QStringLiteral("field");
        const QString group = QStringLiteral("group");
        const QString grid = QStringLiteral("grid");
        const QString button = QStringLiteral("button");
        // This is the object name of the widget that holds the controls outside the groups,
        // compared with the parent's name like "GroupBox1".
        const char* const window = "Client"; // the window's client area
        constexpr bool bold = true;
        constexpr bool regular = false;
        // The row's tag is the control's object name, which the test uses to find it. Captions are
        // Cyrillic and must be read as UTF-8; the names are plain ASCII.
        const auto row = [](const char* name, const QString& kind, const char* parent, QRect rect,
                            const char* caption, bool isBold) {
            QTest::newRow(name) << kind << QString::fromLatin1(parent) << rect
                                << QString::fromUtf8(caption) << isBold;
        };
        // name, kind, parent, {left, top, width, height}, caption, font
        // clang-format off
        row("Label27", label, window, {16, 16, 82, 13}, "Курс доллара", bold);
        // Fields have no caption of their own, so this column is left empty and is not compared
        // for them.
        row("Curs", field, window, {280, 12, 50, 21}, "", regular);
        row("Label28", label, window, {336, 16, 20, 13}, "руб.", regular);
        row("Label1", label, window, {16, 40, 116, 13}, "Абонентская плата", bold);
        row("Ab", field, window, {280, 36, 50, 21}, "", regular);
        row("Label5", label, window, {336, 40, 6, 13}, "$", regular);
        // Qt children inherit their parent's font, so the regular rows below also check that the
        // bold of the title does not spread to the labels and fields in the box.
        row("GroupBox1", group, window, {8, 64, 361, 201}, "Входящая связь", bold);
        // From here the rectangles are relative to the group box, not to the window.
        row("Label29", label, "GroupBox1", {10, 27, 127, 13}, "Всего входящих звонков", regular);
        row("InTotal", field, "GroupBox1", {272, 23, 50, 21}, "", regular);
        row("Label30", label, "GroupBox1", {328, 27, 8, 13}, "%", regular);
        row("Label3", label, "GroupBox1", {10, 55, 139, 13}, "Единица тарификации (е.т.)", regular);
        row("InPoint", field, "GroupBox1", {272, 51, 50, 21}, "", regular);
        row("Label10", label, "GroupBox1", {328, 55, 21, 13}, "сек.", regular);
        row("Label2", label, "GroupBox1", {10, 84, 120, 13}, "Дневной тариф (за е.т.)", regular);
        row("InDay", field, "GroupBox1", {272, 80, 50, 21}, "", regular);
        row("Label8", label, "GroupBox1", {328, 84, 6, 13}, "$", regular);
        row("Label4", label, "GroupBox1", {10, 112, 112, 13}, "Ночной тариф (за е.т.)", regular);
        row("InNight", field, "GroupBox1", {272, 108, 50, 21}, "", regular);
        row("Label9", label, "GroupBox1", {328, 112, 6, 13}, "$", regular);
        row("Label6", label, "GroupBox1", {10, 141, 100, 13}, "Ночных разговоров", regular);
        row("InNightProc", field, "GroupBox1", {272, 137, 50, 21}, "", regular);
        row("Label13", label, "GroupBox1", {328, 141, 8, 13}, "%", regular);
        row("Label7", label, "GroupBox1", {10, 169, 233, 13}, "Разговоров в пределах защитного интервала", regular);
        row("InFree", field, "GroupBox1", {272, 165, 50, 21}, "", regular);
        row("Label14", label, "GroupBox1", {328, 169, 8, 13}, "%", regular);
        row("GroupBox2", group, window, {8, 272, 361, 169}, "Исходящая связь", bold);
        row("Label16", label, "GroupBox2", {10, 24, 133, 13}, "Единица тарификации е.т.", regular);
        row("OutPoint", field, "GroupBox2", {272, 20, 50, 21}, "", regular);
        row("Label23", label, "GroupBox2", {328, 24, 21, 13}, "сек.", regular);
        row("Label15", label, "GroupBox2", {10, 52, 120, 13}, "Дневной тариф (за е.т.)", regular);
        row("OutDay", field, "GroupBox2", {272, 48, 50, 21}, "", regular);
        row("Label21", label, "GroupBox2", {328, 53, 6, 13}, "$", regular);
        row("Label17", label, "GroupBox2", {10, 81, 112, 13}, "Ночной тариф (за е.т.)", regular);
        row("OutNight", field, "GroupBox2", {272, 77, 50, 21}, "", regular);
        row("Label22", label, "GroupBox2", {328, 81, 6, 13}, "$", regular);
        row("Label19", label, "GroupBox2", {10, 109, 100, 13}, "Ночных разговоров", regular);
        row("OutNightProc", field, "GroupBox2", {272, 105, 50, 21}, "", regular);
        row("Label25", label, "GroupBox2", {328, 110, 8, 13}, "%", regular);
        row("Label18", label, "GroupBox2", {10, 137, 233, 13}, "Разговоров в пределах защитного интервала", regular);
        row("OutFree", field, "GroupBox2", {272, 133, 50, 21}, "", regular);
        row("Label20", label, "GroupBox2", {328, 138, 8, 13}, "%", regular);
        row("GroupBox3", group, window, {384, 8, 273, 401}, "Результат", regular);
        // The grid leaves 8 pixels free at the left, right and bottom of its box: 8 + 257 + 8 =
        // 273 and 16 + 377 + 8 = 401. A change to either size has to keep the other in step.
        row("StringGrid", grid, "GroupBox3", {8, 16, 257, 377}, "", regular);
        row("Button1", button, window, {384, 415, 134, 25}, "Расчитать", regular);
        row("Button2", button, window, {520, 415, 134, 25}, "Сохранить", regular);
        // clang-format on
    }
    void everyControlStandsAsDesigned() {
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        QFETCH(QString, caption);
        QFETCH(bool, bold);
        const char* name = QTest::currentDataTag();
        QWidget* widget = driver().control(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->font().bold(), bold);
        // A label's own width depends on the font, so only its corner is compared exactly. Its
        // text must fit the designed width: "Курс доллара" may take at most 82 pixels.
        if (kind == QLatin1String("label")) {
            auto* text = qobject_cast<QLabel*>(widget);
            QVERIFY(text != nullptr);
            QCOMPARE(text->text(), caption);
            QCOMPARE(widget->pos(), rect.topLeft());
            const int advance = text->fontMetrics().horizontalAdvance(text->text());
            QVERIFY2(advance <= rect.width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(advance).arg(rect.width())));
            // Leaves before the exact comparison of geometry, which a label that sizes itself need
            // not meet.
            return;
        }
        QCOMPARE(widget->geometry(), rect);
        if (kind == QLatin1String("field")) {
            QVERIFY(qobject_cast<NumericEdit*>(widget) != nullptr);
        } else if (kind == QLatin1String("group")) {
            QCOMPARE(qobject_cast<QGroupBox*>(widget)->title(), caption);
            // A group box that took the focus would add a stop to the Tab order.
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        } else if (kind == QLatin1String("button")) {
            QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), caption);
            // A default button can answer Enter pressed in another control; here Enter must act
            // only on the button that has the focus.
            QVERIFY(!qobject_cast<QPushButton*>(widget)->isDefault());
        } else {
            // A kind not named above also ends here, so a mistyped kind fails unless the control
            // really is the grid.
            QVERIFY(qobject_cast<ResultGrid*>(widget) != nullptr);
        }
    }

    // What the user reads beside each field: its caption and unit, and the
    // group it stands in. Only the two general captions are bold.
    void eachFieldIsCaptionedAsDesigned_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("group");
        // The empty string has two uses: it is the expected group title, and it marks the fields
        // whose caption must be bold.
        const QString window; // no group: on the window itself
        const QString in = QStringLiteral("Входящая связь");
        const QString out = QStringLiteral("Исходящая связь");
        const auto row = [](const char* field, const char* caption, const char* unit,
                            const QString& group) {
            QTest::newRow(field) << QString::fromLatin1(field) << QString::fromUtf8(caption)
                                 << QString::fromUtf8(unit) << group;
        };
        row("Curs", "Курс доллара", "руб.", window);
        row("Ab", "Абонентская плата", "$", window);
        row("InTotal", "Всего входящих звонков", "%", in);
        row("InPoint", "Единица тарификации (е.т.)", "сек.", in);
        row("InDay", "Дневной тариф (за е.т.)", "$", in);
        row("InNight", "Ночной тариф (за е.т.)", "$", in);
        row("InNightProc", "Ночных разговоров", "%", in);
        row("InFree", "Разговоров в пределах защитного интервала", "%", in);
        // The outgoing billing unit's caption has no parentheses.
        row("OutPoint", "Единица тарификации е.т.", "сек.", out);
        // The same caption stands in both groups, so only the group column tells this field's row
        // from that of InDay.
        row("OutDay", "Дневной тариф (за е.т.)", "$", out);
        row("OutNight", "Ночной тариф (за е.т.)", "$", out);
        row("OutNightProc", "Ночных разговоров", "%", out);
        row("OutFree", "Разговоров в пределах защитного интервала", "%", out);
    }
    void eachFieldIsCaptionedAsDesigned() {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, unit);
        QFETCH(QString, group);
        QWidget* edit = driver().field(field.toLatin1());
        QVERIFY(edit != nullptr);
        QList<QLabel*> beside;
        // Only labels with the same parent are taken, since geometry() is relative to the parent.
        // Centres less than 4 pixels apart count as one row. By the designed rectangles Curs and
        // its caption both centre at 22, while the next row centres at 46, so no label of a
        // neighbouring row slips in.
        for (QLabel* label :
             edit->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (qAbs(label->geometry().center().y() - edit->geometry().center().y()) < 4)
                beside << label;
        // findChildren does not return labels by position, so they are sorted from left to right:
        // the caption comes first, the unit second.
        std::sort(beside.begin(), beside.end(),
                  [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
        // Must come before the indexing below; on any other count the test returns here.
        QCOMPARE(beside.size(), 2);
        QCOMPARE(beside[0]->text(), caption);
        QCOMPARE(beside[1]->text(), unit);
        QVERIFY(beside[0]->x() < edit->x() && edit->x() < beside[1]->x());
        QCOMPARE(beside[0]->font().bold(), group.isEmpty());
        QVERIFY(!beside[1]->font().bold());
        QVERIFY(!edit->font().bold());
        // For a field on the window itself the cast gives null, which becomes the empty title
        // expected in its row.
        auto* box = qobject_cast<QGroupBox*>(edit->parentWidget());
        QCOMPARE(box != nullptr ? box->title() : QString(), group);
    }

    // Checks every label against every field, across group boxes too, so a label that grows with
    // the font is caught wherever it runs. Each failure message is the label's name.
    void labelsAreReadableAndClearOfEveryField() {
        QWidget* client = driver().control("Client");
        const QRect clientArea(QPoint(0, 0), client->size());
        const auto fields = client->findChildren<NumericEdit*>();
        for (QLabel* label : client->findChildren<QLabel*>()) {
            const QByteArray name = label->objectName().toLatin1();
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), name);
            const QRect rect = clientRect(label, client);
            QVERIFY2(clientArea.contains(rect), name);
            const QWidget* parent = label->parentWidget();
            // Lying inside the window is not enough: a group box clips its children, so the label
            // must also fit in its own parent.
            QVERIFY2(QRect(QPoint(0, 0), parent->size()).contains(label->geometry()), name);
            // Both rectangles are in client coordinates here, because the label and the field may
            // have different parents.
            for (const NumericEdit* field : fields)
                QVERIFY2(!rect.intersects(clientRect(field, client)), name);
        }
    }

    // Tab inside the grid moves between its cells, so here the grid is left
    // by putting the focus elsewhere, as a click would.
    void tabVisitsEveryStopInOrderAndBack() {
        QStringList expected;
        for (const char* name : kTabOrder)
            expected << QString::fromLatin1(name);

        // From Curs through every input, then the buttons.
        QStringList forward{focusName()};
        // One press for each input: the first twelve reach the other inputs and the thirteenth
        // reaches the grid.
        for (std::size_t i = 0; i < kInputTermCount; ++i)
            forward << pressTab(Qt::Key_Tab);
        driver().control("Button1")->setFocus(Qt::MouseFocusReason);
        // The path is Button1, Button2, then round to Curs. The presses in this chain rely on <<
        // being evaluated from left to right, as C++17 guarantees.
        forward << focusName() << pressTab(Qt::Key_Tab) << pressTab(Qt::Key_Tab);
        // This << also appends to expected itself, which from here on has Curs at both ends. The
        // backward check below needs that: its path starts and ends at Curs as well.
        QCOMPARE(forward, expected << QStringLiteral("Curs"));

        // The focus has come round to Curs, so three presses back give Button2, Button1 and the
        // grid.
        QStringList backward{focusName()};
        backward << pressTab(Qt::Key_Backtab) << pressTab(Qt::Key_Backtab)
                 << pressTab(Qt::Key_Backtab);
        driver().control("OutFree")->setFocus(Qt::MouseFocusReason);
        backward << focusName();
        // Starts at 1 because OutFree is already in the list; twelve presses lead from it back to
        // Curs.
        for (std::size_t i = 1; i < kInputTermCount; ++i)
            backward << pressTab(Qt::Key_Backtab);
        std::reverse(expected.begin(), expected.end());
        QCOMPARE(backward, expected);
    }

    // Tab goes through the two cost columns and then to the next row, never into column 0. From
    // (1, 1), five presses give (2, 1), (1, 2), (2, 2), (1, 3) and (2, 3), as column and row;
    // Shift+Tab takes one step back.
    void tabInsideTheGridStaysInTheGrid() {
        ResultGrid* grid = driver().grid();
        driver().field("OutFree")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentCell(), QPoint(2, 3));
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentCell(), QPoint(1, 3));
    }

    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid to the controls next to it
    // in the Tab order; Tab goes on moving between cells.
    void controlTabLeavesTheGridBothWays() {
        ResultGrid* grid = driver().grid();
        driver().field("OutFree")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        // Moves off the starting cell, so that the check after coming back can tell a kept cell
        // from a reset one.
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->currentCell(), QPoint(2, 1));

        QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focusName(), QStringLiteral("Button1"));
        // Coming back by Shift+Tab gives the grid the focus but must leave its current cell alone.
        QCOMPARE(pressTab(Qt::Key_Backtab), QStringLiteral("StringGrid"));
        QCOMPARE(grid->currentCell(), QPoint(2, 1));

        // X sends Ctrl+Shift+Tab as Backtab with both modifiers.
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("OutFree"));
        QCOMPARE(pressTab(Qt::Key_Tab), QStringLiteral("StringGrid"));
        // The same keys may also arrive as Key_Tab with both modifiers, and this form must leave
        // the grid backwards too.
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("OutFree"));
    }

    // With every field 0 a calculation fails at once, which shows whether a
    // key pressed a button.
    void enterPressesOnlyTheFocusedButton() {
        NumericEdit* curs = driver().field("Curs");
        // whileModal records the message boxes the action brings up. An empty log here means that
        // Enter in a field started no calculation.
        ModalLog log = whileModal([&] { QTest::keyClick(curs, Qt::Key_Return); });
        QCOMPARE(log.texts, QStringList());
        QVERIFY(curs->hasFocus());

        QWidget* calculate = driver().control("Button1");
        calculate->setFocus(Qt::TabFocusReason);
        // Each key press gets a log of its own, so exactly one message is expected for each.
        log = whileModal([&] { QTest::keyClick(calculate, Qt::Key_Return); });
        QCOMPARE(log.texts, QStringList{QStringLiteral("Floating point division by zero.")});
        log = whileModal([&] { QTest::keyClick(calculate, Qt::Key_Space); });
        QCOMPARE(log.texts, QStringList{QStringLiteral("Floating point division by zero.")});
    }

    void scrollBarsAppearOnlyWhenTheControlsDoNotFit() {
        MainWindow& form = driver().form();
        auto* area = form.findChild<QScrollArea*>();
        QWidget* client = driver().control("Client");
        QVERIFY(form.width() >= client->width() && form.height() >= client->height());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        // Taken in client coordinates, so scrolling does not change it; only a control that really
        // moved would.
        const QPoint save = driver().control("Button2")->mapTo(client, QPoint(0, 0));

        // Too narrow by 100 pixels, but 50 taller than needed: the horizontal bar takes some
        // height itself and could otherwise bring up the vertical one.
        form.resize(client->width() - 100, client->height() + 50);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible() &&
                    !area->verticalScrollBar()->isVisible());
        // Resizing moves no control.
        QCOMPARE(driver().control("Button2")->mapTo(client, QPoint(0, 0)), save);

        // The same the other way round, with spare width for the vertical bar.
        form.resize(client->width() + 50, client->height() - 100);
        QTRY_VERIFY(area->verticalScrollBar()->isVisible() &&
                    !area->horizontalScrollBar()->isVisible());
    }

private:
    // Some control of the application must have the focus, as focusWidget() is null otherwise.
    static QString focusName() { return QApplication::focusWidget()->objectName(); }

    // Sends the key to whatever has the focus and returns the name of the control that has it
    // afterwards, so a walk can be collected as a list. Inside the grid a plain Tab returns
    // "StringGrid" again, because only the cell changes.
    static QString pressTab(Qt::Key key) {
        // Qt reports Shift+Tab as Key_Backtab with Shift still held, so the modifier is sent along
        // with it.
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return focusName();
    }
};

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::MainWindowLayoutTest; });
}

#include "main_window_layout_test.moc"
