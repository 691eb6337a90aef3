// The report as the window's Save writes it: its refusals are file errors
// with the program's codes.

#include "core/results/report_writer.h"
#include "tests/files/replace_cases.h"
#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

namespace tariff::test {
namespace {

FileWriter reportWriter() {
    return {"Report",
            "report.txt",
            std::string(1000, 'x') + "\r\n",
            [] { return readBytes(TARIFF_RESULTS_DATA_DIR "/worked_example_comma.txt"); },
            [](const std::string& path) {
                ResultTable table = headedTable();
                table.calculate(workedExample(), ',');
                writeReport(table, path);
            },
            [](Refused why, const std::string&) -> Refusal {
                switch (why) {
                case Refused::readOnly:
                case Refused::untrustedLink:
                    return {"File access denied", 5};
                case Refused::locked:
                    return {"I/O error 32", 32};
                case Refused::unresolvableLink:
                    return {"I/O error 1921", 1921};
                case Refused::diskFull:
                    return {"I/O error 112", 112};
                }
                return {};
            },
            true};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Report, ReplaceCase, ::testing::ValuesIn(replaceCasesFor(reportWriter())),
                         replaceCaseName);

} // namespace tariff::test
