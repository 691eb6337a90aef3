#include "app/compare/comparison_window.h"

#include "app/compare/cost_chart.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace tariff {

namespace {

QList<QPointF> firstLine(const ComparisonWindow& window) {
    return window.chart()->lines().front().points;
}

// Whether the chart's legend shows the cheapest line.
bool legendShowsCheapest(const ComparisonWindow& window) {
    return window.chart()->legendNames().contains(QStringLiteral("Самый дешёвый"));
}

} // namespace

// A new tariff's first values, undo and redo of every change, and the tariff
// list's context menu and drag, all by keys and mouse.
class ComparisonWindowUndoTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void aFirstTariffHasALine_data();
    void aFirstTariffHasALine();
    void typingIsUndoneFieldByField();
    void aRemovedTariffComesBackInItsPlace();
    void namesAndCallTermsAreUndoneToo();
    void undoingToTheSavedComparisonClearsItsMark();
    void openingAComparisonForgetsTheSteps();
    void theListsContextMenuRunsTheTariffCommands();
    void aTariffDraggedInTheListMoves();

private:
    TariffList& list() { return *window().tariffList(); }
    QString field(const char* term) { return window().editor()->numberEdit(term)->text(); }
    // A field of the editor focused as by Tab and typed over.
    void typeInto(const char* term, const QString& text);
    void undo() { press(QKeySequence(Qt::CTRL | Qt::Key_Z)); }
    void redo() { press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)); }
    // The list's names, without any error text.
    QStringList names();
    // A point on a row of the list in the window's coordinates, where
    // events sent to the window itself arrive as the X server's do.
    QPoint inWindow(int row);
};

void ComparisonWindowUndoTest::typeInto(const char* term, const QString& text) {
    NumericEdit* edit = window().editor()->numberEdit(term);
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, text);
}

QStringList ComparisonWindowUndoTest::names() {
    QStringList shown;
    for (const TariffList::Entry& entry : listTexts())
        shown << entry.name;
    return shown;
}

QPoint ComparisonWindowUndoTest::inWindow(int row) {
    return list().viewport()->mapTo(&window(), list().visualItemRect(list().item(row)).center());
}

// Ctrl+T on an empty comparison: the calculator's tariff when it has kept
// one that can be priced, else the starter values; either way a line, not
// an error.
void ComparisonWindowUndoTest::aFirstTariffHasALine_data() {
    QTest::addColumn<QByteArray>("calculatorBytes");
    QTest::addColumn<QString>("monthlyFee");
    QTest::addColumn<QString>("outgoingDayPrice");
    QTest::newRow("no calculator file") << QByteArray() << "450,0"
                                        << "2,0000";
    QTest::newRow("the calculator's tariff")
        << QByteArray("[TForm1]\r\nCurs_Value=90\r\nAb_Value=4\r\nInTotal_Value=50\r\n"
                      "InPoint_Value=60\r\nOutPoint_Value=60\r\nOutDay_Value=0,07\r\n")
        << "4,0"
        << "0,0700";
    QTest::newRow("the calculator's tariff of zeros")
        << QByteArray("[TForm1]\r\nAb_Value=7\r\n") << "450,0"
        << "2,0000";
}

void ComparisonWindowUndoTest::aFirstTariffHasALine() {
    QFETCH(QByteArray, calculatorBytes);
    QFETCH(QString, monthlyFee);
    QFETCH(QString, outgoingDayPrice);
    if (!calculatorBytes.isEmpty())
        test::writeBytes(calculatorFile().toStdString(), calculatorBytes.toStdString());
    QVERIFY(!legendShowsCheapest(window()));

    press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(listTexts().size(), std::size_t{1});
    QCOMPARE(listTexts()[0].name, QStringLiteral("Тариф 1"));
    QVERIFY(!listTexts()[0].error);
    QCOMPARE(list().item(0)->text(), QStringLiteral("Тариф 1"));
    QCOMPARE(window().chart()->lines().size(), std::size_t{1});
    QTRY_VERIFY(legendShowsCheapest(window()));
    QCOMPARE(field("Ab"), monthlyFee);
    QCOMPARE(field("OutDay"), outgoingDayPrice);
    QCOMPARE(field("OutPoint"), QStringLiteral("60"));
}

