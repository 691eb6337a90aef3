#pragma once

#include "core/calc/extended.h"

#include <string>

namespace tariff {

// The text a field's value is kept as, in the settings file and in tariff
// files alike: the general text of 18 significant digits, the precision the
// calculator has always stored with. No field shows that many, so the field
// reads a restored value as the one it saved.
std::string storedValueText(Extended value, char decimalSeparator);

} // namespace tariff
