// The three fields of NumericEditTestCase: leaving a field that cannot take
// its text, and Escape.
#include "gui/numeric_edit.h"

#include "tests/window/numeric_edit_test_case.h"
#include "tests/window/widgets_test_support.h"

#include <QPushButton>
#include <QTest>

namespace tariff {

class NumericEditLeaveTest : public NumericEditTestCase {
    Q_OBJECT

private slots:
    void failedLeaveKeepsTheFocusAndTheNumber();
    void failedLeaveByAClickLeavesTheButtonUp();
    void escapeRestoresTheNumber();
    void escapeCanTakeBackTheEdit();
};

void NumericEditLeaveTest::failedLeaveKeepsTheFocusAndTheNumber() {
    m_one->setSeparators(Separators{});
    m_one->setValue(3);
    tabInto(m_one);
    QTest::keyClicks(m_one, QStringLiteral("12.5"));
    // The user's settings change to Russian ones while the field is edited.
    m_one->setSeparators(kRussian);
    MessageBoxWatcher watcher;
    QTest::keyClick(m_one, Qt::Key_Tab);
    QTRY_COMPARE(watcher.boxes().size(), 1);
    QCOMPARE(watcher.boxes().front().text,
             QStringLiteral("'12.5' is not a valid floating point value."));
    expectFocusBackIn(m_one);
    QCOMPARE(m_one->text(), QStringLiteral("12.5"));
    QCOMPARE(m_one->selectedText(), QStringLiteral("12.5"));
    QTest::keyClick(m_one, Qt::Key_Escape);
    QCOMPARE(m_one->text(), QStringLiteral("3"));
}

void NumericEditLeaveTest::failedLeaveByAClickLeavesTheButtonUp() {
    m_one->setSeparators(Separators{});
    tabInto(m_one);
    QTest::keyClicks(m_one, QStringLiteral("12.5"));
    m_one->setSeparators(kRussian);
    int clicks = 0;
    connect(m_button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    MessageBoxWatcher watcher;
    // The error box opens between the press and the release.
    QTest::mousePress(m_button, Qt::LeftButton);
    QTRY_COMPARE(watcher.boxes().size(), 1);
    QVERIFY(!m_button->isDown());
    QTest::mouseRelease(m_button, Qt::LeftButton);
    QCOMPARE(clicks, 0);
    expectFocusBackIn(m_one);
}

void NumericEditLeaveTest::escapeRestoresTheNumber() {
    m_four->setValue(2.5L);
    tabInto(m_four);
    QTest::keyClicks(m_four, QStringLiteral("71"));
    QCOMPARE(m_four->text(), QStringLiteral("71"));
    QTest::keyClick(m_four, Qt::Key_Escape);
    QCOMPARE(m_four->text(), QStringLiteral("2,5"));
    QCOMPARE(m_four->selectedText(), QStringLiteral("2,5"));
    QCOMPARE(QApplication::focusWidget(), m_four);
}

// Where the owner asks, Escape goes back to the number of the entry even
// after the typed text was read (as an owner that prices each keystroke
// reads it), and tells it as an edit; a number set meanwhile is the new one
// to go back to.
void NumericEditLeaveTest::escapeCanTakeBackTheEdit() {
    m_four->setEscapeTakesBackTheEdit(true);
    m_four->setValue(2.5L);
    QStringList edited;
    connect(m_four, &QLineEdit::textEdited, this, [&](const QString& text) { edited << text; });
    tabInto(m_four);
    QTest::keyClicks(m_four, QStringLiteral("71"));
    QVERIFY(m_four->value() == 71);
    QTest::keyClick(m_four, Qt::Key_Escape);
    QCOMPARE(m_four->text(), QStringLiteral("2,5"));
    QCOMPARE(m_four->selectedText(), QStringLiteral("2,5"));
    QVERIFY(m_four->value() == 2.5L);
    QCOMPARE(edited.last(), QStringLiteral("2,5"));

    QTest::keyClicks(m_four, QStringLiteral("3"));
    m_four->setValue(4);
    QTest::keyClicks(m_four, QStringLiteral("9"));
    QTest::keyClick(m_four, Qt::Key_Escape);
    QCOMPARE(m_four->text(), QStringLiteral("4"));
    QTest::keyClick(m_four, Qt::Key_Tab);
    QCOMPARE(m_four->text(), QStringLiteral("4,0000"));
}

} // namespace tariff

TARIFF_WIDGETS_TEST_MAIN(tariff::NumericEditLeaveTest)

#include "numeric_edit_leave_test.moc"
