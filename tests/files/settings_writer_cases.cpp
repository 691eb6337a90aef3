// The settings file: one value changed, every refusal the one message that
// names the file.

#include "core/settings/profile_file.h"
#include "tests/files/replace_cases.h"

namespace tariff::test {
namespace {

FileWriter settingsWriter() {
    return {"Settings",
            "tariff.INI",
            "[TForm1]\nFlags=0\nCurs_Value=28,5\nAb_Value=10\n",
            [] { return std::string("[TForm1]\nFlags=0\nCurs_Value=30,25\nAb_Value=10\n"); },
            [](const std::string& path) {
                ProfileFile(path).writeString("TForm1", "Curs_Value", "30,25");
            },
            [](Refused, const std::string& name) { return Refusal{"Unable to write to " + name}; },
            false};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Settings, ReplaceCase,
                         ::testing::ValuesIn(replaceCasesFor(settingsWriter())), replaceCaseName);

} // namespace tariff::test
