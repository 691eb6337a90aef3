#include "calc/tariff_params.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

struct FieldCase {
    const char* name;
    ParamGroup group;
    const char* label;
    const char* unitLabel;
    int decimals;
    Extended TariffParameters::*general;
    Extended DirectionTariff::*member; // with `general` null
    bool incoming;
};

using D = DirectionTariff;
using P = TariffParameters;
constexpr ParamGroup kGeneral = ParamGroup::General;
constexpr ParamGroup kIn = ParamGroup::Incoming;
constexpr ParamGroup kOut = ParamGroup::Outgoing;

// In tab order, as the window lists them.
const FieldCase kExpected[] = {
    {"Curs", kGeneral, "Курс доллара", "руб.", 1, &P::exchangeRate, nullptr, false},
    {"Ab", kGeneral, "Абонентская плата", "$", 1, &P::monthlyFee, nullptr, false},
    {"InTotal", kIn, "Всего входящих звонков", "%", 0, &P::incomingShare, nullptr, false},
    {"InPoint", kIn, "Единица тарификации (е.т.)", "сек.", 0, nullptr, &D::billingUnitSeconds, true},
    {"InDay", kIn, "Дневной тариф (за е.т.)", "$", 4, nullptr, &D::dayPrice, true},
    {"InNight", kIn, "Ночной тариф (за е.т.)", "$", 4, nullptr, &D::nightPrice, true},
    {"InNightProc", kIn, "Ночных разговоров", "%", 0, nullptr, &D::nightShare, true},
    {"InFree", kIn, "Разговоров в пределах защитного интервала", "%", 0, nullptr, &D::graceShare, true},
    {"OutPoint", kOut, "Единица тарификации е.т.", "сек.", 0, nullptr, &D::billingUnitSeconds, false},
    {"OutDay", kOut, "Дневной тариф (за е.т.)", "$", 4, nullptr, &D::dayPrice, false},
    {"OutNight", kOut, "Ночной тариф (за е.т.)", "$", 4, nullptr, &D::nightPrice, false},
    {"OutNightProc", kOut, "Ночных разговоров", "%", 0, nullptr, &D::nightShare, false},
    {"OutFree", kOut, "Разговоров в пределах защитного интервала", "%", 0, nullptr, &D::graceShare,
     false},
};

bool allZero(const TariffParameters& p) {
    for (const DirectionTariff& d : {p.incoming, p.outgoing}) {
        if (d.billingUnitSeconds != 0 || d.dayPrice != 0 || d.nightPrice != 0 || d.nightShare != 0 || d.graceShare != 0) {
            return false;
        }
    }
    return p.exchangeRate == 0 && p.monthlyFee == 0 && p.incomingShare == 0;
}

class ParamFieldTable : public testing::TestWithParam<int> {};

TEST_P(ParamFieldTable, MatchesTheWindowsField) {
    const FieldCase& want = kExpected[GetParam()];
    const ParamField& field = paramFields()[static_cast<std::size_t>(GetParam())];
    EXPECT_EQ(field.name, want.name);
    EXPECT_EQ(field.group, want.group);
    EXPECT_EQ(field.label, want.label);
    EXPECT_EQ(field.unitLabel, want.unitLabel);
    EXPECT_EQ(field.decimals, want.decimals);
    EXPECT_EQ(field.displayFormat, NumberPattern::required(want.decimals));
    EXPECT_EQ(findParamField(want.name), &field);

    // valueIn reaches exactly the member the field stands for.
    TariffParameters params;
    field.valueIn(params) = 7.5L;
    Extended& member = want.general != nullptr ? params.*want.general
                       : want.incoming         ? params.incoming.*want.member
                                               : params.outgoing.*want.member;
    EXPECT_EQ(member, 7.5L);
    member = 0;
    EXPECT_TRUE(allZero(params)) << "another member was written";
    const TariffParameters& readOnly = params;
    member = -2.25L;
    EXPECT_EQ(field.valueIn(readOnly), -2.25L);
}

INSTANTIATE_TEST_SUITE_P(Table, ParamFieldTable, testing::Range(0, 13),
                         [](const auto& info) { return std::string(kExpected[info.param].name); });

TEST(ParamFields, FindMatchesExactly) {
    EXPECT_EQ(findParamField("inday"), nullptr);
    EXPECT_EQ(findParamField("InDay_Value"), nullptr);
    EXPECT_EQ(findParamField(""), nullptr);
    EXPECT_EQ(findParamField("In"), nullptr);
}

} // namespace
} // namespace tariff
