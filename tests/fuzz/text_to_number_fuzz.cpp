// Any bytes as a number text. The conversion gives a finite number or the
// one error that quotes the text. It accepts exactly the texts that a
// separate reading of the form accepts and follows the conversion's own rule
// on them; up to 19 significant digits and a scale of at most 10^27 it agrees
// with the C library's correctly rounded conversion.

#include "core/calc/error.h"
#include "core/calc/number_text.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/number_form.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tariff::fuzz {
namespace {

constexpr std::size_t kExactDigits = 19;
constexpr long long kExactScale = 27;

// The first byte picks the separator: mostly '.' or ',', else any byte.
char separatorFor(std::uint8_t b) {
    switch (b % 3) {
    case 0:
        return '.';
    case 1:
        return ',';
    default:
        return static_cast<char>(b);
    }
}

bool same(Extended a, Extended b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

void check(std::string_view text, char separator) {
    std::optional<Extended> converted;
    try {
        converted = textToNumber(text, separator);
    } catch (const ConvertError& e) {
        require(e.message() == "'" + std::string(text) + "' is not a valid floating point value",
                "the error quotes the text", e.message());
    }
    require(!converted || std::isfinite(*converted), "an accepted text gives a finite number",
            text);
    if (!NumberForm::unambiguousSeparator(separator))
        return; // only survived

    const std::optional<NumberForm> form = NumberForm::read(text, separator);
    if (!form) {
        require(!converted, "a text of another form is refused", text);
        return;
    }
    const std::optional<Extended> expected = form->byOwnRule();
    require(converted.has_value() == expected.has_value(),
            "refused exactly when the value is out of range", text);
    if (!converted)
        return;
    require(same(*converted, *expected), "digits accumulated, then scaled once", text);
    const long long scale = form->scale();
    if (form->significantDigits() <= kExactDigits && scale >= -kExactScale && scale <= kExactScale)
        require(same(*converted, form->correctlyRounded()), "the nearest extended value", text);
}

} // namespace
} // namespace tariff::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    tariff::fuzz::check(text, tariff::fuzz::separatorFor(data[0]));
    return 0;
}
