#include "core/calc/real48.h"

#include "core/calc/error.h"

#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tariff {
namespace {

using Bytes = Real48::Bytes;
using Limits = std::numeric_limits<Extended>;

struct StoreCase {
    const char* name;
    Extended input;
    Extended expected;
};

class Real48Store : public testing::TestWithParam<StoreCase> {};

TEST_P(Real48Store, RoundsToFortyBits) {
    const StoreCase& c = GetParam();
    const Extended stored = Real48::store(c.input).value();
    EXPECT_EQ(stored, c.expected);
    EXPECT_EQ(std::signbit(stored), std::signbit(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Real48Store,
    testing::Values(StoreCase{"Ten", 10.0L, 10.0L}, StoreCase{"TwoToForty", 0x1p40L, 0x1p40L},
                    StoreCase{"FortyBitWholeNumber", 0x1p40L - 1, 0x1p40L - 1},
                    StoreCase{"FortyOneBitsHalfAway", 0x1p40L + 1, 0x1p40L + 2},
                    StoreCase{"ExactHalfAwayFromZero", 1 + 0x1p-40L, 1 + 0x1p-39L},
                    StoreCase{"ExactHalfNegative", -(1 + 0x1p-40L), -(1 + 0x1p-39L)},
                    StoreCase{"HalfAwayNotToEven", 1 + 0x1p-39L + 0x1p-40L, 1 + 0x1p-38L},
                    StoreCase{"JustBelowHalf", 1 + 0x1p-40L - 0x1p-63L, 1.0L},
                    StoreCase{"LowerBitsIgnored", 1 + 0x1p-41L + 0x1p-63L, 1.0L},
                    StoreCase{"CarryRaisesExponent", 2 - 0x1p-40L, 2.0L},
                    StoreCase{"SmallestKept", 0x1p-128L, 0x1p-128L},
                    StoreCase{"CarryIntoRange", 0x1p-128L * (1 - 0x1p-41L), 0x1p-128L},
                    StoreCase{"BelowRangeIsZero", 0x1p-129L, 0.0L},
                    StoreCase{"BelowRangeDropsSign", -0x1.8p-129L, 0.0L},
                    StoreCase{"MinusZeroIsPlusZero", -0.0L, 0.0L},
                    StoreCase{"DenormalIsZero", -Limits::denorm_min() * 12345, 0.0L},
                    StoreCase{"Largest", 0x1p127L - 0x1p87L, 0x1p127L - 0x1p87L},
                    // The first cut bit of 12.35 is 1, that of 12.45 is 0.
                    StoreCase{"TwelvePointThreeFive", 12.35L, 0xc.59999999ap+0L},
                    StoreCase{"TwelvePointFourFive", 12.45L, 0xc.733333333p+0L}),
    CaseName());

TEST(Real48, WholeNumbersUpToTwoToFortyAreExact) {
    std::mt19937_64 random(40);
    for (int i = 0; i < 10000; ++i) {
        const auto x = static_cast<Extended>(random() % ((std::uint64_t{1} << 40) + 1));
        ASSERT_EQ(Real48::store(x).value(), x) << static_cast<double>(x);
        ASSERT_EQ(Real48::store(-x).value(), -x) << static_cast<double>(x);
    }
}

class Real48Overflow : public testing::TestWithParam<Extended> {};

TEST_P(Real48Overflow, Throws) {
    try {
        Real48::store(GetParam());
        FAIL() << "no error";
    } catch (const MathError& e) {
        EXPECT_EQ(std::string(e.what()), messages::kOverflow);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Real48Overflow,
                         testing::Values(0x1p127L, -0x1p127L, 0x1p127L - 0x1p86L, Limits::max(),
                                         Limits::infinity(), -Limits::infinity(),
                                         Limits::quiet_NaN()));

// --- the six bytes -----------------------------------------------------------

struct BytesCase {
    const char* name;
    Extended value;
    Bytes bytes;
};

class Real48Bytes : public testing::TestWithParam<BytesCase> {};

TEST_P(Real48Bytes, MatchesLayout) {
    const BytesCase& c = GetParam();
    EXPECT_EQ(Real48::store(c.value).toBytes(), c.bytes);
    EXPECT_EQ(Real48::fromBytes(c.bytes).value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Real48Bytes,
    testing::Values(
        BytesCase{"Zero", 0.0L, {0, 0, 0, 0, 0, 0}}, BytesCase{"One", 1.0L, {0x81, 0, 0, 0, 0, 0}},
        BytesCase{"MinusOne", -1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        BytesCase{"Half", 0.5L, {0x80, 0, 0, 0, 0, 0}},
        BytesCase{"Ten", 10.0L, {0x84, 0, 0, 0, 0, 0x20}},
        BytesCase{"LowestFractionBit", 1 + 0x1p-39L, {0x81, 1, 0, 0, 0, 0}},
        BytesCase{"FractionBitEight", 1 + 0x1p-31L, {0x81, 0, 1, 0, 0, 0}},
        BytesCase{"TopFractionBit", -1.5L, {0x81, 0, 0, 0, 0, 0xC0}},
        BytesCase{"Smallest", 0x1p-128L, {1, 0, 0, 0, 0, 0}},
        BytesCase{"Largest", 0x1p127L - 0x1p87L, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        BytesCase{"MinusLargest", -(0x1p127L - 0x1p87L), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}),
    CaseName());

TEST(Real48, ZeroExponentByteReadsAsZero) {
    EXPECT_EQ(Real48::fromBytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A}).value(), 0.0L);
}

TEST(Real48, RandomBytesRoundTrip) {
    std::mt19937_64 random(6);
    for (int i = 0; i < 20000; ++i) {
        Bytes bytes;
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(random());
        }
        bytes[0] |= bytes[0] == 0 ? 1 : 0;
        const Real48 r = Real48::fromBytes(bytes);
        ASSERT_EQ(r.toBytes(), bytes);
        ASSERT_EQ(Real48::store(r.value()), r); // every Real48 is its own store
    }
}

// --- differential test against a reference computed from the input's bits ---

struct Outcome {
    bool overflow = false;
    Bytes bytes{};
};

// Integer formulation: add half a unit of the 40th bit to the whole
// significand, then cut; a carry shows as a wrap past 64 bits.
Outcome referenceStore(bool negative, int biasedExponent, std::uint64_t significand) {
    Outcome out;
    if (biasedExponent == 0x7FFF) {
        out.overflow = true;
        return out;
    }
    if (significand == 0) {
        return out;
    }
    int exponent = biasedExponent == 0 ? -16382 : biasedExponent - 16383;
    while ((significand >> 63) == 0) {
        significand <<= 1;
        --exponent;
    }
    const std::uint64_t sum = significand + (std::uint64_t{1} << 23);
    std::uint64_t kept = sum >> 24; // 40 bits, leading 1
    if (sum < significand) {        // wrapped: the sum is 2^64
        kept = std::uint64_t{1} << 39;
        ++exponent;
    }
    if (exponent < -128) {
        return out;
    }
    if (exponent >= 127) {
        out.overflow = true;
        return out;
    }
    out.bytes[0] = static_cast<std::uint8_t>(exponent + 129);
    out.bytes[1] = static_cast<std::uint8_t>(kept);
    for (int i = 0; i < 4; ++i) {
        out.bytes[2 + i] = static_cast<std::uint8_t>(kept >> (8 + 8 * i));
    }
    out.bytes[5] = static_cast<std::uint8_t>((out.bytes[5] & 0x7F) | (negative ? 0x80 : 0));
    return out;
}

Extended fromBits(bool negative, int biasedExponent, std::uint64_t significand) {
    unsigned char raw[sizeof(Extended)] = {};
    const auto top = static_cast<std::uint16_t>(biasedExponent | (negative ? 0x8000 : 0));
    std::memcpy(raw, &significand, 8);
    std::memcpy(raw + 8, &top, 2);
    Extended x;
    std::memcpy(&x, raw, sizeof x);
    return x;
}

enum class Kind { stored, zero, overflow };

// Stores the value with these bits and compares the outcome with the
// reference: the six bytes, a +0 for zero, the value by a second route
// (scaling the 40-bit significand), the error and its message.
testing::AssertionResult storesAsReference(bool negative, int biased, std::uint64_t significand,
                                           Kind* kind) {
    const Extended x = fromBits(negative, biased, significand);
    const Outcome expected = referenceStore(negative, biased, significand);
    if (expected.overflow) {
        *kind = Kind::overflow;
        try {
            Real48::store(x);
        } catch (const MathError& e) {
            if (std::string(e.what()) == messages::kOverflow)
                return testing::AssertionSuccess();
            return testing::AssertionFailure() << "message " << e.what();
        }
        return testing::AssertionFailure() << "no overflow";
    }
    const Real48 r = Real48::store(x);
    if (r.toBytes() != expected.bytes)
        return testing::AssertionFailure() << "bytes differ";
    if (expected.bytes[0] == 0) {
        *kind = Kind::zero;
        if (r.value() != 0.0L || std::signbit(r.value()))
            return testing::AssertionFailure() << "not +0";
        return testing::AssertionSuccess();
    }
    *kind = Kind::stored;
    std::uint64_t kept = expected.bytes[1];
    for (int b = 0; b < 4; ++b)
        kept |= std::uint64_t{expected.bytes[2 + b]} << (8 + 8 * b);
    // Bit 39 holds the sign there; the leading 1 takes its place.
    kept = (kept & ((std::uint64_t{1} << 39) - 1)) | std::uint64_t{1} << 39;
    const int exponent = expected.bytes[0] - 129;
    const Extended magnitude = std::ldexp(static_cast<Extended>(kept), exponent - 39);
    if (r.value() != (negative ? -magnitude : magnitude))
        return testing::AssertionFailure() << "value differs";
    // An unnormal (no leading bit) is NaN to the arithmetic: no distance.
    const bool arithmeticNumber = !std::isnan(x);
    if (arithmeticNumber && !(std::fabs(r.value() - x) <= std::ldexp(1.0L, exponent - 40)))
        return testing::AssertionFailure() << "more than half a unit away";
    return testing::AssertionSuccess();
}

struct KindCounts {
    long stored = 0;
    long zero = 0;
    long overflow = 0;
    void add(Kind kind) {
        ++(kind == Kind::stored ? stored : kind == Kind::zero ? zero : overflow);
    }
};

TEST(Real48, StoreAgreesWithBitReference) {
    std::mt19937_64 random(48);
    KindCounts counts;
    for (int i = 0; i < 200000; ++i) {
        const bool negative = (random() & 1) != 0;
        std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        switch (random() % 4) {
        case 0: // all kept bits set: a round-up carries out
            significand |= ~std::uint64_t{0} << 24;
            break;
        case 1: // exact half
            significand = (significand & (~std::uint64_t{0} << 24)) | (1u << 23);
            break;
        default:
            break;
        }
        int biased = 16383 - 135 + static_cast<int>(random() % 270);
        if (random() % 50 == 0) { // denormals and the far ends
            const int far[] = {0, 1, 0x7FFE, 0x7FFF};
            biased = far[random() % 4];
            if (biased == 0) {
                significand >>= 1 + random() % 63;
            }
        }
        Kind kind;
        ASSERT_TRUE(storesAsReference(negative, biased, significand, &kind)) << i;
        counts.add(kind);
    }
    // The random mix must reach every outcome often.
    EXPECT_GT(counts.stored, 100000);
    EXPECT_GT(counts.zero, 1000);
    EXPECT_GT(counts.overflow, 1000);
}

// --- store() by arithmetic against the reference, in bulk --------------------

constexpr std::uint64_t kLeading = std::uint64_t{1} << 63;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 23;          // the first cut bit
constexpr std::uint64_t kCutMask = (std::uint64_t{1} << 24) - 1; // the bits store drops

// Cut bits that decide every way the rounding can go, put under kept bits.
std::uint64_t withCut(std::uint64_t kept, int pattern, std::uint64_t noise) {
    kept &= ~kCutMask;
    switch (pattern) {
    case 0:
        return kept; // already 40 bits
    case 1:
        return kept | kHalf; // a tie: away from zero, whatever the last kept bit
    case 2:
        return kept | (kHalf - 1); // just below the tie
    case 3:
        return kept | kHalf | 1; // just above the tie
    case 4:
        return kept | 1; // the lowest bit alone
    case 5:
        return kept | kCutMask; // all cut bits
    case 6:
        return kept | (noise & (kHalf - 1)); // below the half, any way
    case 7:
        return kept | kHalf | (noise & (kHalf - 1)); // at or above the half, any way
    case 8:
        return kept | (noise & kCutMask & (noise >> 17)); // sparse cut bits
    default:
        return kept | kHalf >> 1; // the second cut bit alone: down
    }
}
constexpr int kCutPatterns = 10;

// Kept bits that end in 0, in 1, carry out when rounded up, come next to
// that, or are the smallest significand.
std::uint64_t keptBits(int pattern, std::uint64_t noise) {
    switch (pattern) {
    case 0:
        return kLeading | (noise & ~(kCutMask | std::uint64_t{1} << 24)); // even
    case 1:
        return kLeading | noise | std::uint64_t{1} << 24; // odd
    case 2:
        return ~std::uint64_t{0}; // all ones: the round-up carries out
    case 3:
        return kLeading; // the smallest of the binade
    default:
        return ~std::uint64_t{0} << 25; // all ones but the last
    }
}
constexpr int kKeptPatterns = 5;

// Every exponent from below the smallest Real48 to past the largest, each
// with every kind of kept and cut bits, both signs, many times over; then
// denormals, unnormals and the far ends of the extended range.
TEST(Real48, StoreAgreesWithBitReferenceOnEveryEdge) {
    std::mt19937_64 random(4840);
    KindCounts counts;
    auto check = [&](bool negative, int biased, std::uint64_t significand) {
        Kind kind;
        testing::AssertionResult result = storesAsReference(negative, biased, significand, &kind);
        counts.add(kind);
        return result;
    };
    std::vector<int> exponents;
    for (int e = -134; e <= 130; ++e)
        exponents.push_back(16383 + e);
    for (int biased : {1, 2, 100, 16383 - 1000, 16383 + 1000, 0x7FFD, 0x7FFE})
        exponents.push_back(biased);
    for (int biased : exponents)
        for (int keptPattern = 0; keptPattern < kKeptPatterns; ++keptPattern)
            for (int cutPattern = 0; cutPattern < kCutPatterns; ++cutPattern)
                for (int round = 0; round < 80; ++round) {
                    const std::uint64_t significand =
                        withCut(keptBits(keptPattern, random()), cutPattern, random());
                    const bool negative = (round & 1) != 0;
                    ASSERT_TRUE(check(negative, biased, significand))
                        << biased << " " << std::hex << significand;
                }
    for (int round = 0; round < 200000; ++round) {
        const bool negative = (random() & 1) != 0;
        // Denormals (exponent field 0) and pseudo-denormals (leading bit set).
        const std::uint64_t denormal = random() >> (random() % 64);
        ASSERT_TRUE(check(negative, 0, denormal)) << std::hex << denormal;
        // Unnormals: no leading bit.
        const std::uint64_t unnormal = (random() & ~kLeading) >> (random() % 64);
        const int biased = exponents[random() % exponents.size()];
        ASSERT_TRUE(check(negative, biased, unnormal)) << biased << " " << std::hex << unnormal;
        // NaN and infinity, and their forms without the leading bit.
        ASSERT_TRUE(check(negative, 0x7FFF, random() >> (random() % 64)));
    }
    // Zero of both signs.
    ASSERT_TRUE(check(false, 0, 0));
    ASSERT_TRUE(check(true, 0, 0));
    EXPECT_GT(counts.stored, 1000000);
    EXPECT_GT(counts.zero, 200000);
    EXPECT_GT(counts.overflow, 200000);
}

// Millions of values spread over the whole range a Real48 covers, with the
// cut bits drawn so that ties and near ties come often.
TEST(Real48, StoreAgreesWithBitReferenceOnMillionsOfRandomValues) {
    std::mt19937_64 random(4848);
    for (int i = 0; i < 4000000; ++i) {
        const bool negative = (random() & 1) != 0;
        const int biased = 16383 - 131 + static_cast<int>(random() % 260);
        std::uint64_t significand = random() | kLeading;
        if (random() % 2 == 0)
            significand = withCut(significand, static_cast<int>(random() % kCutPatterns), random());
        Kind kind;
        ASSERT_TRUE(storesAsReference(negative, biased, significand, &kind))
            << i << ": " << biased << " " << std::hex << significand;
    }
}

} // namespace
} // namespace tariff
