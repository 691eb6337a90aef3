#include "compare/tariff_file_writer.h"

#include "calc/error.h"
#include "calc/number_text.h"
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

std::string tariffFileText(std::span<const NamedTariff> tariffs, char decimalSeparator) {
    std::string text;
    for (std::size_t i = 0; i < tariffs.size(); ++i) {
        const std::string& name = tariffs[i].name;
        if (!isTariffSectionName(name))
            throw Error("Invalid tariff name: " + name);
        for (std::size_t j = 0; j < i; ++j)
            if (sameTariffSectionName(tariffs[j].name, name))
                throw Error("Duplicate tariff name: " + name);
        if (i > 0)
            text += '\n';
        text += '[' + name + "]\n";
        for (const ParamField& field : paramFields()) {
            text += valueKey(field.name) + '=';
            text +=
                generalText(field.valueIn(tariffs[i].params), kValuePrecision, decimalSeparator);
            text += '\n';
        }
    }
    return text;
}

void writeTariffFile(const std::string& path, std::span<const NamedTariff> tariffs,
                     char decimalSeparator) {
    const std::string text = tariffFileText(tariffs, decimalSeparator);
    if (!replaceFileContents(path, text))
        throw Error("Unable to write to " + std::filesystem::path(path).filename().string());
}

} // namespace tariff
