#include "app/calculator/form_storage.h"

#include "core/calc/number_text.h"
#include "tests/support/temp_folder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// The window's stored values, in the order the window hands them over.
constexpr std::array<const char*, 13> kNames = {
    "Ab",     "Curs",   "InDay",    "InNight",      "InPoint",  "InTotal", "InNightProc",
    "InFree", "OutDay", "OutNight", "OutNightProc", "OutPoint", "OutFree"};
enum Field {
    Ab,
    Curs,
    InDay,
    InNight,
    InPoint,
    InTotal,
    InNightProc,
    InFree,
    OutDay,
    OutNight,
    OutNightProc,
    OutPoint,
    OutFree
};

// The designed outer rectangle: 188, 162, 673 x 474.
const QRect kDesigned(QPoint(188, 162), QSize(673, 474));

// The window's outer rectangle as the native window reports it now.
QRect outer(const QWidget& window) {
    return window.windowHandle()->frameGeometry();
}

// Notes what the fields held when the window's own show handler ran.
class RecordingWindow : public QWidget {
public:
    std::function<void()> onShow;

protected:
    void showEvent(QShowEvent* event) override {
        if (onShow && !event->spontaneous())
            onShow();
        QWidget::showEvent(event);
    }
};

// A plain window with numbers standing in for the fields, attached to a
// form storage the way the main window attaches it.
struct Harness {
    explicit Harness(const std::string& iniPath, char decimalSeparator = ',')
        : separator(decimalSeparator) {
        std::vector<StoredValue> values;
        for (std::size_t i = 0; i < kNames.size(); ++i)
            values.push_back({kNames[i], [this, i] { return numbers[i]; },
                              [this, i](Extended v) { numbers[i] = v; }});
        storage = std::make_unique<FormStorage>(
            &window, kDesigned, iniPath, std::move(values), [this] { return separator; },
            [this](const std::exception& e) { errors.emplace_back(e.what()); });
    }
    ~Harness() { storage.reset(); } // saves while the numbers still exist

    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    RecordingWindow window;
    std::array<Extended, 13> numbers{};
    char separator;
    std::vector<std::string> errors;
    std::unique_ptr<FormStorage> storage;
};

// The client rectangle of a window when its native window is first exposed,
// after every filter installed later (the placement's) has seen the event.
class FirstExposure : public QObject {
public:
    explicit FirstExposure(QWidget* window) : m_window(window) {
        window->winId(); // the native window, to watch it from the start
        window->windowHandle()->installEventFilter(this);
    }
    std::optional<QRect> client;
    QMargins frame;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !client) {
            client = m_window->geometry();
            frame = static_cast<QWindow*>(watched)->frameMargins();
        }
        return false;
    }

private:
    QWidget* m_window;
};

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

// A whole file as a save writes it, values given as text.
std::string savedFile(const std::string& placement, const std::array<std::string, 13>& values) {
    std::string text = "[TForm1]\n" + placement;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        text += std::string(kNames[i]) + "_Value=" + values[i] + "\n";
    return text;
}

const char* const kDesignedPlacement = "Flags=0\nShowCmd=1\nMinMaxPos=0,0,0,0\n"
                                       "NormPos=188,162,861,636\n";
const std::array<const char*, 13> kExampleValues = {"15", "28,5", "0,05", "0,025", "60", "30", "10",
                                                    "5",  "0,1",  "0,05", "10",    "60", "5"};

// The example values as a save writes them where the separator is `separator`.
std::array<std::string, 13> exampleTexts(char separator) {
    std::array<std::string, 13> texts;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        texts[i] = kExampleValues[i];
        std::replace(texts[i].begin(), texts[i].end(), ',', separator);
    }
    return texts;
}

} // namespace

class FormStorageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_folder = std::make_unique<TempFolder>(); }
    void cleanup() { m_folder.reset(); }
    void firstRunCreatesAllKeysInOrder();
    void restoreRunsBeforeTheWindowsShowHandler();
    void secondRunRestoresValuesAndRectangle();
    void commaValueRestoredWithComma();
    void fileOfTheOtherSeparatorKeepsEveryValue_data();
    void fileOfTheOtherSeparatorKeepsEveryValue();
    void valueOfEitherSeparator_data();
    void valueOfEitherSeparator();
    void unconvertibleValuesIgnoredEachAlone();
    void showCmd3OpensMaximizedAndSavesIt();
    void showCmd2MinimizesAfterShowing();
    void unknownShowCmdOpensNormal();
    void normalRectangleFromPartOrWrongWords_data();
    void normalRectangleFromPartOrWrongWords();
    void flagsAndPositionsAreHandedBack();
    void storedRectangleIsKeptOnTheScreen_data();
    void storedRectangleIsKeptOnTheScreen();
    void plainShowIsSizedByItsFirstExposure();
    void storedRectangleNeedsNoResizeOnceShown();
    void readOnlyFileReportsTwiceAndStaysUnchanged();
    void windowNeverShownWritesNothing();

private:
    // A fresh folder for every test; the file does not exist at first.
    std::string ini() const { return m_folder->file("tariff.INI"); }

    std::unique_ptr<TempFolder> m_folder;
};

// The window manager starts along with the display; windows shown before it
// manages them would get no frame.
void FormStorageTest::initTestCase() {
    QWidget probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe, 20000));
    QTRY_VERIFY_WITH_TIMEOUT(!probe.windowHandle()->frameMargins().isNull(), 20000);
}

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

void FormStorageTest::showCmd3OpensMaximizedAndSavesIt() {
    writeBytes(ini(), "[TForm1]\nShowCmd=3\nNormPos=100,80,700,500\n");
    Harness h(ini());
    QVERIFY(h.show());
    QVERIFY(h.window.isMaximized());
    h.window.close();
    QVERIFY(readBytes(ini()).find("ShowCmd=3\nNormPos=100,80,700,500\nFlags=0\n"
                                  "MinMaxPos=0,0,0,0\n") != std::string::npos);

    // Leaving the maximized state gives the stored normal rectangle; going
    // back to it and closing saves that rectangle, not the maximized one.
    const QRect normal(QPoint(100, 80), QSize(600, 420));
    Harness again(ini());
    QVERIFY(again.show());
    QVERIFY(again.window.isMaximized());
    again.window.showNormal();
    QTRY_COMPARE(outer(again.window), normal);
    again.window.showMaximized();
    QTRY_VERIFY(outer(again.window).width() > normal.width());
    again.window.close();
    QVERIFY(readBytes(ini()).find("ShowCmd=3\nNormPos=100,80,700,500\n") != std::string::npos);
}

void FormStorageTest::showCmd2MinimizesAfterShowing() {
    writeBytes(ini(), "[TForm1]\nShowCmd=6\n");
    Harness h(ini());
    h.window.show(); // it may minimize before it is ever exposed
    QTRY_VERIFY(h.window.isMinimized());
    h.window.close();
    QVERIFY(readBytes(ini()).find("ShowCmd=2\n") != std::string::npos);
}

void FormStorageTest::unknownShowCmdOpensNormal() {
    writeBytes(ini(), "[TForm1]\nShowCmd=7\n");
    Harness h(ini());
    QVERIFY(h.show());
    QTest::qWait(100);
    QVERIFY(!h.window.isMinimized() && !h.window.isMaximized());
}

