#include "core/usage/share_percent.h"

#include "core/calc/field_value.h"
#include "core/tariff/tariff_terms.h"

namespace tariff {

Extended sharePercent(std::uint64_t part, std::uint64_t whole, std::string_view fieldName) {
    if (whole == 0)
        return 0;
    const Extended percent = static_cast<Extended>(part) * 100 / static_cast<Extended>(whole);
    // The separator only joins the text the field would show to its reading.
    return fieldValue(percent, tariffTerm(fieldName).decimals, '.');
}

} // namespace tariff
