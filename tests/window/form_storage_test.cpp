// The values a form storage saves and restores, of either separator.
#include "app/calculator/form_storage.h"

#include "core/calc/number_text.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_storage_test_case.h"

#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace tariff {
namespace {

using namespace form_storage_test;
using test::readBytes;
using test::writeBytes;

} // namespace

class FormStorageTest : public FormStorageTestCase {
    Q_OBJECT

private slots:
    void firstRunCreatesAllKeysInOrder();
    void restoreRunsBeforeTheWindowsShowHandler();
    void secondRunRestoresValuesAndRectangle();
    void commaValueRestoredWithComma();
    void fileOfTheOtherSeparatorKeepsEveryValue_data();
    void fileOfTheOtherSeparatorKeepsEveryValue();
    void valueOfEitherSeparator_data();
    void valueOfEitherSeparator();
    void unconvertibleValuesIgnoredEachAlone();
    void readOnlyFileReportsTwiceAndStaysUnchanged();
    void windowNeverShownWritesNothing();
};

void FormStorageTest::firstRunCreatesAllKeysInOrder() {
    Harness h(ini());
    QVERIFY(h.show());
    QTRY_COMPARE(outer(h.window), kDesigned);
    h.window.close();

    QVERIFY(h.storage->saved());
    QCOMPARE(readBytes(ini()), savedFile(kDesignedPlacement, {"0", "0", "0", "0", "0", "0", "0",
                                                              "0", "0", "0", "0", "0", "0"}));
    QVERIFY(h.errors.empty());
}

void FormStorageTest::restoreRunsBeforeTheWindowsShowHandler() {
    writeBytes(ini(), "[TForm1]\nCurs_Value=28,5\n");
    Harness h(ini());
    Extended cursAtShow = -1;
    h.window.onShow = [&] { cursAtShow = h.numbers[Curs]; };
    QVERIFY(h.show());
    QCOMPARE(cursAtShow, textToNumber("28,5", ','));
}

void FormStorageTest::secondRunRestoresValuesAndRectangle() {
    writeBytes(ini(), "; mine\n[TForm1]\nNormPos=120,90,720,590\nColor=Red\n");
    std::string afterFirstRun;
    {
        Harness first(ini());
        QVERIFY(first.show());
        for (std::size_t i = 0; i < kNames.size(); ++i)
            first.numbers[i] = textToNumber(kExampleValues[i], ',');
        first.numbers[InDay] = 1.0L / 3; // needs all 18 digits
        QTRY_COMPARE(outer(first.window), QRect(QPoint(120, 90), QSize(600, 500)));
        first.window.close();
        afterFirstRun = readBytes(ini());
    }
    Harness second(ini());
    QVERIFY(second.show());
    QCOMPARE(second.numbers[Curs], textToNumber("28,5", ','));
    QCOMPARE(second.numbers[InDay], textToNumber("0,333333333333333333", ','));
    QCOMPARE(second.numbers[OutFree], 5.0L);
    QTRY_COMPARE(outer(second.window), QRect(QPoint(120, 90), QSize(600, 500)));
    second.window.close();

    // Closing again without changes writes the same file: no drift of the
    // rectangle by the frame, foreign lines kept.
    QCOMPARE(readBytes(ini()), afterFirstRun);
    QVERIFY(afterFirstRun.find("NormPos=120,90,720,590\nColor=Red\nFlags=0\n") !=
            std::string::npos);
    QVERIFY(afterFirstRun.find("InDay_Value=0,333333333333333333\n") != std::string::npos);
}

void FormStorageTest::commaValueRestoredWithComma() {
    writeBytes(ini(), "[TForm1]\nCurs_Value=28,75\n");
    Harness h(ini(), ',');
    QVERIFY(h.show());
    // The number comes unrounded; rounding to the field's decimals is the
    // field's own business.
    QCOMPARE(h.numbers[Curs], textToNumber("28,75", ','));
}

void FormStorageTest::fileOfTheOtherSeparatorKeepsEveryValue_data() {
    QTest::addColumn<char>("written");
    QTest::addColumn<char>("read");
    QTest::newRow("commas read where the separator is a point") << ',' << '.';
    QTest::newRow("points read where the separator is a comma") << '.' << ',';
}

