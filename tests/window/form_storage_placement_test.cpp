// Where a form storage puts its window: maximized, minimized or normal, the
// stored rectangle kept on the screen, sized before it is first shown.
#include "app/calculator/form_storage.h"

#include "tests/support/temp_folder.h"
#include "tests/window/form_storage_test_case.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>

namespace tariff {
namespace {

using namespace form_storage_test;
using test::readBytes;
using test::writeBytes;

} // namespace

class FormStoragePlacementTest : public FormStorageTestCase {
    Q_OBJECT

private slots:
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
};

void FormStoragePlacementTest::showCmd3OpensMaximizedAndSavesIt() {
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

void FormStoragePlacementTest::showCmd2MinimizesAfterShowing() {
    writeBytes(ini(), "[TForm1]\nShowCmd=6\n");
    Harness h(ini());
    h.window.show(); // it may minimize before it is ever exposed
    QTRY_VERIFY(h.window.isMinimized());
    h.window.close();
    QVERIFY(readBytes(ini()).find("ShowCmd=2\n") != std::string::npos);
}

void FormStoragePlacementTest::unknownShowCmdOpensNormal() {
    writeBytes(ini(), "[TForm1]\nShowCmd=7\n");
    Harness h(ini());
    QVERIFY(h.show());
    QTest::qWait(100);
    QVERIFY(!h.window.isMinimized() && !h.window.isMaximized());
}

void FormStoragePlacementTest::normalRectangleFromPartOrWrongWords_data() {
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

void FormStoragePlacementTest::normalRectangleFromPartOrWrongWords() {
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

void FormStoragePlacementTest::flagsAndPositionsAreHandedBack() {
    writeBytes(ini(), "[TForm1]\nFlags=0x10\nMinMaxPos=-1 -2,x\n");
    Harness h(ini());
    QVERIFY(h.show());
    h.window.close();
    // The maximized position is set back to 0, 0 after every restore.
    QVERIFY(readBytes(ini()).find("Flags=16\nMinMaxPos=-1,-2,0,0\nShowCmd=1\n") !=
            std::string::npos);
}

void FormStoragePlacementTest::storedRectangleIsKeptOnTheScreen_data() {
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
void FormStoragePlacementTest::storedRectangleIsKeptOnTheScreen() {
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
void FormStoragePlacementTest::plainShowIsSizedByItsFirstExposure() {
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
void FormStoragePlacementTest::storedRectangleNeedsNoResizeOnceShown() {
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

} // namespace tariff

QTEST_MAIN(tariff::FormStoragePlacementTest)
#include "form_storage_placement_test.moc"
