#include "core/compare/tariff_problem.h"

#include "core/calc/error.h"
#include "core/compare/tariff_comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

// 30 rubles a dollar, 5 dollars a month, half the talk incoming, units of a
// minute at 2 and 5 cents.
TariffParameters priced(Extended inUnit, Extended outUnit) {
    TariffParameters params;
    params.exchangeRate = 30;
    params.monthlyFee = 5;
    params.incomingShare = 50;
    params.incoming.billingUnitSeconds = inUnit;
    params.incoming.dayPrice = 0.02L;
    params.outgoing.billingUnitSeconds = outUnit;
    params.outgoing.dayPrice = 0.05L;
    return params;
}

TEST(TariffProblem, ABillingUnitOfZeroIsNamedWithItsFields) {
    using Fields = std::vector<std::string_view>;
    const struct {
        const char* name;
        Extended inUnit;
        Extended outUnit;
        const char* error;
        bool known;
        Fields fields;
    } cases[] = {
        {"outgoing", 60, 0, messages::kZeroDivide, true, {"OutPoint"}},
        {"incoming", 0, 60, messages::kZeroDivide, true, {"InPoint"}},
        {"both, in the window's order", 0, 0, messages::kZeroDivide, true, {"InPoint", "OutPoint"}},
        {"another division by zero", 60, 60, messages::kZeroDivide, false, {}},
        {"a unit of 0 behind another error", 60, 0, messages::kOverflow, false, {}},
        {"no error", 60, 1, "", false, {}},
    };
    for (const auto& c : cases) {
        const std::optional<TariffProblem> problem =
            knownProblem(priced(c.inUnit, c.outUnit), c.error);
        ASSERT_EQ(problem.has_value(), c.known) << c.name;
        if (!problem)
            continue;
        EXPECT_EQ(problem->text, "Единица тарификации не может быть 0 с") << c.name;
        EXPECT_EQ(problem->fields, c.fields) << c.name;
    }
}

// The message the calculation really gives for a unit of 0 is the one known.
TEST(TariffProblem, TheCalculationOfAUnitOfZeroGivesTheKnownMessage) {
    for (const TariffParameters& params : {priced(60, 0), priced(0, 60)}) {
        const NamedTariff tariff{"Ноль", params};
        const TariffComparison comparison({&tariff, 1});
        const std::optional<std::string>& error = comparison.tariffs()[0].error();
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(knownProblem(params, *error).has_value()) << *error;
    }
}

} // namespace
} // namespace tariff
