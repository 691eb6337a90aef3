#include "bench/sample_tariff.h"
#include "core/files/file_replace.h"
#include "core/results/report_writer.h"
#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace tariff::bench {

namespace {

ResultTable calculatedTable() {
    ResultTable table = test::headedTable();
    table.calculate(sampleTariff(), kSeparator);
    return table;
}

// Save's file work: encoding, creating, the 128-byte blocks, closing.
void BM_WriteReport(benchmark::State& state) {
    const test::TempFolder folder;
    const std::string path = folder.file("report.txt");
    const ResultTable table = calculatedTable();
    for (auto _ : state)
        writeReport(table, path);
}
BENCHMARK(BM_WriteReport)->Name("WriteReport");

// The same bytes created, written with one write() and closed.
void BM_WriteReportFloor(benchmark::State& state) {
    const test::TempFolder folder;
    const std::string path = folder.file("report.txt");
    writeReport(calculatedTable(), path);
    const std::string bytes = readFileContents(path).value_or(std::string());
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_WriteReportFloor)->Name("WriteReportFloor");

} // namespace

} // namespace tariff::bench
