#include "core/calc/checked_math.h"

#include "core/calc/error.h"

#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tariff {
namespace {

using Limits = std::numeric_limits<Extended>;
using Operation = Extended (*)(Extended, Extended);

constexpr Extended kInf = Limits::infinity();
constexpr Extended kMax = Limits::max();

struct FaultCase {
    const char* name;
    Operation op;
    Extended a;
    Extended b;
    const char* message;
};

class CheckedMathFault : public testing::TestWithParam<FaultCase> {};

TEST_P(CheckedMathFault, ThrowsWithMessage) {
    const FaultCase& c = GetParam();
    try {
        c.op(c.a, c.b);
        FAIL() << "no error";
    } catch (const MathError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckedMathFault,
    testing::Values(FaultCase{"ZeroByZero", div, 0.0L, 0.0L, messages::kInvalidOp},
                    FaultCase{"InfByInf", div, kInf, -kInf, messages::kInvalidOp},
                    FaultCase{"InfMinusInf", sub, kInf, kInf, messages::kInvalidOp},
                    FaultCase{"InfPlusMinusInf", add, -kInf, kInf, messages::kInvalidOp},
                    FaultCase{"ZeroTimesInf", mul, 0.0L, kInf, messages::kInvalidOp},
                    FaultCase{"OneByZero", div, 1.0L, 0.0L, messages::kZeroDivide},
                    FaultCase{"NegativeByMinusZero", div, -5.0L, -0.0L, messages::kZeroDivide},
                    FaultCase{"TinyByZero", div, Limits::denorm_min(), 0.0L, messages::kZeroDivide},
                    FaultCase{"AddPastMax", add, kMax, kMax, messages::kOverflow},
                    FaultCase{"SubPastMax", sub, -kMax, kMax, messages::kOverflow},
                    FaultCase{"MulPastMax", mul, kMax, -2.0L, messages::kOverflow},
                    FaultCase{"DivPastMax", div, kMax, 0.5L, messages::kOverflow}),
    CaseName());

struct ResultCase {
    const char* name;
    Operation op;
    Extended a;
    Extended b;
    Extended expected;
};

class CheckedMathResult : public testing::TestWithParam<ResultCase> {};

TEST_P(CheckedMathResult, GivesRoundedResult) {
    const ResultCase& c = GetParam();
    const Extended result = c.op(c.a, c.b);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(std::signbit(result), std::signbit(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckedMathResult,
    testing::Values(
        // 64 significant bits, ties to even: the precision is not double's.
        ResultCase{"HalfUlpTiesToEven", add, 1.0L, 0x1p-64L, 1.0L},
        ResultCase{"AboveHalfUlpRoundsUp", add, 1.0L, 0x1.8p-64L, 1.0L + 0x1p-63L},
        ResultCase{"LastBitKept", sub, 1.0L + 0x1p-63L, 1.0L, 0x1p-63L},
        ResultCase{"UnderflowToDenormal", mul, Limits::min(), 0.5L, Limits::min() / 2},
        ResultCase{"UnderflowToZero", mul, Limits::denorm_min(), 0.25L, 0.0L},
        ResultCase{"UnderflowByDivision", div, -Limits::denorm_min(), 4.0L, -0.0L},
        ResultCase{"DenormalOperand", add, Limits::denorm_min(), Limits::denorm_min(),
                   2 * Limits::denorm_min()},
        ResultCase{"InfiniteOperandStaysInfinite", add, kInf, 1.0L, kInf},
        ResultCase{"InfiniteByZero", div, -kInf, 0.0L, -kInf},
        ResultCase{"ReachesMaxExactly", add, kMax / 2, kMax / 2, kMax}),
    CaseName());

TEST(CheckedMath, NaNOperandPassesThrough) {
    EXPECT_TRUE(std::isnan(add(Limits::quiet_NaN(), 1.0L)));
    EXPECT_TRUE(std::isnan(div(Limits::quiet_NaN(), 0.0L)));
}

} // namespace
} // namespace tariff
