#pragma once

#include "calc/extended.h"

#include <array>
#include <cstdint>

namespace tariff {

// The six-byte real in which results are kept: a sign, 40 significant bits
// and a binary exponent from -128 to 126, or zero.
class Real48 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real48() = default;

    // Rounds x to 40 bits (first cut bit decides, away from zero); below
    // 2^-128 gives +0, 2^127 or more (infinities and NaN too) throws
    // MathError "Floating point overflow".
    static Real48 store(Extended x);

    static Real48 fromBytes(const Bytes& bytes);
    Bytes toBytes() const;

    // Widening is exact.
    Extended value() const { return m_value; }

    friend bool operator==(const Real48&, const Real48&) = default;

private:
    explicit constexpr Real48(Extended exact) : m_value(exact) {}
    Extended m_value = 0.0L; // always exactly representable in six bytes
};

} // namespace tariff
