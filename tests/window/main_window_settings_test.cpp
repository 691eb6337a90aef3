// The settings store on the real main window: every test is one or more runs
// of the program over one settings folder, with the file read and written for
// real and the placement kept by a real window manager.

#include "calc/number_text.h"
#include "tests/window/form_driver.h"
#include "window/main_window.h"
#include "window/numeric_edit.h"

#include <QFile>

#include <array>
#include <cstring>

namespace tariff {

namespace {

// One stored input: the text in the file (or typed) and what the field shows
// once restored, where the separator is ",".
struct Input {
    const char* field;
    const char* text;
    const char* shown;
};
using Inputs = std::array<Input, 13>;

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

// A whole file as a save writes it: the placement, then the 13 values in the
// order of the window's stored values.
QByteArray savedFile(const QByteArray& placement, const Inputs& inputs) {
    QByteArray text = "[TForm1]\n" + placement;
    for (const Input& input : inputs)
        text += QByteArray(input.field) + "_Value=" + input.text + "\n";
    return text;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Counts the window's resizes once it has first been exposed on the screen.
class LateResizeCounter : public QObject {
public:
    explicit LateResizeCounter(QWidget& window) : m_window(window) {
        qApp->installEventFilter(this);
    }
    ~LateResizeCounter() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched == m_window.windowHandle() &&
            m_window.windowHandle()->isExposed())
            m_exposed = true;
        else if (event->type() == QEvent::Resize && watched == &m_window && m_exposed)
            ++m_count;
        return false;
    }

private:
    QWidget& m_window;
    bool m_exposed = false;
    int m_count = 0;
};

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
        QCOMPARE(readAll(driver().settingsFile()), savedFile(kDesignedPlacement, kZeros));
    }

    // Three runs: typed values come back in the designed rectangle, then a
    // moved and resized rectangle comes back too, and a run without changes
    // writes the same file again, so the frame never shifts the rectangle.
    void nextRunRestoresTypedValuesAndTheNormalRectangle() {
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), kDesigned);
        for (const Input& input : kTyped)
            driver().enter(input.field, QString::fromUtf8(input.text));
        QVERIFY(driver().form().close());
        QCOMPARE(readAll(driver().settingsFile()), savedFile(kDesignedPlacement, kTyped));

        driver().restart();
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), kDesigned);
        QCOMPARE(differences(kTyped), QStringList());
        const QRect moved(QPoint(140, 110), kDesigned.size() + QSize(57, 31));
        driver().form().resize(driver().form().size() + QSize(57, 31));
        driver().form().move(moved.topLeft());
        QTRY_COMPARE(driver().outerRect(), moved);
        QVERIFY(driver().form().close());
        const QByteArray movedFile = readAll(driver().settingsFile());
        QCOMPARE(movedFile, savedFile("Flags=0\nShowCmd=1\nMinMaxPos=0,0,0,0\n"
                                      "NormPos=140,110,870,615\n",
                                      kTyped));

        driver().restart();
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), moved);
        QCOMPARE(differences(kTyped), QStringList());
        QVERIFY(driver().form().close());
        QCOMPARE(readAll(driver().settingsFile()), movedFile);
    }

    // The window manager tells the frame before the window is mapped, so the
    // window comes up at its stored size instead of being resized once seen.
    void storedRectangleNeedsNoResizeOnceShown() {
        QVERIFY(
            writeAll(driver().settingsFile(), savedFile("Flags=0\nShowCmd=1\nMinMaxPos=0,0,0,0\n"
                                                        "NormPos=140,110,870,615\n",
                                                        kTyped)));
        const LateResizeCounter lateResizes(driver().form());
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), QRect(QPoint(140, 110), QSize(730, 505)));
        QTest::qWait(200); // past the placement's settle time
        QCOMPARE(lateResizes.count(), 0);
        QCOMPARE(driver().outerRect(), QRect(QPoint(140, 110), QSize(730, 505)));
    }

    // The field keeps 28.75 but shows and reads it with its one decimal, so
    // the calculation sees 28.8: 19.0 dollars are 547,2 rubles, not 546,3.
    void storedRateIsCalculatedWithTheFieldsDecimals() {
        const Inputs stored = with(kWorked, "Curs", "28,75", "28,8");
        QVERIFY(writeAll(driver().settingsFile(), savedFile(kDesignedPlacement, stored)));
        QVERIFY(driver().show());
        QCOMPARE(driver().field("Curs")->displayText(), QStringLiteral("28,8")); // focused
        QCOMPARE(differences(stored), QStringList());

        const ModalLog log = whileModal([&] { driver().click("Button1"); });
        QCOMPARE(log.texts, QStringList());
        QCOMPARE(driver().form().table().cell(1, 10), std::string("19,0"));
        QCOMPARE(driver().form().table().cell(2, 10), std::string("547,2"));
    }

    // Written where the separator is ",", read where it is ".": whole
    // numbers come back, numbers with a fraction are ignored.
    void commaFileReadWithPointKeepsWholeNumbersOnly() {
        QVERIFY(writeAll(driver().settingsFile(), savedFile(kDesignedPlacement, kWorked)));
        qputenv("LC_ALL", "C");
        driver().restart();
        qputenv("LC_ALL", "ru_RU.UTF-8");
        QCOMPARE(driver().form().separators().decimal, '.');
        QVERIFY(driver().show());

        for (const Input& input : kWorked) {
            const bool whole = std::strchr(input.text, ',') == nullptr;
            const Extended expected = whole ? textToNumber(input.text, '.') : Extended(0);
            QVERIFY2(driver().field(input.field)->value() == expected, input.field);
        }
        driver().control("Button1")->setFocus();
        QCOMPARE(driver().field("Curs")->displayText(), QStringLiteral("0.0"));
        QCOMPARE(driver().field("InPoint")->displayText(), QStringLiteral("30"));
    }

    void unconvertibleValuesAreIgnoredEachAlone_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("abc") << QByteArray("abc");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("blanks only") << QByteArray("  ");
        QTest::newRow("with a point") << QByteArray("0.05");
    }
    void unconvertibleValuesAreIgnoredEachAlone() {
        QFETCH(QByteArray, stored);
        QByteArray file = savedFile(kDesignedPlacement, kTyped);
        file.replace("InDay_Value=0,0125\n", "InDay_Value=" + stored + "\n");
        QVERIFY(writeAll(driver().settingsFile(), file));
        QVERIFY(driver().show());
        QCOMPARE(differences(with(kTyped, "InDay", "0", "0,0000")), QStringList());
    }

    // Leaving the maximized state, in this run or the next, gives back the
    // stored rectangle; closing maximized writes 3 and the same rectangle.
    void maximizedStateIsRestoredAndSaved() {
        const QByteArray placement = "Flags=0\nShowCmd=3\nMinMaxPos=0,0,0,0\n"
                                     "NormPos=100,80,700,500\n";
        const QRect normal(QPoint(100, 80), QSize(600, 420));
        QVERIFY(writeAll(driver().settingsFile(), savedFile(placement, kTyped)));
        QVERIFY(driver().show());
        QTRY_VERIFY(driver().form().isMaximized());
        QTRY_VERIFY(driver().outerRect().width() > normal.width());
        QCOMPARE(differences(kTyped), QStringList());
        QVERIFY(driver().form().close());
        QCOMPARE(readAll(driver().settingsFile()), savedFile(placement, kTyped));

        driver().restart();
        QVERIFY(driver().show());
        QTRY_VERIFY(driver().form().isMaximized());
        driver().form().showNormal();
        QTRY_COMPARE(driver().outerRect(), normal);
        driver().form().showMaximized();
        QTRY_VERIFY(driver().outerRect().width() > normal.width());
        QVERIFY(driver().form().isMaximized());
        QVERIFY(driver().form().close());
        QCOMPARE(readAll(driver().settingsFile()), savedFile(placement, kTyped));
    }

    void normalRectangleFromPartOrWrongWords_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QByteArray>("saved");
        // Right and bottom stay where the designed window has them.
        QTest::newRow("left and top only")
            << QByteArray("100,50") << QRect(100, 50, 761, 586) << QByteArray("100,50,861,636");
        QTest::newRow("right before left")
            << QByteArray("300,100,200,400") << kDesigned << QByteArray("188,162,861,636");
        QTest::newRow("spaces, commas and a bad word")
            << QByteArray(" 120 ,, 90  x,700") << QRect(120, 90, 741, 610)
            << QByteArray("120,90,861,700");
    }
    void normalRectangleFromPartOrWrongWords() {
        QFETCH(QByteArray, stored);
        QFETCH(QRect, outer);
        QFETCH(QByteArray, saved);
        QVERIFY(writeAll(driver().settingsFile(), "[TForm1]\nNormPos=" + stored + "\n"));
        QVERIFY(driver().show());
        QTRY_COMPARE(driver().outerRect(), outer);
        QVERIFY(driver().form().close());
        QVERIFY2(readAll(driver().settingsFile()).contains("\nNormPos=" + saved + "\n"),
                 readAll(driver().settingsFile()).constData());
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
        QCOMPARE(readAll(driver().settingsFile()), readAll(data + "foreign_lines.after.ini"));
    }

    // Restored as usual; both saves fail, each with the error box, the
    // window closes all the same, and the file keeps its bytes.
    void readOnlyFileIsRestoredAndReportedTwice() {
        const QByteArray contents = savedFile(kDesignedPlacement, kTyped);
        QVERIFY(writeAll(driver().settingsFile(), contents));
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

        const ModalLog destroying = whileModal([&] { driver().destroyForm(); });
        QCOMPARE(destroying.texts, QStringList{error});
        QCOMPARE(readAll(driver().settingsFile()), contents);
    }

private:
    FormDriver& driver() { return *m_driver; }

    // The fields whose display text (read with the focus elsewhere) or
    // number differs from the expected one.
    QStringList differences(const Inputs& inputs) {
        driver().control("Button1")->setFocus();
        QStringList differ;
        for (const Input& input : inputs) {
            NumericEdit* edit = driver().field(input.field);
            const QString expected = QString::fromUtf8(input.shown);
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
