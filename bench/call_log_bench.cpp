#include "bench/calls_file.h"
#include "bench/peak_child.h"
#include "core/call_log/call_log.h"
#include "core/files/readable_file.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tariff::bench {

void writeCallsFile(const std::string& file, long long count, std::string_view emoji) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::string text = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
                       "<calls count=\"" +
                       std::to_string(count) + "\">\n";
    long long date = 1788242400000;
    for (long long i = 0; i < count; ++i) {
        date += 60'000 + (i * 7919) % 240'000;
        text += "  <call number=\"+790000" + std::to_string(10000 + i % 5000) + "\" duration=\"" +
                std::to_string((i * 37) % 900) + "\" date=\"" + std::to_string(date) +
                "\" type=\"" + std::to_string(1 + i % 3) +
                "\" presentation=\"1\" subscription_id=\"1\" contact_name=\"" +
                (i % 50 == 0 ? "Аня " + std::string(emoji) : "Контакт " + std::to_string(i % 997)) +
                "\" />\n";
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), out);
            text.clear();
        }
    }
    text += "</calls>\n";
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

namespace {

constexpr long long kMillion = 1'000'000;

// A file of its own for each size and emoji.
std::string callsFile(const test::TempFolder& folder, long long count, std::string_view emoji) {
    const std::string file =
        folder.file((emoji.size() > 10 ? "calls-" : "mended-") + std::to_string(count) + ".xml");
    writeCallsFile(file, count, emoji);
    return file;
}

// Three calls, the second with a contact name of `megabytes` MB: one token
// that expat 2.5 scanned again at every block's end.
std::string longNameFile(const test::TempFolder& folder, long long megabytes) {
    const std::string file = folder.file("long-name-" + std::to_string(megabytes) + ".xml");
    test::writeBytes(file, "<calls>\n<call date=\"1788242400000\" duration=\"38\" type=\"1\"/>\n"
                           "<call date=\"1788242460000\" duration=\"61\" type=\"2\" "
                           "contact_name=\"" +
                               std::string(static_cast<std::size_t>(megabytes) << 20, 'a') +
                               "\"/>\n"
                               "<call date=\"1788242520000\" duration=\"20\" type=\"2\"/>\n"
                               "</calls>\n");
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

void BM_ImportCallLog(benchmark::State& state) {
    // Each size written once, kept until the benchmarks end (1.5 GB for ten
    // million calls).
    static std::map<long long, std::string> files;
    std::string& path = files[state.range(0)];
    if (path.empty())
        path = callsFile(benchFolder(), state.range(0), "&#55357;&#56838;");
    CallLogOptions options;
    for (auto _ : state) {
        const CallLog log = readCallLog(path, options);
        benchmark::DoNotOptimize(log.calls.data());
    }
    state.counters["peak_MB"] = freshPeakMb("import", path);
}
BENCHMARK(BM_ImportCallLog)->Name("ImportCallLog")->Arg(kMillion)->Unit(benchmark::kMillisecond);
// Ten million calls take a dozen seconds: three runs of one.
BENCHMARK(BM_ImportCallLog)
    ->Name("ImportCallLog")
    ->Arg(10 * kMillion)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

void BM_ExpatFloor(benchmark::State& state) {
    static const std::string path = callsFile(benchFolder(), kMillion, "&#128518;");
    for (auto _ : state)
        expatParse(path);
    state.counters["peak_MB"] = freshPeakMb("expat", path);
}
BENCHMARK(BM_ExpatFloor)->Name("ExpatFloor")->Unit(benchmark::kMillisecond);

// A contact name of 10 and of 40 MB: its entry is read past, and the time
// grows as the name does.
void BM_LongName(benchmark::State& state) {
    const std::string path = longNameFile(benchFolder(), state.range(0));
    CallLogOptions options;
    for (auto _ : state) {
        const CallLog log = readCallLog(path, options);
        benchmark::DoNotOptimize(log.calls.data());
    }
    state.counters["peak_MB"] = freshPeakMb("import", path);
    std::remove(path.c_str());
}
BENCHMARK(BM_LongName)->Name("LongName")->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

// Leading blank space is counted, never held: 1 GB of line breaks before a
// JSON export of two calls.
void BM_BlankLinesBeforeJson(benchmark::State& state) {
    static const std::string path = [] {
        const std::string file = benchFolder().file("blank-lines.json");
        std::FILE* out = std::fopen(file.c_str(), "wb");
        const std::string breaks(1 << 20, '\n');
        for (int i = 0; i < 1024; ++i)
            std::fwrite(breaks.data(), 1, breaks.size(), out);
        const std::string json = "[{\"date\": 1788242400000, \"duration\": 38, \"type\": 1},"
                                 "{\"date\": 1788242460000, \"duration\": 61, \"type\": 2}]";
        std::fwrite(json.data(), 1, json.size(), out);
        std::fclose(out);
        return file;
    }();
    CallLogOptions options;
    for (auto _ : state) {
        const CallLog log = readCallLog(path, options);
        benchmark::DoNotOptimize(log.calls.data());
    }
    state.counters["peak_MB"] = freshPeakMb("import", path);
}
BENCHMARK(BM_BlankLinesBeforeJson)
    ->Name("BlankLinesBeforeJson")
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

double freshPeakMb(const char* job, const std::string& path) {
    std::fflush(nullptr);
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    std::string self = "/proc/self/exe";
    std::string flag = "--peak";
    std::string jobText = job;
    std::string file = path;
    char* arguments[] = {self.data(), flag.data(), jobText.data(), file.data(), nullptr};
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    std::string told;
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    if (spawned == 0)
        ::waitpid(child, &status, 0);
    return told.empty() ? -1 : std::strtod(told.c_str(), nullptr) / 1024.0;
}

int peakChild(const std::string& job, const std::string& path) {
    if (job == "import")
        readCallLog(path, CallLogOptions{});
    else if (job == "expat")
        expatParse(path);
    else if (!billPeakJob(job, path))
        return 2;
    // The kilobytes of this process's peak, as /proc gives them.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr)
        if (std::string_view(line).starts_with("VmHWM:"))
            std::printf("%ld\n", std::strtol(line + 6, nullptr, 10));
    if (status != nullptr)
        std::fclose(status);
    return 0;
}

} // namespace tariff::bench
