#pragma once

#include "core/compare/compared_tariff.h"

#include <span>
#include <string>
#include <string_view>

namespace tariff {

// The saving side of tariff files: one section per tariff, named by the
// tariff, holding "DecimalSeparator=." and its 13 "<Field>_Value" keys as
// the window's settings store writes them (general text of 18 digits), so
// that readTariffFile gives back the same names and values under any locale;
// then its call terms that differ from the defaults, and its look when it
// has one.

// The separator written files use and record.
inline constexpr char kTariffFileDecimalSeparator = '.';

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
