// Arbitrary 80-bit patterns through the pattern texts, the general texts and
// the six-byte store. Every pattern is survived; a finite value gives texts
// of the promised shape that convert back to within their rounding, and a
// store within its 40 bits.

#include "core/calc/error.h"
#include "core/calc/number_text.h"
#include "core/calc/real48.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/number_form.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace tariff::fuzz {
namespace {

constexpr std::size_t kValueBytes = 10;
constexpr std::array kPatterns = {NumberPattern::required(0), NumberPattern::required(1),
                                  NumberPattern::required(4), NumberPattern::optional(1),
                                  NumberPattern::optional(4)};

// Zero and denormals (exponent 0, no leading bit) and normal numbers
// (leading bit set); the other encodings are not numbers the x87 computes
// with.
bool isValidFinite(const std::array<std::uint8_t, kValueBytes>& bytes) {
    const int exponent = (bytes[9] & 0x7F) << 8 | bytes[8];
    const bool leadingBit = (bytes[7] & 0x80) != 0;
    return exponent == 0 ? !leadingBit : exponent < 0x7FFF && leadingBit;
}

Extended powerOfTen(long long n) {
    return n >= 0 ? nearestPowerOfTen(n) : 1 / nearestPowerOfTen(-n);
}

// A few units in the last place of the extended value: what the conversion
// back may add.
Extended conversionSlack(Extended v) {
    return std::fabs(v) * std::ldexp(1.0L, -61);
}

std::optional<Extended> convertBack(const std::string& text, char separator) {
    try {
        return textToNumber(text, separator);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

// Past LDBL_MAX less this share a text rounded up may lie beyond the range.
bool nearTheTop(Extended v) {
    return std::fabs(v) > LDBL_MAX * (1 - 1e-14L);
}

bool hasOnly(const std::string& text, char separator) {
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != separator && c != '-' && c != 'E')
            return false;
    return true;
}

// Returns E of the text's value 0.d1...dn x 10^E.
long long checkGeneral(Extended v, int precision, char separator) {
    const std::string text = generalText(v, precision, separator);
    require(hasOnly(text, separator), "general text characters", text);
    require((text.front() == '-') == (std::signbit(v) && v != 0), "general text sign", text);
    const std::optional<NumberForm> form = NumberForm::read(text, separator);
    require(form.has_value(), "general text is a number text", text);
    const long long e = static_cast<long long>(form->significantDigits()) - form->scale();
    require(form->significantDigits() <= static_cast<std::size_t>(precision), "general text digits",
            text);

    const std::optional<Extended> back = convertBack(text, separator);
    if (!back) {
        require(nearTheTop(v), "general text converts back", text);
        return e;
    }
    if (std::fabs(v) < 1e-4900L)
        return e; // past the powers of ten the conversion can scale by
    // Rounded to p digits after the 18-digit form.
    const Extended slack =
        powerOfTen(e - precision) / 2 + powerOfTen(e - 18) / 2 + conversionSlack(v);
    require(std::fabs(*back - v) <= slack, "general text within its rounding", text);
    return e;
}

void checkPatterns(Extended v, long long e18, char separator) {
    std::array<std::optional<Extended>, kPatterns.size()> backs;
    for (std::size_t i = 0; i < kPatterns.size(); ++i) {
        const NumberPattern pattern = kPatterns[i];
        const std::string text = patternText(v, pattern, separator);
        require(hasOnly(text, separator), "pattern text characters", text);
        if (text.find('E') != std::string::npos) {
            require(text == generalText(v, 15, separator), "past 10^18 the general text", text);
            require(std::fabs(v) >= 1e18L - 1, "exponent form only from 10^18", text);
            backs[i] = convertBack(text, separator);
            require(backs[i] || nearTheTop(v), "pattern text converts back", text);
            continue;
        }
        require(std::fabs(v) < 1e18L + 1, "fixed form only below 10^18", text);
        backs[i] = convertBack(text, separator);
        require(backs[i].has_value(), "pattern text converts back", text);
        const Extended back = *backs[i];
        require((text.front() == '-') == (std::signbit(v) && back != 0), "pattern text sign", text);

        const std::string digits = text.substr(text.front() == '-' ? 1 : 0);
        require(digits.size() == 1 || digits[0] != '0' || digits[1] == separator, "no leading zero",
                text);
        const std::size_t point = digits.find(separator);
        const std::size_t decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
        if (pattern.optionalDecimals)
            require(point == std::string::npos || (decimals > 0 && digits.back() != '0'),
                    "optional decimals end in a non-zero digit", text);
        else
            require(decimals == static_cast<std::size_t>(pattern.decimals),
                    "required decimals all written", text);

        const Extended slack =
            powerOfTen(-pattern.decimals) / 2 + powerOfTen(e18 - 18) / 2 + conversionSlack(v);
        require(std::fabs(back - v) <= slack, "pattern text within its rounding", text);
    }
    // "0.#" and "0.0" (and "0.####" and "0.0000") differ only in trailing
    // zeros, which past 19 digits the conversion may round differently.
    for (auto [required, optional] : {std::pair{1, 3}, std::pair{2, 4}}) {
        const auto& a = backs[static_cast<std::size_t>(required)];
        const auto& b = backs[static_cast<std::size_t>(optional)];
        require(a.has_value() == b.has_value() && (!a || std::fabs(*a - *b) <= conversionSlack(v)),
                "optional and required decimals agree");
    }
}

void checkStore(Extended v) {
    const Extended top = std::ldexp(1.0L, 127);
    try {
        const Real48 r = Real48::store(v);
        require(Real48::fromBytes(r.toBytes()) == r, "six bytes hold the stored value");
        if (r.value() == 0) {
            require(std::fabs(v) < std::ldexp(1.0L, -128), "only tiny values store as 0");
            return;
        }
        require(std::fabs(v) < top, "2^127 and more overflows");
        require(std::signbit(r.value()) == std::signbit(v), "store keeps the sign");
        require(std::fabs(r.value() - v) <= std::fabs(v) * std::ldexp(1.0L, -40),
                "store within 40 bits");
    } catch (const MathError& e) {
        require(e.message() == messages::kOverflow, "the store's one error", e.message());
        require(std::fabs(v) >= top * (1 - std::ldexp(1.0L, -41)), "overflow only near 2^127");
    }
}

} // namespace
} // namespace tariff::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tariff::fuzz;
    std::array<std::uint8_t, kValueBytes> bytes{};
    std::memcpy(bytes.data(), data, std::min(size, kValueBytes));
    const char separator = size > kValueBytes ? static_cast<char>(data[kValueBytes]) : ',';
    tariff::Extended v = 0.0L;
    std::memcpy(&v, bytes.data(), kValueBytes);

    if (!isValidFinite(bytes) || !std::isfinite(v)) {
        // Infinities, NaNs and the encodings the x87 refuses: only survived.
        for (tariff::NumberPattern pattern : kPatterns)
            tariff::patternText(v, pattern, separator);
        tariff::generalText(v, 18, separator);
        tariff::generalText(v, 15, separator);
        try {
            tariff::Real48::store(v);
        } catch (const tariff::MathError&) {
        }
        return 0;
    }
    // Texts with an ambiguous separator cannot be read back.
    const char sep = NumberForm::unambiguousSeparator(separator) ? separator : ',';
    const long long e18 = checkGeneral(v, 18, sep);
    checkGeneral(v, 15, sep);
    checkPatterns(v, e18, sep);
    checkStore(v);
    return 0;
}
