#include "bench/sample_tariff.h"
#include "core/calc/number_text.h"
#include "core/files/file_replace.h"
#include "core/settings/profile_file.h"
#include "core/settings/profile_integer.h"
#include "core/tariff/tariff_terms.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tariff::bench {

namespace {

constexpr const char* kSection = "TForm1";

// What closing the window writes, in one replace of the file and in the same
// order: the placement, then the input values as general text with 18 digits.
void saveSettings(const ProfileFile& file, const TariffParameters& params) {
    std::vector<ProfileEntry> entries{{"Flags", "0"},
                                      {"ShowCmd", "1"},
                                      {"MinMaxPos", "-1,-1,0,0"},
                                      {"NormPos", "188,162,861,636"}};
    for (const TariffTerm* field : storedInputTerms())
        entries.push_back({std::string(field->name) + "_Value",
                           generalText(field->valueIn(params), 18, kSeparator)});
    file.writeStrings(kSection, entries);
}

// What showing the window reads: the file once, then key by key.
TariffParameters restoreSettings(const ProfileFile& profile) {
    const ProfileFile::Contents file = profile.contents();
    benchmark::DoNotOptimize(profileInteger(file.readString(kSection, "Flags", ""), 0));
    benchmark::DoNotOptimize(profileIntegerWords(file.readString(kSection, "MinMaxPos", ""), {}));
    benchmark::DoNotOptimize(profileIntegerWords(file.readString(kSection, "NormPos", ""), {}));
    benchmark::DoNotOptimize(profileInteger(file.readString(kSection, "ShowCmd", ""), 0));
    TariffParameters params;
    for (const TariffTerm* field : storedInputTerms())
        field->valueIn(params) = textToNumber(
            file.readString(kSection, std::string(field->name) + "_Value", "0"), kSeparator);
    return params;
}

void BM_SettingsSave(benchmark::State& state) {
    const test::TempFolder folder;
    const ProfileFile file(folder.file("tariff.INI"));
    const TariffParameters params = sampleTariff();
    for (auto _ : state)
        saveSettings(file, params);
}
BENCHMARK(BM_SettingsSave)->Name("SettingsSave")->Unit(benchmark::kMicrosecond);

// The whole file replaced once, as safely (written aside, flushed, renamed).
void BM_SettingsSaveFloor(benchmark::State& state) {
    const test::TempFolder folder;
    const std::string path = folder.file("tariff.INI");
    saveSettings(ProfileFile(path), sampleTariff());
    const std::string bytes = readFileContents(path).value_or(std::string());
    for (auto _ : state)
        benchmark::DoNotOptimize(replaceFileContents(path, bytes));
}
BENCHMARK(BM_SettingsSaveFloor)->Name("SettingsSaveFloor")->Unit(benchmark::kMicrosecond);

void BM_SettingsRestore(benchmark::State& state) {
    const test::TempFolder folder;
    const ProfileFile file(folder.file("tariff.INI"));
    saveSettings(file, sampleTariff());
    for (auto _ : state) {
        TariffParameters params = restoreSettings(file);
        benchmark::DoNotOptimize(params);
    }
}
BENCHMARK(BM_SettingsRestore)->Name("SettingsRestore")->Unit(benchmark::kMicrosecond);

// The file read once.
void BM_SettingsRestoreFloor(benchmark::State& state) {
    const test::TempFolder folder;
    const std::string path = folder.file("tariff.INI");
    saveSettings(ProfileFile(path), sampleTariff());
    for (auto _ : state) {
        auto bytes = readFileContents(path);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SettingsRestoreFloor)->Name("SettingsRestoreFloor")->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace tariff::bench