// Keystrokes in one field are one step; undo puts back the value and the
// chart, redo the edit.
void ComparisonWindowUndoTest::typingIsUndoneFieldByField() {
    typeTariff(QStringLiteral("A"), kTenPlusTenCents);
    const QList<QPointF> before = firstLine(window());
    typeInto("OutDay", QStringLiteral("0,3"));
    typeInto("Ab", QStringLiteral("12"));
    QCOMPARE(field("OutDay"), QStringLiteral("0,3000"));
    const QList<QPointF> edited = firstLine(window());
    QVERIFY(edited != before);

    undo();
    QCOMPARE(field("Ab"), QStringLiteral("10")); // as typed: the field is being edited
    QCOMPARE(field("OutDay"), QStringLiteral("0,3000"));
    undo();
    QCOMPARE(field("OutDay"), QStringLiteral("0,1000"));
    QCOMPARE(window().tariffs()[0].params.outgoing.dayPrice, 0.1L);
    QCOMPARE(firstLine(window()), before);

    redo();
    QCOMPARE(field("OutDay"), QStringLiteral("0,3000"));
    redo();
    QCOMPARE(field("Ab"), QStringLiteral("12"));
    QCOMPARE(firstLine(window()), edited);
}

// Del in the list, then Ctrl+Z: the tariff is back at its place with its
// values, and current again; redo removes it once more.
void ComparisonWindowUndoTest::aRemovedTariffComesBackInItsPlace() {
    typeTariff(QStringLiteral("A"), kTenPlusTenCents);
    typeTariff(QStringLiteral("B"), kTwentyCents);
    typeTariff(QStringLiteral("C"), kTwentyCents);
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {},
                      list().visualItemRect(list().item(0)).center());
    QCOMPARE(list().currentRow(), 0);
    QTest::keyClick(&list(), Qt::Key_Delete);
    QCOMPARE(names(), (QStringList{"B", "C"}));

    undo();
    QCOMPARE(names(), (QStringList{"A", "B", "C"}));
    QCOMPARE(list().currentRow(), 0);
    QCOMPARE(window().editor()->name(), QStringLiteral("A"));
    QCOMPARE(field("Ab"), QStringLiteral("10,0"));
    QCOMPARE(window().chart()->lines().size(), std::size_t{3});

    redo();
    QCOMPARE(names(), (QStringList{"B", "C"}));
    QCOMPARE(window().editor()->name(), QStringLiteral("B"));
}

