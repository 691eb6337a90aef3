#include "compare/tariff_file_writer.h"

#include "calc/error.h"
#include "compare/tariff_names.h"
#include "files/file_replace.h"
#include "settings/ini_text.h"
#include "settings/stored_keys.h"
#include "settings/stored_value.h"

namespace tariff {

bool isTariffSectionName(std::string_view name) {
    if (name.empty() || trimIniBlanks(name).size() != name.size())
        return false;
    if (name.find_first_of("]\r\n") != std::string_view::npos)
        return false;
    return !sameIniName(name, kSettingsSection);
}

std::string tariffFileText(std::span<const NamedTariff> tariffs) {
    std::string text;
    TariffNames names;
    for (const NamedTariff& tariff : tariffs) {
        const std::string& name = tariff.name;
        if (!isTariffSectionName(name))
            throw Error("Invalid tariff name: " + name);
        if (!names.insert(name))
            throw Error("Duplicate tariff name: " + name);
        if (!text.empty())
            text += '\n';
        text.append("[").append(name).append("]\n");
        text.append(kDecimalSeparatorKey).append("=");
        text.append(1, kTariffFileDecimalSeparator).append("\n");
        for (const ParamField& field : paramFields()) {
            text.append(valueKey(field.name)).append("=");
            text.append(storedValueText(field.valueIn(tariff.params), kTariffFileDecimalSeparator));
            text += '\n';
        }
    }
    return text;
}

void writeTariffFile(const std::string& path, std::span<const NamedTariff> tariffs) {
    const std::string text = tariffFileText(tariffs);
    if (!replaceFileContents(path, text))
        throwUnableToWrite(path);
}

} // namespace tariff
