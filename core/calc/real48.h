#pragma once

#include "core/calc/extended.h"

#include <array>
#include <cmath>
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
    static Real48 store(Extended x); // inline below

    static Real48 fromBytes(const Bytes& bytes);
    Bytes toBytes() const;

    // Widening is exact.
    Extended value() const { return m_value; }

    friend bool operator==(const Real48&, const Real48&) = default;

private:
    explicit constexpr Real48(Extended exact) : m_value(exact) {}

    // store() from the bits of x: the route for zero and every value near or
    // beyond the ends of the range, NaN and odd encodings included.
    static Real48 storeFromBits(Extended x);

    Extended m_value = 0.0L; // always exactly representable in six bytes
};

// The common case by arithmetic, in registers; it gives exactly what the bit
// route gives. Veltkamp's split by 2^s + 1 rounds x to nearest on 64 - s bits
// (for any 2 <= s <= 62, barring overflow; Boldo 2006), with a tie going
// either way. A tie is an x of 41 bits that is not one of 40; one rounded
// towards zero goes to the 40-bit neighbour on the far side, x + (x - kept).
inline Real48 Real48::store(Extended x) {
    const Extended magnitude = std::fabs(x);
    // Stored as it is rounded: from 2^-128 up to the last value that does not
    // round up to 2^127.
    if (magnitude >= 0x1p-128L && magnitude < 0x1p127L - 0x1p86L) [[likely]] {
        const Extended big = x * (0x1p24L + 1);
        const Extended kept = big - (big - x);
        if (kept != x) {
            const Extended big41 = x * (0x1p23L + 1);
            if (big41 - (big41 - x) == x && std::fabs(kept) < magnitude)
                return Real48(x + (x - kept)); // exact
        }
        return Real48(kept);
    }
    return storeFromBits(x);
}

} // namespace tariff
