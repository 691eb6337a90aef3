// Times the main window's commands in-process, as the user meets them: a
// click on "Расчитать" until the grid has repainted, Save from the confirmed
// file name until the completion message is painted, and closing the window
// with its settings save. Needs an X server (scripts/bench-commands).

#include "app/calculator/main_window.h"
#include "bench/sample_tariff.h"
#include "core/tariff/tariff_terms.h"
#include "gui/numeric_edit.h"
#include "gui/result_grid.h"
#include "gui/tariff_application.h"
#include "tests/window/form_driver.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tariff::bench {

namespace {

// Counts the paint events of whatever it watches.
class PaintCounter : public QObject {
public:
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

// Notes, on one clock, when a window of type Window first paints.
template <typename Window> class FirstPaintClock : public QObject {
public:
    explicit FirstPaintClock(const QElapsedTimer& clock) : m_clock(clock) {}
    bool painted() const { return m_paintedAt >= 0; }
    qint64 paintedAt() const { return m_paintedAt; }
    void reset() { m_paintedAt = -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_paintedAt < 0 && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<Window*>(static_cast<QWidget*>(watched)->window()) != nullptr)
            m_paintedAt = m_clock.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_clock;
    qint64 m_paintedAt = -1;
};

double milliseconds(qint64 nanoseconds) {
    return static_cast<double>(nanoseconds) / 1e6;
}

void printFigures(const char* what, std::vector<double> ms, double target) {
    if (ms.empty()) {
        std::printf("  %-44s no figures: the command did not complete\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p90 = ms[ms.size() * 9 / 10];
    std::printf("  %-44s %4zu times: median %7.2f ms, 90%% %7.2f ms, max %7.2f ms", what, ms.size(),
                median, p90, ms.back());
    if (target > 0)
        std::printf("   target < %.0f ms %s", target, median < target ? "met" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
}

void enterSampleTariff(FormDriver& driver) {
    const TariffParameters params = sampleTariff();
    for (const TariffTerm& field : inputTerms())
        driver.field(QByteArray(field.name.data(), static_cast<qsizetype>(field.name.size())))
            ->setValue(field.valueIn(params));
}

std::vector<double> timeCalculate(FormDriver& driver, int times) {
    PaintCounter paints;
    driver.grid()->viewport()->installEventFilter(&paints);
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const int before = paints.count();
        QElapsedTimer clock;
        clock.start();
        driver.click("Button1");
        // The grid paints when its update request comes round, and Qt hands
        // the pixels to the X server before that round returns.
        while (paints.count() == before && clock.elapsed() < 5000)
            QCoreApplication::processEvents();
        ms.push_back(milliseconds(clock.nsecsElapsed()));
    }
    return ms;
}

struct SaveTimes {
    std::vector<double> dialog;  // click on Save to the painted dialog
    std::vector<double> message; // confirmed name to the painted message
};

SaveTimes timeSave(FormDriver& driver, int times) {
    const QString file = driver.settingsFolder() + QStringLiteral("/report.txt");
    QElapsedTimer click;
    QElapsedTimer confirm;
    FirstPaintClock<QFileDialog> dialogPainted(click);
    FirstPaintClock<QMessageBox> messagePainted(confirm);
    qApp->installEventFilter(&dialogPainted);
    qApp->installEventFilter(&messagePainted);
    SaveTimes result;
    for (int i = 0; i < times; ++i) {
        dialogPainted.reset();
        messagePainted.reset();
        whileModal(
            [&] {
                click.start();
                driver.click("Button2");
            },
            [&](QWidget* modal) {
                // Each window is left alone until it has painted.
                if (qobject_cast<QMessageBox*>(modal) != nullptr)
                    return !messagePainted.painted();
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (dialog == nullptr)
                    return false;
                if (!dialogPainted.painted())
                    return true;
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                name->setText(file);
                confirm.start();
                QTest::keyClick(name, Qt::Key_Return);
                return true;
            });
        if (dialogPainted.painted())
            result.dialog.push_back(milliseconds(dialogPainted.paintedAt()));
        if (messagePainted.painted())
            result.message.push_back(milliseconds(messagePainted.paintedAt()));
    }
    qApp->removeEventFilter(&messagePainted);
    qApp->removeEventFilter(&dialogPainted);
    return result;
}

std::vector<double> timeClose(FormDriver& driver, int times) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer clock;
        clock.start();
        driver.form().close();
        ms.push_back(milliseconds(clock.nsecsElapsed()));
        if (!driver.show())
            break;
    }
    return ms;
}

int run(int argc, char** argv) {
    TariffApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    FormDriver driver; // its settings file lives in a folder of its own
    enterSampleTariff(driver);
    if (!driver.show()) {
        std::fprintf(stderr, "bench_window_timing: the window did not become active\n");
        return 1;
    }
    timeCalculate(driver, 5); // warm-up: first paints load fonts and caches
    if (driver.form().table().cell(1, ResultTable::kRows - 1).empty()) {
        std::fprintf(stderr, "bench_window_timing: Calculate did not fill the grid\n");
        return 1;
    }

    std::printf("Main window commands (in-process, real X server):\n");
    printFigures("click on Calculate to repainted grid", timeCalculate(driver, 100), 5);
    const SaveTimes save = timeSave(driver, 10);
    printFigures("click on Save to painted dialog", save.dialog, 0);
    printFigures("Save: confirmed name to painted message", save.message, 0);
    printFigures("closing with the settings save", timeClose(driver, 10), 50);
    return 0;
}

} // namespace

} // namespace tariff::bench

int main(int argc, char** argv) {
    return tariff::bench::run(argc, argv);
}
