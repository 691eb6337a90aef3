#include "core/call_log/call_log.h"
#include "core/files/readable_file.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tariff::bench {

namespace {

constexpr long long kCalls = 1'000'000;

// A backup of a million calls as the Android app writes it (numbers from a
// pool, every fiftieth name with an emoji), written once to a file of its
// own: the emoji as the app writes it, in surrogate halves, or (for expat
// alone, which refuses those) as the one reference they are mended into.
std::string millionCallsFile(const test::TempFolder& folder, std::string_view emoji) {
    const std::string file = folder.file(emoji.size() > 10 ? "calls.xml" : "mended.xml");
    std::string text = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
                       "<calls count=\"" +
                       std::to_string(kCalls) + "\">\n";
    long long date = 1788242400000;
    for (long long i = 0; i < kCalls; ++i) {
        date += 60'000 + (i * 7919) % 3'600'000;
        text += "  <call number=\"+790000" + std::to_string(10000 + i % 5000) + "\" duration=\"" +
                std::to_string((i * 37) % 900) + "\" date=\"" + std::to_string(date) +
                "\" type=\"" + std::to_string(1 + i % 3) +
                "\" presentation=\"1\" subscription_id=\"1\" contact_name=\"" +
                (i % 50 == 0 ? "Аня " + std::string(emoji) : "Контакт " + std::to_string(i % 997)) +
                "\" />\n";
    }
    text += "</calls>\n";
    test::writeBytes(file, text);
    return file;
}

const test::TempFolder& benchFolder() {
    static const test::TempFolder folder;
    return folder;
}

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}

// The least any importer does: the file read in the same blocks and parsed
// by expat with handlers that do nothing.
void expatParse(const std::string& path) {
    ReadableFile file(path);
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, noStart, noEnd);
    std::vector<char> buffer(65536);
    for (;;) {
        const std::size_t n = file.read(buffer.data(), buffer.size());
        if (XML_Parse(parser, buffer.data(), static_cast<int>(n), n == 0) != XML_STATUS_OK ||
            n == 0)
            break;
    }
    XML_ParserFree(parser);
}

// The peak resident memory, in MB, of a child process that does work: the
// import's own peak, not the benchmark program's.
double childPeakMb(const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ImportCallLog(benchmark::State& state) {
    static const std::string path = millionCallsFile(benchFolder(), "&#55357;&#56838;");
    CallLogOptions options;
    for (auto _ : state) {
        const CallLog log = readCallLog(path, options);
        benchmark::DoNotOptimize(log.calls.data());
    }
    state.counters["peak_MB"] = childPeakMb([&] { readCallLog(path, options); });
}
BENCHMARK(BM_ImportCallLog)->Name("ImportCallLog")->Unit(benchmark::kMillisecond);

void BM_ExpatFloor(benchmark::State& state) {
    static const std::string path = millionCallsFile(benchFolder(), "&#128518;");
    for (auto _ : state)
        expatParse(path);
    state.counters["peak_MB"] = childPeakMb([&] { expatParse(path); });
}
BENCHMARK(BM_ExpatFloor)->Name("ExpatFloor")->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tariff::bench
