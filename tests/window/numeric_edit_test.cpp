// A window with a button and three fields: no decimals shown as "0", one
// decimal shown as "0.0" and four decimals shown as "0.0000", in tab order:
// typing, reading and showing a number.
#include "gui/numeric_edit.h"

#include "tests/window/numeric_edit_test_case.h"
#include "tests/window/widgets_test_support.h"

#include <QTest>

namespace tariff {

class NumericEditTest : public NumericEditTestCase {
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void keypadDecimalKeyTypesTheDecimalSeparator_data();
    void keypadDecimalKeyTypesTheDecimalSeparator();
    void eitherDecimalKeyTypesTheDecimalSeparator_data();
    void eitherDecimalKeyTypesTheDecimalSeparator();
    void typedCharacterReplacesTheSelection();
    void wholeFieldDropsATrailingSeparatorOnLeaving();
    void reads_data();
    void reads();
    void unreadableTextReadsZeroAndStays();
    void focusedShowsEditTextUnfocusedTheDisplayFormat();
    void keyboardEntrySelectsAll_data();
    void keyboardEntrySelectsAll();
    void mouseEntryDoesNotSelect();
    void setValueKeepsTheNumberAndRoundsItsTexts();
    void setValueOfTheSameNumberChangesNothing();
    void newSeparatorsRenderTheDisplayText();
};

void NumericEditTest::typing_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("one decimal accepted") << 1 << "12,3"
                                          << "12,3";
    QTest::newRow("second decimal refused") << 1 << "12,34"
                                            << "12,3";
    QTest::newRow("fifth decimal refused") << 4 << "1,23456"
                                           << "1,2345";
    QTest::newRow("plus refused") << 4 << "+1"
                                  << "1";
    QTest::newRow("exponent refused") << 4 << "1E5e"
                                      << "15";
    QTest::newRow("letters refused") << 4 << "a1b2"
                                     << "12";
    QTest::newRow("point refused beside a comma") << 4 << "1.5"
                                                  << "15";
    QTest::newRow("minus in front") << 4 << "-1,5"
                                    << "-1,5";
    QTest::newRow("minus after a digit refused") << 4 << "1-2"
                                                 << "12";
    QTest::newRow("second minus refused") << 4 << "--3"
                                          << "-3";
    QTest::newRow("second separator refused") << 4 << "1,2,3"
                                              << "1,23";
    QTest::newRow("whole field takes a final separator") << 0 << "12,"
                                                         << "12,";
    QTest::newRow("whole field refuses a decimal") << 0 << "1,2"
                                                   << "1,";
}

void NumericEditTest::typing() {
    QFETCH(int, decimals);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    NumericEdit* edit = field(decimals);
    tabInto(edit);
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), text);
}

void NumericEditTest::keypadDecimalKeyTypesTheDecimalSeparator_data() {
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("keys"); // D the keypad's decimal key, S its separator key
    QTest::addColumn<QString>("text");
    // The digits come from the keypad too; "." and "," are the main keyboard's.
    QTest::newRow("Russian: keypad decimal") << true << "12D5"
                                             << "12,5";
    QTest::newRow("English: keypad decimal") << false << "12D5"
                                             << "12.5";
    QTest::newRow("Russian: keypad separator") << true << "12S5"
                                               << "12,5";
    QTest::newRow("English: keypad separator") << false << "12S5"
                                               << "12.5";
    QTest::newRow("Russian: second keypad decimal refused") << true << "1D5D2"
                                                            << "1,52";
    QTest::newRow("Russian: main keyboard point still refused") << true << "12.5"
                                                                << "125";
    QTest::newRow("English: main keyboard point") << false << "12.5"
                                                  << "12.5";
}

// The keypad's decimal key types the separator of the locale, whatever its
// keyboard layout makes of it.
void NumericEditTest::keypadDecimalKeyTypesTheDecimalSeparator() {
    QFETCH(bool, russian);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    m_four->setSeparators(russian ? kRussian : kEnglish);
    tabInto(m_four);
    for (const QChar key : keys) {
        if (key == QLatin1Char('D'))
            QTest::keyClick(m_four, Qt::Key_Period, Qt::KeypadModifier);
        else if (key == QLatin1Char('S'))
            QTest::keyClick(m_four, Qt::Key_Comma, Qt::KeypadModifier);
        else if (key.isDigit())
            QTest::keyClick(m_four, key.toLatin1(), Qt::KeypadModifier);
        else
            QTest::keyClick(m_four, key.toLatin1());
    }
    QCOMPARE(m_four->text(), text);
}

void NumericEditTest::eitherDecimalKeyTypesTheDecimalSeparator_data() {
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("Russian: a point") << true << "0.02"
                                      << "0,02";
    QTest::newRow("Russian: a comma") << true << "0,02"
                                      << "0,02";
    QTest::newRow("English: a comma") << false << "0,02"
                                      << "0.02";
    QTest::newRow("English: a point") << false << "0.02"
                                      << "0.02";
    QTest::newRow("Russian: a second point refused") << true << "1.5.2"
                                                     << "1,52";
    QTest::newRow("Russian: a comma after a point refused") << true << "1.5,2"
                                                            << "1,52";
    QTest::newRow("Russian: a fifth decimal still refused") << true << "0.12345"
                                                            << "0,1234";
}

// Where the owner asks (the comparison window), both '.' and ',' type the
// locale's decimal separator; without it a point is refused under Russian
// settings, as the keypad test shows.
void NumericEditTest::eitherDecimalKeyTypesTheDecimalSeparator() {
    QFETCH(bool, russian);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    m_four->setSeparators(russian ? kRussian : kEnglish);
    m_four->setEitherDecimalKey(true);
    tabInto(m_four);
    QTest::keyClicks(m_four, keys);
    QCOMPARE(m_four->text(), text);
}

