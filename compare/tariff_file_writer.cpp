#include "compare/tariff_file_writer.h"

#include "calc/error.h"
#include "calc/number_text.h"
#include "compare/tariff_names.h"
#include "settings/file_replace.h"
#include "settings/stored_keys.h"

#include <algorithm>
#include <filesystem>

namespace tariff {

namespace {

// The settings store's precision, so a value reads back to the same number.
constexpr int kValuePrecision = 18;

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool sameTariffSectionName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

bool isTariffSectionName(std::string_view name) {
    if (name.empty() || isBlank(name.front()) || isBlank(name.back()))
        return false;
    if (name.find_first_of("]\r\n") != std::string_view::npos)
        return false;
    return !sameTariffSectionName(name, kSettingsSection);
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
            text.append(generalText(field.valueIn(tariff.params), kValuePrecision,
                                    kTariffFileDecimalSeparator));
            text += '\n';
        }
    }
    return text;
}

void writeTariffFile(const std::string& path, std::span<const NamedTariff> tariffs) {
    const std::string text = tariffFileText(tariffs);
    if (!replaceFileContents(path, text))
        throw Error("Unable to write to " + std::filesystem::path(path).filename().string());
}

} // namespace tariff
