#include "core/tariff_file/tariff_file_writer.h"

#include "core/calc/error.h"
#include "core/files/file_replace.h"
#include "core/settings/ini_text.h"
#include "core/settings/stored_keys.h"
#include "core/settings/stored_value.h"
#include "core/tariff_file/tariff_look.h"
#include "core/tariff_file/tariff_names.h"

namespace tariff {

namespace {

void appendKey(std::string& text, std::string_view key, std::string_view value) {
    text.append(key).append("=").append(value).append("\n");
}

// Only what differs from the defaults, so a tariff without call terms is
// written as it was before they existed.
void appendTerms(std::string& text, const CallTerms& terms) {
    if (!terms.hasDefaultNight()) {
        appendKey(text, kNightStartKey, clockText(terms.nightStartMinute));
        appendKey(text, kNightEndKey, clockText(terms.nightEndMinute));
    }
    if (terms.incomingGraceSeconds != 0)
        appendKey(text, kIncomingGraceKey, std::to_string(terms.incomingGraceSeconds));
    if (terms.outgoingGraceSeconds != 0)
        appendKey(text, kOutgoingGraceKey, std::to_string(terms.outgoingGraceSeconds));
}

} // namespace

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
        appendTerms(text, tariff.terms);
        if (tariff.look)
            appendKey(text, kLookKey, lookText(*tariff.look));
    }
    return text;
}

void writeTariffFile(const std::string& path, std::span<const NamedTariff> tariffs) {
    const std::string text = tariffFileText(tariffs);
    if (!replaceFileContents(path, text))
        throwUnableToWrite(path);
}

} // namespace tariff