// A name taken with Enter, a name still being typed, a grace interval: each
// comes back with Ctrl+Z, wherever the focus is.
void ComparisonWindowUndoTest::namesAndCallTermsAreUndoneToo() {
    typeTariff(QStringLiteral("A"), kTenPlusTenCents);
    press(QKeySequence(Qt::Key_F2));
    QLineEdit* name = window().editor()->nameEdit();
    QCOMPARE(QApplication::focusWidget(), name);
    typeText(name, QStringLiteral("Новый"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(names(), QStringList{"Новый"});
    typeText(name, QStringLiteral(" тариф"));
    QCOMPARE(names(), QStringList{"Новый"});

    undo(); // the name being typed
    QCOMPARE(names(), QStringList{"Новый"});
    QCOMPARE(name->text(), QStringLiteral("Новый"));
    undo();
    QCOMPARE(names(), QStringList{"A"});
    QCOMPARE(name->text(), QStringLiteral("A"));

    QSpinBox* grace = window().editor()->wholeEdit("InGraceSeconds");
    grace->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grace->hasFocus());
    QTest::keyClicks(grace, QStringLiteral("15"));
    QCOMPARE(window().tariffs()[0].terms.incomingGraceSeconds, 15u);
    undo();
    QCOMPARE(window().tariffs()[0].terms.incomingGraceSeconds, 0u);
    QCOMPARE(grace->value(), 0);
    QCOMPARE(names(), QStringList{"A"});
    redo();
    QCOMPARE(grace->value(), 15);
}

// Saved, changed, undone: the comparison is as saved and says so; redo
// makes it modified again. Undo goes on past the save.
void ComparisonWindowUndoTest::undoingToTheSavedComparisonClearsItsMark() {
    typeTariff(QStringLiteral("A"), kTenPlusTenCents);
    pressWithFileName(QKeySequence::Save, path("saved.ini"));
    QVERIFY(!window().isWindowModified());

    typeInto("Ab", QStringLiteral("12"));
    QVERIFY(window().isWindowModified());
    undo();
    QVERIFY(!window().isWindowModified());
    QCOMPARE(window().tariffs()[0].params.monthlyFee, 10);
    redo();
    QVERIFY(window().isWindowModified());
    undo();
    undo();
    QVERIFY(window().isWindowModified());
    QCOMPARE(field("Ab"), QStringLiteral("10"));
}

void ComparisonWindowUndoTest::openingAComparisonForgetsTheSteps() {
    typeTariff(QStringLiteral("A"), kTenPlusTenCents);
    pressWithFileName(QKeySequence::Save, path("saved.ini"));
    QAction* undoAction = window().findChild<QAction*>(QStringLiteral("Undo"));
    QVERIFY(undoAction != nullptr);
    QVERIFY(undoAction->isEnabled());
    pressWithFileName(QKeySequence::Open, path("saved.ini"));
    QVERIFY(!undoAction->isEnabled());
    undo();
    QCOMPARE(names(), QStringList{"A"});
    QVERIFY(!window().isWindowModified());
}

// A right click on a row makes it current and offers the tariff commands.
void ComparisonWindowUndoTest::theListsContextMenuRunsTheTariffCommands() {
    typeTariff(QStringLiteral("A"), kTenPlusTenCents);
    typeTariff(QStringLiteral("B"), kTwentyCents);
    QTest::mouseClick(window().windowHandle(), Qt::RightButton, {}, inWindow(0));
    QMenu* menu = window().listMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(list().currentRow(), 0);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{"&Добавить", "Ду&блировать", "&Переименовать", "&Удалить", "&Выше",
                                 "&Ниже"}));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(names(), (QStringList{"A", "A (2)", "B"}));

    QTest::mouseClick(window().windowHandle(), Qt::RightButton, {}, inWindow(2));
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[4]).center());
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(names(), (QStringList{"A", "B", "A (2)"}));
    undo();
    undo();
    QCOMPARE(names(), (QStringList{"A", "B"}));
}

// The first row dragged below the last: the tariff moves there, as one step.
void ComparisonWindowUndoTest::aTariffDraggedInTheListMoves() {
    typeTariff(QStringLiteral("A"), kTenPlusTenCents);
    typeTariff(QStringLiteral("B"), kTwentyCents);
    typeTariff(QStringLiteral("C"), kTwentyCents);
    QWindow* handle = window().windowHandle();
    const QPoint from = inWindow(0);
    const QRect last = list().visualItemRect(list().item(2));
    const QPoint to =
        list().viewport()->mapTo(&window(), QPoint(last.center().x(), last.bottom() - 2));
    // The drag runs its own loop once begun, inside the move that begins
    // it: the rest of the gesture comes from a timer, one event a tick.
    int step = 0;
    QTimer gesture;
    gesture.setInterval(10);
    connect(&gesture, &QTimer::timeout, this, [&] {
        if (list().findChild<QDrag*>() == nullptr)
            return; // not begun yet
        if (++step <= 10) {
            QTest::mouseMove(handle, from + (to - from) * step / 10);
        } else {
            gesture.stop();
            QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        }
    });
    gesture.start();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (int move = 1; move <= 5 && gesture.isActive(); ++move)
        QTest::mouseMove(handle, from + QPoint(0, 4 * move));
    QTRY_VERIFY(!gesture.isActive());
    QTRY_COMPARE(names(), (QStringList{"B", "C", "A"}));
    QCOMPARE(list().currentRow(), 2);
    QCOMPARE(window().tariffs()[2].params.monthlyFee, 10);
    undo();
    QCOMPARE(names(), (QStringList{"A", "B", "C"}));
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowUndoTest; });
}

#include "comparison_window_undo_test.moc"
