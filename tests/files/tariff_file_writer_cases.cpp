// A tariff file saved by the comparison: the whole file replaced.

#include "core/tariff_file/tariff_file_writer.h"
#include "tests/files/replace_cases.h"
#include "tests/support/examples.h"

namespace tariff::test {
namespace {

FileWriter tariffFileWriter() {
    return {"TariffFile",
            "tariffs.ini",
            "[Old]\nDecimalSeparator=.\nCurs_Value=1\n",
            [] {
                return std::string("[A]\nDecimalSeparator=.\nCurs_Value=28.2\nAb_Value=10\n"
                                   "InTotal_Value=50\nInPoint_Value=30\nInDay_Value=0.05\n"
                                   "InNight_Value=0.05\nInNightProc_Value=0\nInFree_Value=10\n"
                                   "OutPoint_Value=60\nOutDay_Value=0.1\nOutNight_Value=0.05\n"
                                   "OutNightProc_Value=20\nOutFree_Value=0\n");
            },
            [](const std::string& path) {
                const NamedTariff tariffs[] = {{"A", workedExample()}};
                writeTariffFile(path, tariffs);
            },
            [](Refused, const std::string& name) { return Refusal{"Unable to write to " + name}; },
            false};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(TariffFile, ReplaceCase,
                         ::testing::ValuesIn(replaceCasesFor(tariffFileWriter())), replaceCaseName);

} // namespace tariff::test