void FormStorageTest::normalRectangleFromPartOrWrongWords_data() {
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

void FormStorageTest::normalRectangleFromPartOrWrongWords() {
    QFETCH(QByteArray, stored);
    QFETCH(QRect, outer);
    QFETCH(QByteArray, saved);
    writeBytes(ini(), "[TForm1]\nNormPos=" + stored.toStdString() + "\n");
    Harness h(ini());
    QVERIFY(h.show());
    QTRY_COMPARE(tariff::outer(h.window), outer);
    h.window.close();
    QVERIFY2(readBytes(ini()).find("\nNormPos=" + saved.toStdString() + "\n") != std::string::npos,
             readBytes(ini()).c_str());
}

void FormStorageTest::flagsAndPositionsAreHandedBack() {
    writeBytes(ini(), "[TForm1]\nFlags=0x10\nMinMaxPos=-1 -2,x\n");
    Harness h(ini());
    QVERIFY(h.show());
    h.window.close();
    // The maximized position is set back to 0, 0 after every restore.
    QVERIFY(readBytes(ini()).find("Flags=16\nMinMaxPos=-1,-2,0,0\nShowCmd=1\n") !=
            std::string::npos);
}

void FormStorageTest::storedRectangleIsKeptOnTheScreen_data() {
    // Where the rectangle comes out, on a desktop given as left, top, width,
    // height: left and top relative to the desktop's corner, size absolute,
    // -1 for the desktop's own.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("larger than any screen")
        << QByteArray("0,0,2147483647,2147483647") << QRect(0, 0, -1, -1);
    QTest::newRow("widest edges, whose differences overflow an int")
        << QByteArray("-2147483648,-2147483648,2147483647,2147483647") << QRect(0, 0, -1, -1);
    QTest::newRow("far beyond the top left corner")
        << QByteArray("-5000,-5000,-4300,-4500") << QRect(0, 0, 700, 500);
    QTest::newRow("title bar above the desktop")
        << QByteArray("100,-30,700,470") << QRect(100, 0, 600, 500);
    QTest::newRow("partly beyond the bottom right corner")
        << QByteArray("100000,100000,100600,100500") << QRect(-600, -500, 600, 500);
}

// A stored rectangle opens no larger than the available desktop and with
// its title bar on it; the save writes the rectangle the window really had.
void FormStorageTest::storedRectangleIsKeptOnTheScreen() {
    QFETCH(QByteArray, stored);
    QFETCH(QRect, placed);
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(placed.width() < 0 ? desktop.width() : placed.width(),
                     placed.height() < 0 ? desktop.height() : placed.height());
    const QPoint corner(
        placed.left() < 0 ? desktop.right() + 1 + placed.left() : desktop.left() + placed.left(),
        placed.top() < 0 ? desktop.bottom() + 1 + placed.top() : desktop.top() + placed.top());
    const QRect expected(corner, size);

    writeBytes(ini(), "[TForm1]\nNormPos=" + stored.toStdString() + "\n");
    Harness h(ini());
    QVERIFY(h.show());
    QTRY_COMPARE(outer(h.window), expected);
    h.window.close();
    const std::string saved =
        "NormPos=" + std::to_string(expected.left()) + "," + std::to_string(expected.top()) + "," +
        std::to_string(expected.right() + 1) + "," + std::to_string(expected.bottom() + 1) + "\n";
    QVERIFY2(readBytes(ini()).find(saved) != std::string::npos, readBytes(ini()).c_str());
}

// Shown normal with nothing else going on, the window has its frame-corrected
// size when it is first exposed, instead of being resized after it is seen.
// Only the size: a busy window manager may still be moving the frame then.
void FormStorageTest::plainShowIsSizedByItsFirstExposure() {
    Harness h(ini());
    FirstExposure exposure(&h.window);
    QVERIFY(h.show());
    QVERIFY(exposure.client.has_value());
    QVERIFY(!exposure.frame.isNull());
    QCOMPARE(exposure.client->marginsAdded(exposure.frame).size(), kDesigned.size());
    QTRY_COMPARE(outer(h.window), kDesigned);
}

// The window manager tells the frame before the window is mapped, so the
// window comes up at its stored size instead of being resized once seen.
void FormStorageTest::storedRectangleNeedsNoResizeOnceShown() {
    writeBytes(ini(), "[TForm1]\nNormPos=140,110,870,615\n");
    const QRect stored(QPoint(140, 110), QSize(730, 505));
    Harness h(ini());
    const LateResizeCounter lateResizes(h.window);
    QVERIFY(h.show());
    QTRY_COMPARE(outer(h.window), stored);
    QTest::qWait(200); // past the placement's settle time
    QCOMPARE(lateResizes.count(), 0);
    QCOMPARE(outer(h.window), stored);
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
