#include "bench/calls_file.h"
#include "bench/peak_child.h"
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using tariff::bench::Clock;

std::vector<tariff::bench::Comparison> comparisons() {
    return {
        // No target of its own: a user waits for the whole Calculate, whose
        // 200 texts dominate; its target is below.
        {"cost model, 100 rows", "CostModel", "CostModelFloor", Clock::cpu, 0},
        {"  vs a floor with the parameter steps done once", "CostModel", "CostModelPreparedFloor",
         Clock::cpu, 0},
        {"Calculate, 100 rows with texts", "Calculate", "CalculateFloor", Clock::cpu, 1.5},
        {"compare, 1,000 tariffs", "Compare1000", "Calculate1000", Clock::cpu, 1.5},
        {"compare, 1,000 plan tariffs", "ComparePlans1000", "Calculate1000", Clock::cpu, 2},
        {"18-digit form, one number", "DecimalForm", "ExactConversion", Clock::cpu, 0},
        {"pattern text, one number", "PatternText", "ExactConversion", Clock::cpu, 0},
        {"general text, one number", "GeneralText", "ExactConversion", Clock::cpu, 0},
        {"text to number vs strtold", "TextToNumber", "CLibraryConversion", Clock::cpu, 0},
        {"report file, 101 lines", "WriteReport", "WriteReportFloor", Clock::real, 0},
        {"settings save, 17 keys", "SettingsSave", "SettingsSaveFloor", Clock::real, 0},
        {"settings restore, 17 keys", "SettingsRestore", "SettingsRestoreFloor", Clock::cpu, 0},
        // Linear reading: ten times the sections, near ten times the time (a
        // scan per section made it 100 times). The larger name table no
        // longer fits the caches, hence some room above 10.
        // Each tariff's pass over the calls sorted by length, against one
        // sum of the calls' talk per tariff.
        {"usage replay, 100 tariffs x 100,000 calls", "UsageReplay/0", "UsageReplayFloor",
         Clock::cpu, 3},
        {"  each tariff with a billing unit of its own", "UsageReplay/1", "UsageReplayFloor",
         Clock::cpu, 0},
        // The replay by whole billing months: calls in order of start, each
        // plan's package drawn across them, the SMS and data past theirs.
        {"billing months, 100 plans x 100,000 calls + 20,000 SMS", "BillingMonthsReplay/0",
         "UsageReplayFloor", Clock::cpu, 3},
        {"  each plan with a grace interval of its own", "BillingMonthsReplay/1",
         "UsageReplayFloor", Clock::cpu, 0},
        {"tariff file, 1,000,000 / 100,000 sections", "ReadTariffFile/1000000",
         "ReadTariffFile/100000", Clock::cpu, 15},
        // Reading a phone's call log: the surrogate mending, the attributes
        // and the duplicate check on top of expat's own parse.
        {"call log, 1,000,000 calls of XML vs expat alone", "ImportCallLog/1000000", "ExpatFloor",
         Clock::cpu, 2},
        // As many times the calls, near as many times the time; the peak
        // memory is the import's own (peak_MB).
        {"call log, 10,000,000 / 1,000,000 calls", "ImportCallLog/10000000/iterations:1/repeats:3",
         "ImportCallLog/1000000", Clock::cpu, 12},
        // One token scanned once, not again at every block's end: linear is 4.
        {"call log, a contact name of 40 MB / 10 MB", "LongName/40", "LongName/10", Clock::cpu, 6},
        // Reading an operator's bill: the rows told by their words, their
        // times, quantities and charges on top of the parse alone.
        {"bill, 1,000,000 CSV rows vs libcsv alone", "ReadBillCsv", "CsvFloor", Clock::cpu, 2},
        {"bill, 1,000,000 XLSX rows vs libzip and expat alone", "ReadBillXlsx", "XlsxFloor",
         Clock::cpu, 2},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--peak")
        return tariff::bench::peakChild(argv[2], argv[3]);
    // For scripts/bench-usage-memory: "--write-calls COUNT FILE".
    if (argc == 4 && std::string_view(argv[1]) == "--write-calls") {
        tariff::bench::writeCallsFile(argv[3], std::atoll(argv[2]), "&#55357;&#56838;");
        return 0;
    }
    return tariff::bench::runWithRatios(argc, argv, 9, "0.1", comparisons());
}
