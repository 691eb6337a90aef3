#include "calc/prepared_tariff.h"

#include "calc/cost_model.h"
#include "calc/error.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <string>

namespace tariff {
namespace {

// A result's bytes and sign, or the error text: what the table shows.
std::string outcomeOf(auto compute) {
    try {
        const Real48 r = compute();
        const auto bytes = r.toBytes();
        return std::string(bytes.begin(), bytes.end()) + (std::signbit(r.value()) ? "-" : "+");
    } catch (const MathError& e) {
        return "error: " + e.message();
    }
}

constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// Values that reach every fault and every edge of the steps: zero units,
// shares that make a factor zero or negative, prices at the ends of the
// six-byte range, extended overflow, denormals, NaN and infinities.
constexpr std::array kValues{
    0.0L,    -0.0L,   1.0L,     -1.0L,    0.01L,     0.1L,      0.05L,      30.0L,
    50.0L,   60.0L,   100.0L,   150.0L,   -100.0L,   1e-40L,    1e-4940L,   1e37L,
    1e38L,   1e39L,   -1e39L,   1e2466L,  1e4932L,   -1e4932L,  kMax,       kInf,
    -kInf,   std::numeric_limits<Extended>::quiet_NaN(),      0x1p-128L,  0x1p127L,
    0x1.ffffffffffp126L,        0.3333333333333333333L};

Extended pick(std::mt19937_64& random) {
    // Mostly ordinary values, so that faults arise late in the steps too.
    std::uniform_int_distribution<std::size_t> any(0, kValues.size() - 1);
    std::uniform_int_distribution<std::size_t> ordinary(0, 13);
    return random() % 3 == 0 ? kValues[any(random)] : kValues[ordinary(random)];
}

DirectionTariff pickDirection(std::mt19937_64& random) {
    DirectionTariff t;
    for (Extended* field : {&t.billingUnitSeconds, &t.dayPrice, &t.nightPrice, &t.nightShare, &t.graceShare}) {
        *field = pick(random);
    }
    return t;
}

TEST(PreparedTariff, GivesWhatCalcAllGivesResultsAndErrorsAlike) {
    std::mt19937_64 random(20261215);
    constexpr std::array kMinutes{0.0L, 10.0L, 370.0L, 1000.0L, 1e30L, 0x1p126L};
    for (int i = 0; i < 200'000; ++i) {
        TariffParameters params;
        params.exchangeRate = pick(random);
        params.monthlyFee = pick(random);
        params.incomingShare = pick(random);
        params.incoming = pickDirection(random);
        params.outgoing = pickDirection(random);
        const PreparedTariff prepared(params);
        for (Extended m : kMinutes) {
            const Real48 minutes = Real48::store(m);
            ASSERT_EQ(outcomeOf([&] { return prepared.total(minutes); }),
                      outcomeOf([&] { return monthlyCost(minutes, params); }))
                << "case " << i << " minutes " << static_cast<double>(m);
        }
    }
}

// Outgoing is priced first: its fault is the one reported, also when the
// incoming one was met while preparing.
TEST(PreparedTariff, KeepsTheOrderOfFaults) {
    TariffParameters p;
    p.incomingShare = 50;
    p.outgoing = {60, 1e37L, 0, 0, 0};
    p.incoming = {0, 1, 1, 0, 0};
    const PreparedTariff prepared(p);
    EXPECT_EQ(outcomeOf([&] { return prepared.total(Real48::store(10)); }),
              "error: " + std::string(messages::kZeroDivide));
    EXPECT_EQ(outcomeOf([&] { return prepared.total(Real48::store(1000)); }),
              "error: " + std::string(messages::kOverflow));
}

} // namespace
} // namespace tariff
