// What the reader mended or guessed in a file is said in a bar above the
// chart, not in a box that stops the work: opened from the command line, by
// Ctrl+O or added by Ctrl+I, the file's notices are there to read until the
// bar's close button or the next command.

#include "app/compare/comparison_window.h"
#include "app/compare/cost_chart.h"
#include "app/compare/message_bar.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/window/form_driver.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <string>

namespace tariff {

namespace {

// Points where the window's locale has commas, and a name given twice.
const std::string kPointsAndTwins = "[A]\nCurs_Value=30\nInPoint_Value=60\nOutPoint_Value=60\n"
                                    "OutDay_Value=0.2\n\n[A]\nCurs_Value=30\nInPoint_Value=60\n"
                                    "OutPoint_Value=60\nOutDay_Value=0.1\n";
const QString kPointsAndTwinsNotice =
    QStringLiteral("точки.ini:\n"
                   "Числа записаны с десятичным разделителем «.», а не «,», и прочитаны с ним.\n"
                   "Имя тарифа в файле повторяется; второй тариф прочитан под именем «A (2)».");

const std::string kPoints =
    "[B]\nCurs_Value=30\nInPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0.1\n";

QRect inWindow(const QWidget& widget) {
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

} // namespace

class ComparisonWindowNoticesTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void aNoticeIsShownAboveTheChart_data();
    void aNoticeIsShownAboveTheChart();
    void theFilesOfTheCommandLineSayTheirNoticesWithoutABox();
    void theNextCommandClosesTheNotice();

private:
    MessageBar* bar() { return window().findChild<MessageBar*>(QStringLiteral("MessageBar")); }
};

void ComparisonWindowNoticesTest::aNoticeIsShownAboveTheChart_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1366x768") << QSize(1366, 768);
}

// Opened by Ctrl+O: no box (pressWithFileName allows none), the bar above the
// chart with every line of the notice in the window's size, and its close
// button puts it away.
void ComparisonWindowNoticesTest::aNoticeIsShownAboveTheChart() {
    QFETCH(QSize, size);
    window().resize(size);
    QTRY_COMPARE(window().size(), size);
    test::writeBytes(path("точки.ini").toStdString(), kPointsAndTwins);
    QCOMPARE(shownNotice(), QString());

    pressWithFileName(QKeySequence::Open, path("точки.ini"));
    QTRY_COMPARE(shownNotice(), kPointsAndTwinsNotice);
    QCOMPARE(window().tariffs().size(), std::size_t{2});
    QCOMPARE(window().size(), size);
    const QRect shown = inWindow(*bar());
    const QRect chart = inWindow(*window().chart());
    QVERIFY2(window().rect().contains(shown), qPrintable(QStringLiteral("bar %1,%2 %3x%4")
                                                             .arg(shown.x())
                                                             .arg(shown.y())
                                                             .arg(shown.width())
                                                             .arg(shown.height())));
    QVERIFY(shown.bottom() < chart.top());
    QVERIFY(chart.height() >= window().chart()->minimumHeight());
    const auto* text = bar()->findChild<QLabel*>(QStringLiteral("MessageText"));
    QVERIFY(text->height() >= text->heightForWidth(text->width()));

    QTest::mouseClick(bar()->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!bar()->isVisible());
    QCOMPARE(shownNotice(), QString());
    QCOMPARE(window().tariffs().size(), std::size_t{2});
}

// The window opens a file with notices at every start: shown, it takes no
// answer (startWindow allows no box).
void ComparisonWindowNoticesTest::theFilesOfTheCommandLineSayTheirNoticesWithoutABox() {
    test::writeBytes(path("точки.ini").toStdString(), kPointsAndTwins);
    startWindow({path("точки.ini")});
    QTRY_COMPARE(shownNotice(), kPointsAndTwinsNotice);
    QVERIFY(!window().isWindowModified());
}

// Ctrl+T after the notice: the bar is put away and the tariff added; Ctrl+I
// of a file with a notice shows that file's; Ctrl+Shift+L closes it again.
void ComparisonWindowNoticesTest::theNextCommandClosesTheNotice() {
    test::writeBytes(path("точки.ini").toStdString(), kPointsAndTwins);
    test::writeBytes(path("ещё.ini").toStdString(), kPoints);
    pressWithFileName(QKeySequence::Open, path("точки.ini"));
    QTRY_COMPARE(shownNotice(), kPointsAndTwinsNotice);

    press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QTRY_VERIFY(!bar()->isVisible());
    QCOMPARE(window().tariffs().size(), std::size_t{3});

    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_I), path("ещё.ini"));
    QTRY_COMPARE(shownNotice(), QStringLiteral("ещё.ini:\nЧисла записаны с десятичным "
                                               "разделителем «.», а не «,», и прочитаны с ним."));
    QCOMPARE(window().tariffs().size(), std::size_t{4});
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    QTRY_VERIFY(!bar()->isVisible());
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowNoticesTest; });
}

#include "comparison_window_notices_test.moc"
