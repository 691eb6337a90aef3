#include "core/calc/tariff_params.h"

#include "core/calc/checked_math.h"
#include "core/calc/cost_model.h"
#include "core/calc/number_text.h"
#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace tariff {
namespace {

// Outgoing 0.09 dollars a minute; incoming 0.03 a unit at two units a
// minute, 10 % free: 100 minutes cost 10 + 4.5 + 2.7 = 17.2 dollars, 172.0
// rubles.
TariffParameters base() {
    TariffParameters p;
    p.exchangeRate = 10;
    p.monthlyFee = 10;
    p.incomingShare = 50;
    p.outgoing = {.billingUnitSeconds = 60,
                  .dayPrice = 0.1L,
                  .nightPrice = 0.05L,
                  .nightShare = 20,
                  .graceShare = 0};
    p.incoming = {.billingUnitSeconds = 30,
                  .dayPrice = 0.04L,
                  .nightPrice = 0.02L,
                  .nightShare = 50,
                  .graceShare = 10};
    return p;
}

// One input set by its field's name, and the two costs of 100 minutes the
// table then shows.
struct InputCase {
    const char* name;
    Extended value;
    const char* dollars;
    const char* rubles;
};

class EachInput : public testing::TestWithParam<InputCase> {};

TEST_P(EachInput, ReachesTheCostAsItsMeaningSays) {
    const InputCase& c = GetParam();
    const ParamField* field = findParamField(c.name);
    ASSERT_NE(field, nullptr);
    TariffParameters params = base();
    field->valueIn(params) = c.value;
    const Real48 dollars = monthlyCost(Real48::store(100), params);
    const Extended rubles = mul(dollars.value(), params.exchangeRate);
    EXPECT_EQ(patternText(dollars.value(), NumberPattern::required(1), '.'), c.dollars);
    EXPECT_EQ(patternText(rubles, NumberPattern::required(1), '.'), c.rubles);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EachInput,
    testing::Values(
        // The rate converts the dollar cost and changes nothing else.
        InputCase{"Curs", 30, "17.2", "516.0"}, InputCase{"Ab", 20, "27.2", "272.0"},
        // All talk outgoing: 100 minutes at 0.09.
        InputCase{"InTotal", 0, "19.0", "190.0"},
        // Four units a minute instead of two.
        InputCase{"InPoint", 15, "19.9", "199.0"},
        // 0.06 by day and 0.02 by night, half and half: 0.04 a unit.
        InputCase{"InDay", 0.06L, "18.1", "181.0"}, InputCase{"InNight", 0.1L, "20.8", "208.0"},
        // All of it at night: 0.02 a unit.
        InputCase{"InNightProc", 100, "16.3", "163.0"}, InputCase{"InFree", 100, "14.5", "145.0"},
        InputCase{"OutPoint", 30, "21.7", "217.0"},
        // 0.2 for 80 % of the talk and 0.05 for 20 %: 0.17 a unit.
        InputCase{"OutDay", 0.2L, "21.2", "212.0"}, InputCase{"OutNight", 0.55L, "22.2", "222.0"},
        InputCase{"OutNightProc", 0, "17.7", "177.0"}, InputCase{"OutFree", 100, "12.7", "127.0"}),
    CaseName());

// Writing one input through its field leaves every other one as it was.
TEST(ParamFields, EachHasAValueOfItsOwn) {
    for (const ParamField& written : paramFields()) {
        TariffParameters params;
        written.valueIn(params) = 1;
        for (const ParamField& read : paramFields())
            EXPECT_EQ(read.valueIn(std::as_const(params)), &read == &written ? 1 : 0)
                << written.name << " changed " << read.name;
    }
}

TEST(ParamFields, FindMatchesExactly) {
    EXPECT_EQ(findParamField("inday"), nullptr);
    EXPECT_EQ(findParamField("InDay_Value"), nullptr);
    EXPECT_EQ(findParamField(""), nullptr);
    EXPECT_EQ(findParamField("In"), nullptr);
}

// The captions the inputs stand under, in the calculator's group boxes and
// in the comparison window's editor alike.
struct GroupCase {
    const char* name;
    ParamGroup group;
    const char* caption;
    const char* firstField;
};

class ParamGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(ParamGroups, CaptionAndFirstField) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(paramGroupCaption(c.group), c.caption);
    const auto first = std::ranges::find(paramFields(), c.group, &ParamField::group);
    ASSERT_NE(first, paramFields().end());
    EXPECT_EQ(first->name, c.firstField);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParamGroups,
    testing::Values(GroupCase{"General", ParamGroup::General, "Общие", "Curs"},
                    GroupCase{"Incoming", ParamGroup::Incoming, "Входящая связь", "InTotal"},
                    GroupCase{"Outgoing", ParamGroup::Outgoing, "Исходящая связь", "OutPoint"}),
    CaseName());

} // namespace
} // namespace tariff
