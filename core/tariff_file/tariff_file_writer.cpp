#include "core/tariff_file/tariff_file_writer.h"

#include "core/calc/error.h"
#include "core/files/file_replace.h"
#include "core/settings/ini_text.h"
#include "core/settings/stored_keys.h"
#include "core/settings/stored_value.h"
#include "core/tariff_file/tariff_file.h"
#include "core/tariff_file/tariff_look.h"
#include "core/tariff_file/tariff_names.h"

namespace tariff {

namespace {

void appendKey(std::string& text, std::string_view key, std::string_view value) {
    text.append(key).append("=").append(value).append("\n");
}

// The inputs always, as the calculator's settings store writes them; any
// other term only when it or the term it is written with differs from its
// default, so a tariff that leaves a term at its default is written as it
// was before the term existed.
bool isWritten(const TariffTerm& term, const NamedTariff& tariff) {
    if (term.isInput() || !term.isDefaultIn(tariff))
        return true;
    return !term.writtenWith.empty() && !tariffTerm(term.writtenWith).isDefaultIn(tariff);
}

} // namespace

std::string termText(const TariffTerm& term, Extended value) {
    switch (term.kind) {
    case TermKind::Decimal:
    case TermKind::Money:
        return storedValueText(value, kTariffFileDecimalSeparator);
    case TermKind::ClockTime:
        return clockText(static_cast<int>(value));
    case TermKind::Whole:
        return std::to_string(static_cast<long long>(value));
    case TermKind::Currency:
        return currencyText(static_cast<int>(value));
    case TermKind::Prefixes:
        return {}; // a list has no number: prefixesText
    }
    return {};
}

std::string termText(const TariffTerm& term, const NamedTariff& tariff) {
    if (term.kind == TermKind::Prefixes)
        return prefixesText(term.prefixesIn(tariff.terms));
    return termText(term, term.valueIn(tariff));
}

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
        for (const TariffTerm& term : tariffTerms())
            if (isWritten(term, tariff))
                appendKey(text, termKey(term), termText(term, tariff));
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
