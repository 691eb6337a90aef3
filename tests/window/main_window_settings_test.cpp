// The settings store on the real main window: every test is one or more runs
// of the program over one settings folder, with the file read and written for
// real and the placement kept by a real window manager.

#include "app/calculator/main_window.h"
#include "core/calc/number_text.h"
#include "core/tariff/tariff_terms.h"
#include "gui/numeric_edit.h"
#include "tests/support/qt_files.h"
#include "tests/window/form_driver.h"

#include <QFile>

#include <array>

namespace tariff {

namespace {

// One stored input: the text in the file (or typed) and what the field shows
// once restored, where the separator is ",".
struct Input {
    const char* field;
    const char* text;
    const char* shown;
};
using Inputs = std::array<Input, kInputTermCount>;

// All different from 0, so that each one restored shows.
constexpr Inputs kTyped = {{{"Ab", "12,5", "12,5"},
                            {"Curs", "31,7", "31,7"},
                            {"InDay", "0,0125", "0,0125"},
                            {"InNight", "0,05", "0,0500"},
                            {"InPoint", "30", "30"},
                            {"InTotal", "35", "35"},
                            {"InNightProc", "15", "15"},
                            {"InFree", "-5", "-5"},
                            {"OutDay", "0,1234", "0,1234"},
                            {"OutNight", "0,075", "0,0750"},
                            {"OutNightProc", "20", "20"},
                            {"OutPoint", "60", "60"},
                            {"OutFree", "3", "3"}}};

// The worked tariff: at 100 minutes it costs 19.0 dollars.
constexpr Inputs kWorked = {{{"Ab", "10", "10,0"},
                             {"Curs", "28,5", "28,5"},
                             {"InDay", "0,05", "0,0500"},
                             {"InNight", "0,05", "0,0500"},
                             {"InPoint", "30", "30"},
                             {"InTotal", "50", "50"},
                             {"InNightProc", "0", "0"},
                             {"InFree", "10", "10"},
                             {"OutDay", "0,1", "0,1000"},
                             {"OutNight", "0,05", "0,0500"},
                             {"OutNightProc", "20", "20"},
                             {"OutPoint", "60", "60"},
                             {"OutFree", "0", "0"}}};

constexpr Inputs kZeros = {{{"Ab", "0", "0,0"},
                            {"Curs", "0", "0,0"},
                            {"InDay", "0", "0,0000"},
                            {"InNight", "0", "0,0000"},
                            {"InPoint", "0", "0"},
                            {"InTotal", "0", "0"},
                            {"InNightProc", "0", "0"},
                            {"InFree", "0", "0"},
                            {"OutDay", "0", "0,0000"},
                            {"OutNight", "0", "0,0000"},
                            {"OutNightProc", "0", "0"},
                            {"OutPoint", "0", "0"},
                            {"OutFree", "0", "0"}}};

Inputs with(Inputs inputs, const char* field, const char* text, const char* shown) {
    for (Input& input : inputs)
        if (qstrcmp(input.field, field) == 0)
            input = {field, text, shown};
    return inputs;
}

// The designed outer rectangle: 188, 162, 673 x 474.
const QRect kDesigned(QPoint(188, 162), QSize(673, 474));

const char* const kDesignedPlacement = "Flags=0\n"
                                       "ShowCmd=1\n"
                                       "MinMaxPos=0,0,0,0\n"
                                       "NormPos=188,162,861,636\n";

// A text of the tables above, which are written with ",", with the separator.
QString inSeparator(const char* text, char separator) {
    return QString::fromUtf8(text).replace(QLatin1Char(','), QLatin1Char(separator));
}

// A whole file as a save writes it: the placement, then the input values in the
// order of the window's stored values.
QByteArray savedFile(const QByteArray& placement, const Inputs& inputs, char separator = ',') {
    QByteArray text = "[TForm1]\n" + placement;
    for (const Input& input : inputs)
        text += QByteArray(input.field) + "_Value=" + inSeparator(input.text, separator).toUtf8() +
                "\n";
    return text;
}

} // namespace

class MainWindowSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(waitForWindowManager()); }

    // A window that is not shown yet, over an empty settings folder.
    void init() { m_driver = std::make_unique<FormDriver>(); }

    void cleanup() {
        // A file a test left read-only would make the save at destruction
        // open an error box that nobody closes.
        QFile::setPermissions(m_driver->settingsFile(), QFile::ReadOwner | QFile::WriteOwner);
        m_driver.reset();
    }

    void firstRunOpensAsDesignedAndCreatesAllKeysInOrder() {
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), kDesigned);
        QCOMPARE(differences(kZeros), QStringList());
        QVERIFY(!QFile::exists(driver().settingsFile())); // showing writes nothing

        const ModalLog log = whileModal([&] { driver().form().close(); });
        QCOMPARE(log.texts, QStringList());
        QCOMPARE(test::readAll(driver().settingsFile()), savedFile(kDesignedPlacement, kZeros));
    }

    // Typed values come back in the designed rectangle, then a moved and
    // resized rectangle comes back too.
    void nextRunRestoresTypedValuesAndTheNormalRectangle() {
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), kDesigned);
        for (const Input& input : kTyped)
            driver().enter(input.field, QString::fromUtf8(input.text));
        QVERIFY(driver().form().close());
        QCOMPARE(test::readAll(driver().settingsFile()), savedFile(kDesignedPlacement, kTyped));

        driver().restart();
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), kDesigned);
        QCOMPARE(differences(kTyped), QStringList());
        const QRect moved(QPoint(140, 110), kDesigned.size() + QSize(57, 31));
        driver().form().resize(driver().form().size() + QSize(57, 31));
        driver().form().move(moved.topLeft());
        QTRY_COMPARE(driver().outerRect(), moved);
        QVERIFY(driver().form().close());
        QCOMPARE(test::readAll(driver().settingsFile()),
                 savedFile("Flags=0\nShowCmd=1\nMinMaxPos=0,0,0,0\n"
                           "NormPos=140,110,870,615\n",
                           kTyped));

        driver().restart();
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), moved);
        QCOMPARE(differences(kTyped), QStringList());
    }

    // The field keeps 28.75 but shows and reads it with its one decimal, so
    // the calculation sees 28.8: 19.0 dollars are 547,2 rubles, not 546,3.
    void storedRateIsCalculatedWithTheFieldsDecimals() {
        const Inputs stored = with(kWorked, "Curs", "28,75", "28,8");
        QVERIFY(test::writeAll(driver().settingsFile(), savedFile(kDesignedPlacement, stored)));
        QVERIFY(driver().show());
        QCOMPARE(driver().field("Curs")->displayText(), QStringLiteral("28,8")); // focused
        QCOMPARE(differences(stored), QStringList());

        const ModalLog log = whileModal([&] { driver().click("Button1"); });
        QCOMPARE(log.texts, QStringList());
        QCOMPARE(driver().form().table().cell(1, 10), std::string("19,0"));
        QCOMPARE(driver().form().table().cell(2, 10), std::string("547,2"));
    }

    void tariffSurvivesAChangeOfLocale_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("Russian, then English")
            << QByteArray("ru_RU.UTF-8") << QByteArray("en_US.UTF-8");
        QTest::newRow("English, then Russian")
            << QByteArray("en_US.UTF-8") << QByteArray("ru_RU.UTF-8");
    }

    // The tariff typed and saved under one locale comes back whole under the
    // other, and closing writes it again with the other's separator: a
    // changed locale never costs the user the saved tariff.
    void tariffSurvivesAChangeOfLocale() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        const auto startUnder = [&](const QByteArray& locale) {
            qputenv("LC_ALL", locale);
            driver().restart();
            qputenv("LC_ALL", "ru_RU.UTF-8"); // what the other tests expect
            return driver().show();
        };
        const char firstSeparator = first.startsWith("ru") ? ',' : '.';
        const char secondSeparator = second.startsWith("ru") ? ',' : '.';

        QVERIFY(startUnder(first));
        QCOMPARE(driver().form().separators().decimal, firstSeparator);
        for (const Input& input : kWorked)
            driver().enter(input.field, inSeparator(input.text, firstSeparator));
        QVERIFY(driver().form().close());
        QCOMPARE(test::readAll(driver().settingsFile()),
                 savedFile(kDesignedPlacement, kWorked, firstSeparator));

        QVERIFY(startUnder(second));
        QCOMPARE(driver().form().separators().decimal, secondSeparator);
        QCOMPARE(differences(kWorked, secondSeparator), QStringList());
        QVERIFY(driver().form().close());
        QCOMPARE(test::readAll(driver().settingsFile()),
                 savedFile(kDesignedPlacement, kWorked, secondSeparator));
    }

    // Other sections, other keys and comments stay byte for byte; known keys
    // are replaced where they stand, whatever their letter case, and the
    // missing ones are appended to the section. The stored 28,75 is saved as
    // the field reads it, 28,8.
    void foreignLinesSurviveASave() {
        const QString data = QStringLiteral(TARIFF_WINDOW_DATA "/");
        QVERIFY(QFile::copy(data + "foreign_lines.before.ini", driver().settingsFile()));
        // A copy keeps the permissions of a checkout that may be read-only.
        QFile::setPermissions(driver().settingsFile(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), QRect(QPoint(120, 90), QSize(600, 500)));
        QVERIFY(driver().form().close());
        QCOMPARE(test::readAll(driver().settingsFile()),
                 test::readAll(data + "foreign_lines.after.ini"));
    }

    // Restored as usual; both saves fail, each with the error box, and the
    // window closes all the same.
    void readOnlyFileIsRestoredAndReportedTwice() {
        const QByteArray contents = savedFile(kDesignedPlacement, kTyped);
        QVERIFY(test::writeAll(driver().settingsFile(), contents));
        QVERIFY(QFile::setPermissions(driver().settingsFile(),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(driver().show());
        QCOMPARE(differences(kTyped), QStringList());
        driver().enter("Curs", QStringLiteral("40"));

        const QString error = QStringLiteral("Unable to write to main_window_settings_test.INI.");
        const ModalLog closing = whileModal([&] { driver().form().close(); });
        QCOMPARE(closing.texts, QStringList{error});
        QCOMPARE(closing.titles, QStringList{QStringLiteral("main_window_settings_test")});
        QVERIFY(!driver().form().isVisible());

        // The save when the window is destroyed reports through a box too.
        const ModalLog destroying = whileModal([&] { driver().destroyForm(); });
        QCOMPARE(destroying.texts, QStringList{error});
    }

private:
    FormDriver& driver() { return *m_driver; }

    // The fields whose display text (read with the focus elsewhere) or
    // number differs from the expected one, shown with the separator.
    QStringList differences(const Inputs& inputs, char separator = ',') {
        driver().control("Button1")->setFocus();
        QStringList differ;
        for (const Input& input : inputs) {
            NumericEdit* edit = driver().field(input.field);
            const QString expected = inSeparator(input.shown, separator);
            if (edit->displayText() != expected || edit->value() != textToNumber(input.shown, ','))
                differ << QStringLiteral("%1 shows %2, not %3")
                              .arg(QLatin1String(input.field), edit->displayText(), expected);
        }
        return differ;
    }

    std::unique_ptr<FormDriver> m_driver;
};

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::MainWindowSettingsTest; });
}

#include "main_window_settings_test.moc"
