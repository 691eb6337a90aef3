// Times the comparison window's re-draw after one edit: a key typed into a
// price field until the chart, the ranges and the levels table are
// recomputed and repainted, with 20 tariffs, 2,000, and 2,000 with the
// example call log loaded. Each is set against its floor in the same run:
// the same repaint without an edit, which no implementation can skip.
// Targets: 16 ms a keystroke with 20 tariffs (a frame at 60 Hz), 50 ms with
// 2,000. Beside them, choosing another tariff in the list, after which the
// chart paints every line once (the lines under the current one are kept as
// a picture while it is edited). Needs an X server:
// bash scripts/with-display build-release/bench/bench_compare_redraw.
// The peak memory with 2,000 tariffs: bash scripts/bench-compare-memory.

#include "app/compare/comparison_window.h"
#include "app/compare/cost_chart.h"
#include "app/compare/levels_table.h"
#include "app/compare/my_calls_label.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "bench/ratio_reporter.h"
#include "core/tariff_file/tariff_file_writer.h"
#include "gui/numeric_edit.h"
#include "gui/tariff_application.h"
#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tariff::bench::Clock;

std::map<int, tariff::ComparisonWindow*> g_windows; // by the benchmark's argument

// Argument 0: 20 tariffs, 1: 2,000, 2: 2,000 with the call log.
constexpr int kCases = 3;
int tariffCount(int which) {
    return which == 0 ? 20 : 2000;
}

void repaint(tariff::ComparisonWindow& window) {
    window.chart()->viewport()->repaint();
    window.levelsTable()->viewport()->repaint();
}

void CompareRedraw(benchmark::State& state) {
    tariff::ComparisonWindow& window = *g_windows.at(static_cast<int>(state.range(0)));
    // Keys reach only the active window's fields.
    window.raise();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    // A tariff in the middle, whose line is neither the dearest nor the
    // cheapest: as most keystrokes, they leave the cost axis as it is.
    window.tariffList()->setCurrentRow(9);
    tariff::NumericEdit* price = window.editor()->numberEdit("OutDay"); // 0,1325
    price->setFocus(Qt::TabFocusReason);
    QTest::keyClick(price, Qt::Key_End);
    window.setWindowModified(false);
    int step = 0;
    for (auto _ : state) {
        // Alternate the last digit, so every keystroke changes the tariff;
        // each is shown before the next, as a user sees it.
        QTest::keyClick(price, Qt::Key_Backspace);
        repaint(window);
        QTest::keyClick(price, step++ % 2 == 0 ? '3' : '7');
        repaint(window);
    }
    // A keystroke that changed nothing would time nothing.
    if (!window.isWindowModified())
        state.SkipWithError("the keys did not change the tariff");
    // Each iteration is two edits (the digit out, a digit in).
    state.counters["s_per_edit"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CompareRedraw)->DenseRange(0, kCases - 1)->Unit(benchmark::kMillisecond);

// The floor: the repaints of an iteration above, without the edits.
void CompareRepaint(benchmark::State& state) {
    tariff::ComparisonWindow& window = *g_windows.at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        repaint(window);
        repaint(window);
    }
}
BENCHMARK(CompareRepaint)->DenseRange(0, kCases - 1)->Unit(benchmark::kMillisecond);

// Another tariff chosen in the list (by the keys, rows 9 and 10 in turn)
// and the window painted: every line of the chart is drawn again.
void CompareChooseTariff(benchmark::State& state) {
    tariff::ComparisonWindow& window = *g_windows.at(static_cast<int>(state.range(0)));
    window.tariffList()->setCurrentRow(9);
    window.tariffList()->setFocus(Qt::TabFocusReason);
    for (auto _ : state) {
        QTest::keyClick(window.tariffList(), Qt::Key_Down);
        repaint(window);
        QTest::keyClick(window.tariffList(), Qt::Key_Up);
        repaint(window);
    }
    if (window.tariffList()->currentRow() != 9)
        state.SkipWithError("the keys did not move through the list");
    state.counters["s_per_choice"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CompareChooseTariff)->DenseRange(0, kCases - 1)->Unit(benchmark::kMillisecond);

std::vector<tariff::bench::Comparison> comparisons() {
    return {
        {"keystroke, 20 tariffs", "CompareRedraw/0", "CompareRepaint/0", Clock::cpu, 0},
        {"keystroke, 2,000 tariffs", "CompareRedraw/1", "CompareRepaint/1", Clock::cpu, 0},
        {"  with the call log", "CompareRedraw/2", "CompareRepaint/2", Clock::cpu, 0},
        {"another tariff chosen, 20 tariffs", "CompareChooseTariff/0", "CompareRepaint/0",
         Clock::cpu, 0},
        {"  2,000 tariffs", "CompareChooseTariff/1", "CompareRepaint/1", Clock::cpu, 0},
        {"  with the call log", "CompareChooseTariff/2", "CompareRepaint/2", Clock::cpu, 0},
    };
}

std::vector<tariff::NamedTariff> sampleTariffs(int count) {
    std::vector<tariff::NamedTariff> tariffs;
    for (int i = 0; i < count; ++i) {
        tariffs.push_back({"Тариф " + std::to_string(i + 1), tariff::test::workedExample()});
        tariffs.back().params.monthlyFee = i % 20 * 2 + i / 20 * 0.01L;
        tariffs.back().params.outgoing.dayPrice = 0.2L - i % 20 * 0.0075L;
    }
    return tariffs;
}

} // namespace

int main(int argc, char** argv) {
    // --write-sample=N FILE: the N sample tariffs as a file, for
    // scripts/bench-compare-memory, which measures the program itself.
    if (argc == 3 && std::string_view(argv[1]).starts_with("--write-sample=")) {
        tariff::writeTariffFile(argv[2], sampleTariffs(std::stoi(argv[1] + 15)));
        return 0;
    }
    tariff::test::TempFolder folder;
    qputenv("XDG_CONFIG_HOME", folder.path().c_str());
    qputenv("TZ", "Europe/Moscow");
    std::map<int, std::string> files;
    for (int count : {20, 2000}) {
        files[count] = folder.file(std::to_string(count) + ".ini");
        tariff::writeTariffFile(files[count], sampleTariffs(count));
    }

    tariff::TariffApplication app(argc, argv);
    std::vector<std::unique_ptr<tariff::ComparisonWindow>> windows;
    for (int which = 0; which < kCases; ++which) {
        auto window = std::make_unique<tariff::ComparisonWindow>();
        window->resize(1200, 800);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return 1;
        window->openFiles({QString::fromStdString(files[tariffCount(which)])});
        if (which == 2) {
            window->openCallLog(QStringLiteral(TARIFF_EXAMPLES_DIR "/calls.xml"));
            QElapsedTimer waited;
            waited.start();
            while (!window->myCallsLabel()->isVisible() && waited.elapsed() < 120000)
                QTest::qWait(10);
            if (!window->myCallsLabel()->isVisible())
                return 1;
        }
        g_windows[which] = window.get();
        windows.push_back(std::move(window));
    }

    // A slow keystroke takes a good part of a second: few repetitions, each
    // at least a second long, interleaved so the machine's load hits both.
    const int status = tariff::bench::runWithRatios(argc, argv, 5, "1", comparisons());
    for (auto& window : windows)
        window->setWindowModified(false);
    g_windows.clear();
    windows.clear();
    return status;
}