void NumericEditTest::typedCharacterReplacesTheSelection() {
    tabInto(m_one);
    QTest::keyClicks(m_one, QStringLiteral("12,3"));
    QTest::keyClick(m_one, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(m_one, QStringLiteral("7"));
    QCOMPARE(m_one->text(), QStringLiteral("12,7"));
}

void NumericEditTest::wholeFieldDropsATrailingSeparatorOnLeaving() {
    tabInto(m_whole);
    QTest::keyClicks(m_whole, QStringLiteral("12,"));
    QTest::keyClick(m_whole, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_one);
    QCOMPARE(m_whole->text(), QStringLiteral("12"));
    QCOMPARE(m_whole->editText(), QStringLiteral("12"));
}

void NumericEditTest::reads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("negative");

    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("lone minus") << "-" << 0.0 << true;
    QTest::newRow("lone separator") << "," << 0.0 << false;
    QTest::newRow("spaces around") << "  12,5  " << 12.5 << false;
    QTest::newRow("thousands separators")
        << QString::fromUtf8("1\u00a0234\u00a0567,5") << 1234567.5 << false;
}

void NumericEditTest::reads() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, negative);
    tabInto(m_four);
    m_four->setText(text);
    const Extended read = m_four->value();
    QVERIFY2(read == value, qPrintable(QString::number(double(read))));
    QCOMPARE(std::signbit(read), negative);
    QCOMPARE(m_four->text(), text);
}

void NumericEditTest::unreadableTextReadsZeroAndStays() {
    m_four->setValue(5);
    tabInto(m_four);
    m_four->setText(QStringLiteral("1,2,3"));
    QVERIFY(m_four->value() == 0);
    QCOMPARE(m_four->text(), QStringLiteral("1,2,3"));
    // The failed read made the number 0, which Escape shows.
    QTest::keyClick(m_four, Qt::Key_Escape);
    QCOMPARE(m_four->text(), QStringLiteral("0"));
}

void NumericEditTest::focusedShowsEditTextUnfocusedTheDisplayFormat() {
    m_four->setValue(2.5L);
    QCOMPARE(m_four->text(), QStringLiteral("2,5000"));
    QCOMPARE(m_four->editText(), QStringLiteral("2,5"));
    QVERIFY(m_four->alignment() & Qt::AlignRight);

    tabInto(m_four);
    QCOMPARE(m_four->text(), QStringLiteral("2,5"));
    QVERIFY(m_four->alignment() & Qt::AlignLeft);

    QTest::keyClick(m_four, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_one);
    QCOMPARE(m_four->text(), QStringLiteral("2,5000"));
    QVERIFY(m_four->alignment() & Qt::AlignRight);
    QCOMPARE(m_one->text(), QStringLiteral("0"));
    QCOMPARE(m_whole->text(), QStringLiteral("0"));
}

void NumericEditTest::keyboardEntrySelectsAll_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Tab") << 0;
    QTest::newRow("Shift+Tab") << 1;
    QTest::newRow("set from the program") << 2;
}

void NumericEditTest::keyboardEntrySelectsAll() {
    QFETCH(int, way);
    m_one->setValue(12.5L);
    if (way == 0) {
        tabInto(m_one);
    } else if (way == 1) {
        m_four->setFocus();
        QTest::keyClick(m_four, Qt::Key_Backtab);
    } else {
        m_one->setFocus();
    }
    QCOMPARE(QApplication::focusWidget(), m_one);
    QCOMPARE(m_one->selectedText(), QStringLiteral("12,5"));
}

void NumericEditTest::mouseEntryDoesNotSelect() {
    m_one->setValue(12.5L);
    QTest::mouseClick(m_one, Qt::LeftButton, {}, QPoint(3, m_one->height() / 2));
    QCOMPARE(QApplication::focusWidget(), m_one);
    QCOMPARE(m_one->text(), QStringLiteral("12,5"));
    QVERIFY(!m_one->hasSelectedText());
}

void NumericEditTest::setValueKeepsTheNumberAndRoundsItsTexts() {
    m_one->setValue(28.75L);
    QCOMPARE(m_one->text(), QStringLiteral("28,8"));
    QCOMPARE(m_one->editText(), QStringLiteral("28,8"));
    // A read converts the edit text, so it sees the rounded number.
    QVERIFY(m_one->value() == 28.8L);

    m_four->setValue(0.00005L);
    QCOMPARE(m_four->text(), QStringLiteral("0,0001"));
    tabInto(m_four);
    QCOMPARE(m_four->text(), QStringLiteral("0,0001"));
}

void NumericEditTest::setValueOfTheSameNumberChangesNothing() {
    tabInto(m_four);
    QTest::keyClicks(m_four, QStringLiteral("5"));
    m_four->setValue(0);
    QCOMPARE(m_four->text(), QStringLiteral("5"));
    m_four->setValue(7);
    QCOMPARE(m_four->text(), QStringLiteral("7"));
}

void NumericEditTest::newSeparatorsRenderTheDisplayText() {
    m_four->setValue(2.5L);
    m_four->setSeparators(Separators{});
    QCOMPARE(m_four->text(), QStringLiteral("2.5000"));
    QCOMPARE(m_four->editText(), QStringLiteral("2.5"));
    QVERIFY(m_four->value() == 2.5L);
}

} // namespace tariff

TARIFF_WIDGETS_TEST_MAIN(tariff::NumericEditTest)

#include "numeric_edit_test.moc"
