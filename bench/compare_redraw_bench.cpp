// Times the comparison window's re-draw after one edit with 20 tariffs: a
// key typed into a price field until the chart, the ranges and the levels
// table are recomputed and the chart has repainted. Target: 16 ms (a frame
// at 60 Hz). Needs an X server: bash scripts/with-display
// build/bench/bench_compare_redraw.

#include "compare/tariff_file_writer.h"
#include "compare_window/comparison_window.h"
#include "compare_window/cost_chart.h"
#include "compare_window/levels_table.h"
#include "compare_window/tariff_editor.h"
#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"
#include "window/numeric_edit.h"
#include "window/tariff_application.h"

#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

tariff::ComparisonWindow* g_window = nullptr;

void CompareRedraw20Tariffs(benchmark::State& state) {
    tariff::NumericEdit* price = g_window->editor()->fields()[9]; // OutDay
    price->setFocus(Qt::TabFocusReason);
    int step = 0;
    for (auto _ : state) {
        // Alternate the last digit, so every keystroke changes the tariff.
        QTest::keyClick(price, Qt::Key_Backspace);
        QTest::keyClick(price, step++ % 2 == 0 ? '3' : '7');
        g_window->chart()->viewport()->repaint();
        g_window->levelsTable()->viewport()->repaint();
    }
    // Each iteration is two edits (the digit out, a digit in).
    state.counters["s_per_edit"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CompareRedraw20Tariffs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    tariff::test::TempFolder folder;
    qputenv("XDG_CONFIG_HOME", folder.path().c_str());
    std::vector<tariff::NamedTariff> tariffs;
    for (int i = 0; i < 20; ++i) {
        tariffs.push_back({"Тариф " + std::to_string(i + 1), tariff::test::workedExample()});
        tariffs.back().params.monthlyFee = i * 2;
        tariffs.back().params.outgoing.dayPrice = 0.2L - i * 0.0075L;
    }
    const std::string file = folder.file("20.ini");
    tariff::writeTariffFile(file, tariffs);

    tariff::TariffApplication app(argc, argv);
    auto window = std::make_unique<tariff::ComparisonWindow>();
    window->resize(1200, 800);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    window->openFiles({QString::fromStdString(file)});
    g_window = window.get();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window->setWindowModified(false);
    g_window = nullptr;
    window.reset();
    return 0;
}