// A file saved under one locale and read under the other gives back every
// value the user saved, and the next save writes them again, now with the
// separator of the locale in force.
void FormStorageTest::fileOfTheOtherSeparatorKeepsEveryValue() {
    QFETCH(char, written);
    QFETCH(char, read);
    writeBytes(ini(), savedFile(kDesignedPlacement, exampleTexts(written)));
    Harness h(ini(), read);
    QVERIFY(h.show());
    for (std::size_t i = 0; i < kNames.size(); ++i)
        QVERIFY2(h.numbers[i] == textToNumber(kExampleValues[i], ','), kNames[i]);
    h.window.close();
    QCOMPARE(readBytes(ini()), savedFile(kDesignedPlacement, exampleTexts(read)));
    QVERIFY(h.errors.empty());
}

void FormStorageTest::valueOfEitherSeparator_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QByteArray>("number"); // with a point; empty: the field keeps 7
    QTest::newRow("comma read with a point") << QByteArray("28,5") << '.' << QByteArray("28.5");
    QTest::newRow("point read with a comma") << QByteArray("28.5") << ',' << QByteArray("28.5");
    QTest::newRow("18 digits with the other separator")
        << QByteArray("0,333333333333333333") << '.' << QByteArray("0.333333333333333333");
    QTest::newRow("exponent form with the other separator")
        << QByteArray(" 1.5E-5\t") << ',' << QByteArray("1.5E-5");
    QTest::newRow("whole number") << QByteArray("60") << '.' << QByteArray("60");
    QTest::newRow("both separators") << QByteArray("1,5.5") << ',' << QByteArray();
    QTest::newRow("two of the other separator") << QByteArray("1.2.3") << ',' << QByteArray();
    QTest::newRow("not a number") << QByteArray("1,5x") << '.' << QByteArray();
}

void FormStorageTest::valueOfEitherSeparator() {
    QFETCH(QByteArray, stored);
    QFETCH(char, separator);
    QFETCH(QByteArray, number);
    writeBytes(ini(), "[TForm1]\nCurs_Value=" + stored.toStdString() + "\n");
    Harness h(ini(), separator);
    h.numbers[Curs] = 7;
    QVERIFY(h.show());
    QCOMPARE(h.numbers[Curs], number.isEmpty() ? 7.0L : textToNumber(number.toStdString(), '.'));
    QVERIFY(h.errors.empty());
}

void FormStorageTest::unconvertibleValuesIgnoredEachAlone() {
    writeBytes(ini(), "[TForm1]\nAb_Value= \t15\x01\nInDay_Value=abc\nInNight_Value=\n"
                      "InPoint_Value=60\nInTotal_Value=1E5000\nInNightProc_Value=  \n"
                      "InFree_Value=0,0.5\n");
    Harness h(ini());
    h.numbers[InDay] = 4;
    h.numbers[InNight] = 5;
    h.numbers[InTotal] = 6;
    h.numbers[InNightProc] = 7;
    h.numbers[InFree] = 8;
    QVERIFY(h.show());
    QCOMPARE(h.numbers[Ab], 15.0L); // blanks and control characters trimmed
    QCOMPARE(h.numbers[InDay], 4.0L);
    QCOMPARE(h.numbers[InNight], 5.0L);
    QCOMPARE(h.numbers[InPoint], 60.0L);
    QCOMPARE(h.numbers[InTotal], 6.0L);
    QCOMPARE(h.numbers[InNightProc], 7.0L); // blanks only
    QCOMPARE(h.numbers[InFree], 8.0L);      // with neither separator
    QVERIFY(h.errors.empty());
}

void FormStorageTest::readOnlyFileReportsTwiceAndStaysUnchanged() {
    const std::string contents = savedFile(kDesignedPlacement, exampleTexts(','));
    writeBytes(ini(), contents);
    ::chmod(ini().c_str(), 0444);
    auto h = std::make_unique<Harness>(ini());
    QVERIFY(h->show());
    QCOMPARE(h->numbers[Curs], textToNumber("28,5", ','));
    h->numbers[Curs] = 30;

    h->window.close();
    QVERIFY(!h->window.isVisible());
    QCOMPARE(h->errors, std::vector<std::string>{"Unable to write to tariff.INI"});
    QVERIFY(!h->storage->saved());

    std::vector<std::string>* errors = &h->errors;
    h->storage.reset();
    QCOMPARE(*errors, std::vector<std::string>(2, "Unable to write to tariff.INI"));
    QCOMPARE(readBytes(ini()), contents);
}

void FormStorageTest::windowNeverShownWritesNothing() {
    { Harness h(ini()); }
    QVERIFY(!std::filesystem::exists(ini()));
}

} // namespace tariff

QTEST_MAIN(tariff::FormStorageTest)
#include "form_storage_test.moc"
