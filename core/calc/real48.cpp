#include "core/calc/real48.h"

#include "core/calc/error.h"

#include <bit>
#include <cstring>

namespace tariff {

namespace {

constexpr int kExtendedBias = 16383;
constexpr int kMinExponent = -128; // smallest Real48 exponent
constexpr int kMaxExponent = 126;  // largest Real48 exponent
constexpr int kReal48Bias = 129;
constexpr int kCutBits = 64 - 40; // significand bits a Real48 drops
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;

// The x87 layout: a 64-bit significand with its leading bit explicit, then a
// 16-bit word of sign and biased exponent.
struct ExtendedBits {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
};

ExtendedBits bitsOf(Extended x) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &x, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + sizeof bits.significand,
                sizeof bits.signExponent);
    return bits;
}

// significand (leading bit set) times 2^(exponent - 63), always normal here.
Extended fromParts(bool negative, std::uint64_t significand, int exponent) {
    Extended x = 0.0L;
    const auto signExponent =
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + kExtendedBias));
    std::memcpy(&x, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&x) + sizeof significand, &signExponent,
                sizeof signExponent);
    return x;
}

} // namespace

Real48 Real48::storeFromBits(Extended x) {
    const ExtendedBits bits = bitsOf(x);
    const bool negative = (bits.signExponent & 0x8000) != 0;
    const int biased = bits.signExponent & 0x7FFF;
    if (biased == 0x7FFF) {
        throw MathError(messages::kOverflow); // infinities and NaN
    }
    std::uint64_t significand = bits.significand;
    if (significand == 0) {
        return Real48(); // both zeros are kept as +0
    }
    // Denormals (and unnormals) are brought to a leading 1 first; the
    // exponent of a denormal counts as that of the smallest normal.
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    int exponent = (biased == 0 ? 1 : biased) - kExtendedBias - shift;

    // Only the first cut bit decides: a half rounds away from zero.
    std::uint64_t kept = significand >> kCutBits;
    if ((significand >> (kCutBits - 1)) & 1) {
        ++kept;
        if (kept >> 40) {
            kept >>= 1;
            ++exponent;
        }
    }
    if (exponent < kMinExponent) {
        return Real48();
    }
    if (exponent > kMaxExponent) {
        throw MathError(messages::kOverflow);
    }
    return Real48(fromParts(negative, kept << kCutBits, exponent));
}

Real48 Real48::fromBytes(const Bytes& bytes) {
    if (bytes[0] == 0) {
        return Real48();
    }
    const std::uint32_t word =
        static_cast<std::uint32_t>(bytes[2]) | static_cast<std::uint32_t>(bytes[3]) << 8 |
        static_cast<std::uint32_t>(bytes[4]) << 16 | static_cast<std::uint32_t>(bytes[5]) << 24;
    const std::uint64_t fraction = bytes[1] | static_cast<std::uint64_t>(word & 0x7FFFFFFFu) << 8;
    const std::uint64_t significand = (std::uint64_t{1} << 39 | fraction) << kCutBits;
    return Real48(fromParts((word >> 31) != 0, significand, bytes[0] - kReal48Bias));
}

Real48::Bytes Real48::toBytes() const {
    Bytes bytes{};
    if (m_value == 0) {
        return bytes;
    }
    const ExtendedBits bits = bitsOf(m_value);
    const int exponent = (bits.signExponent & 0x7FFF) - kExtendedBias;
    const std::uint64_t fraction = (bits.significand >> kCutBits) & kFractionMask;
    const std::uint32_t word = static_cast<std::uint32_t>(fraction >> 8) |
                               ((bits.signExponent & 0x8000) != 0 ? 0x80000000u : 0u);
    bytes[0] = static_cast<std::uint8_t>(exponent + kReal48Bias);
    bytes[1] = static_cast<std::uint8_t>(fraction & 0xFF);
    for (int i = 0; i < 4; ++i) {
        bytes[2 + i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
    return bytes;
}

} // namespace tariff
