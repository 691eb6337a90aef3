#include "app/compare/calculator_tariff.h"

#include "app/compare/window_settings.h"
#include "core/calc/error.h"
#include "core/tariff_file/tariff_file.h"

#include <QFile>

#include <utility>

namespace tariff {

std::optional<NamedTariff> calculatorTariff(char decimalSeparator) {
    try {
        TariffFileContents contents = readTariffFile(
            QFile::encodeName(WindowSettings::calculatorFile()).toStdString(), decimalSeparator);
        if (!contents.tariffs.empty())
            return std::move(contents.tariffs.front());
    } catch (const Error&) {
    }
    return std::nullopt;
}

} // namespace tariff
