// The chart's export: any bytes, saved through a Qt Core call that needs no
// display.

#include "app/compare/chart_export.h"
#include "tests/files/replace_cases.h"

#include <QByteArray>
#include <QFile>

namespace tariff::test {
namespace {

// A PNG's signature and the start of its header, NUL bytes included.
const std::string kPngStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);

FileWriter chartExportWriter() {
    return {"ChartExport",
            "chart.png",
            "an older chart",
            [] { return kPngStart; },
            [](const std::string& path) {
                exportBytes(QFile::decodeName(path.c_str()),
                            QByteArray(kPngStart.data(), static_cast<qsizetype>(kPngStart.size())));
            },
            [](Refused, const std::string& name) { return Refusal{"Unable to write to " + name}; },
            false};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(ChartExport, ReplaceCase,
                         ::testing::ValuesIn(replaceCasesFor(chartExportWriter())),
                         replaceCaseName);

} // namespace tariff::test
