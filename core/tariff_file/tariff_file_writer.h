#pragma once

#include "core/calc/extended.h"
#include "core/tariff/named_tariff.h"
#include "core/tariff/tariff_terms.h"

#include <span>
#include <string>
#include <string_view>

namespace tariff {

// The saving side of tariff files: one section per tariff, named by the
// tariff, holding "DecimalSeparator=." and a key per term in the term
// table's order: every "<Field>_Value" of the calculator's inputs as the
// window's settings store writes them (general text of 18 digits), and each
// other term that differs from its default; last its look on the chart when
// it has one (tariff_look.h). readTariffFile gives back the same names,
// values and looks under any locale.

// The separator written files use and record.
inline constexpr char kTariffFileDecimalSeparator = '.';

// A term's value as a file holds it: a number as the settings store writes
// one (with "."), a time of day "HH:MM", a whole number in digits, a
// currency "USD" or "RUB"; nothing for a list of prefixes.
std::string termText(const TariffTerm& term, Extended value);
// The term's value in the tariff as a file holds it, a list of prefixes
// comma-separated.
std::string termText(const TariffTerm& term, const NamedTariff& tariff);

// Whether a name survives the round trip as a section name: not empty, no
// blanks around it, no "]", CR or LF, and not the window's own section
// (which the reader renames after the file).
bool isTariffSectionName(std::string_view name);

// Throws Error "Invalid tariff name: <name>" or "Duplicate tariff name:
// <name>" for names that would not read back.
std::string tariffFileText(std::span<const NamedTariff> tariffs);

// Replaces the file atomically; throws Error "Unable to write to <file name
// without folder>" and leaves the file as it was when it cannot.
void writeTariffFile(const std::string& path, std::span<const NamedTariff> tariffs);

} // namespace tariff
