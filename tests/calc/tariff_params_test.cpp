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
    Extended TTariffParams::*general;
    Extended TDirectionTariff::*member; // with `general` null
    bool incoming;
};

using D = TDirectionTariff;
using P = TTariffParams;
constexpr ParamGroup kGeneral = ParamGroup::General;
constexpr ParamGroup kIn = ParamGroup::Incoming;
constexpr ParamGroup kOut = ParamGroup::Outgoing;

// In tab order, as the window lists them.
const FieldCase kExpected[] = {
    {"Curs", kGeneral, "Курс доллара", "руб.", 1, &P::Rate, nullptr, false},
    {"Ab", kGeneral, "Абонентская плата", "$", 1, &P::Fee, nullptr, false},
    {"InTotal", kIn, "Всего входящих звонков", "%", 0, &P::Total, nullptr, false},
    {"InPoint", kIn, "Единица тарификации (е.т.)", "сек.", 0, nullptr, &D::Point, true},
    {"InDay", kIn, "Дневной тариф (за е.т.)", "$", 4, nullptr, &D::Day, true},
    {"InNight", kIn, "Ночной тариф (за е.т.)", "$", 4, nullptr, &D::Night, true},
    {"InNightProc", kIn, "Ночных разговоров", "%", 0, nullptr, &D::NightProc, true},
    {"InFree", kIn, "Разговоров в пределах защитного интервала", "%", 0, nullptr, &D::Free, true},
    {"OutPoint", kOut, "Единица тарификации е.т.", "сек.", 0, nullptr, &D::Point, false},
    {"OutDay", kOut, "Дневной тариф (за е.т.)", "$", 4, nullptr, &D::Day, false},
    {"OutNight", kOut, "Ночной тариф (за е.т.)", "$", 4, nullptr, &D::Night, false},
    {"OutNightProc", kOut, "Ночных разговоров", "%", 0, nullptr, &D::NightProc, false},
    {"OutFree", kOut, "Разговоров в пределах защитного интервала", "%", 0, nullptr, &D::Free,
     false},
};

bool allZero(const TTariffParams& p) {
    for (const TDirectionTariff& d : {p.Incoming, p.Outgoing}) {
        if (d.Point != 0 || d.Day != 0 || d.Night != 0 || d.NightProc != 0 || d.Free != 0) {
            return false;
        }
    }
    return p.Rate == 0 && p.Fee == 0 && p.Total == 0;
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
    TTariffParams params;
    field.valueIn(params) = 7.5L;
    Extended& member = want.general != nullptr ? params.*want.general
                       : want.incoming         ? params.Incoming.*want.member
                                               : params.Outgoing.*want.member;
    EXPECT_EQ(member, 7.5L);
    member = 0;
    EXPECT_TRUE(allZero(params)) << "another member was written";
    const TTariffParams& readOnly = params;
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
