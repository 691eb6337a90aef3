#include "core/tariff/tariff_terms.h"

#include "core/calc/checked_math.h"
#include "core/calc/cost_model.h"
#include "core/calc/number_text.h"
#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include "core/tariff/named_tariff.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    const TariffTerm* field = findTerm(c.name);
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
TEST(InputTerms, EachHasAValueOfItsOwn) {
    for (const TariffTerm& written : inputTerms()) {
        TariffParameters params;
        written.valueIn(params) = 1;
        for (const TariffTerm& read : inputTerms())
            EXPECT_EQ(read.valueIn(std::as_const(params)), &read == &written ? 1 : 0)
                << written.name << " changed " << read.name;
    }
}

TEST(InputTerms, FindMatchesExactly) {
    EXPECT_EQ(findTerm("inday"), nullptr);
    EXPECT_EQ(findTerm("InDay_Value"), nullptr);
    EXPECT_EQ(findTerm(""), nullptr);
    EXPECT_EQ(findTerm("In"), nullptr);
}

// The captions the inputs stand under in the calculator's group boxes (and
// each direction's under «Звонки» in the comparison window's editor).
struct GroupCase {
    const char* name;
    TermGroup group;
    const char* caption;
    const char* firstField;
};

class TermGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(TermGroups, CaptionAndFirstField) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(termGroupCaption(c.group), c.caption);
    const auto first = std::ranges::find(inputTerms(), c.group, &TariffTerm::group);
    ASSERT_NE(first, inputTerms().end());
    EXPECT_EQ(first->name, c.firstField);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TermGroups,
    testing::Values(GroupCase{"General", TermGroup::General, "Общие", "Curs"},
                    GroupCase{"Incoming", TermGroup::Incoming, "Входящая связь", "InTotal"},
                    GroupCase{"Outgoing", TermGroup::Outgoing, "Исходящая связь", "OutPoint"}),
    CaseName());

// The comparison window's editor and the help: each group's caption, its
// key in the window's settings and its terms in their order, every term of
// the table in one of them.
struct EditorGroupCase {
    const char* name;
    EditorGroup group;
    const char* caption;
    const char* key;
    std::vector<std::string_view> terms;
};

class EditorGroups : public testing::TestWithParam<EditorGroupCase> {};

TEST_P(EditorGroups, HoldTheirTermsInOrder) {
    const EditorGroupCase& c = GetParam();
    EXPECT_EQ(editorGroupCaption(c.group), c.caption);
    EXPECT_EQ(editorGroupKey(c.group), c.key);
    std::vector<std::string_view> shown;
    for (const TariffTerm* term : editorTerms())
        if (term->editorGroup == c.group)
            shown.push_back(term->name);
    EXPECT_EQ(shown, c.terms);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditorGroups,
    testing::Values(EditorGroupCase{"General",
                                    EditorGroup::General,
                                    "Общие",
                                    "general",
                                    {"Curs", "Currency", "Ab", "DailyFee", "BillingDay"}},
                    EditorGroupCase{"Package",
                                    EditorGroup::Package,
                                    "Пакет",
                                    "package",
                                    {"OutPackageMinutes", "PackageSms", "PackageMegabytes"}},
                    EditorGroupCase{"Calls",
                                    EditorGroup::Calls,
                                    "Звонки",
                                    "calls",
                                    {"NightStart", "NightEnd", "InPoint", "InMinimumSeconds",
                                     "InDay", "InNight", "InGraceSeconds", "InTotal", "InNightProc",
                                     "InFree", "OutPoint", "OutMinimumSeconds", "OutDay",
                                     "OutNight", "OutGraceSeconds", "OutConnectionFee",
                                     "OutNightProc", "OutFree"}},
                    EditorGroupCase{"SmsAndData",
                                    EditorGroup::SmsAndData,
                                    "SMS и интернет",
                                    "smsAndData",
                                    {"SmsPrice", "DataStepMegabytes", "DataStepPrice"}},
                    EditorGroupCase{"FreeNumbers",
                                    EditorGroup::FreeNumbers,
                                    "Бесплатные номера",
                                    "freeNumbers",
                                    {"FreeNumbers"}}),
    CaseName());

TEST(EditorGroups, ShowEveryTermOnceGroupAfterGroup) {
    ASSERT_EQ(editorTerms().size(), tariffTerms().size());
    for (const TariffTerm& term : tariffTerms())
        EXPECT_EQ(std::ranges::count(editorTerms(), &term), 1) << term.name;
    for (std::size_t i = 1; i < editorTerms().size(); ++i)
        EXPECT_LE(editorTerms()[i - 1]->editorGroup, editorTerms()[i]->editorGroup);
    EXPECT_EQ(currencySign(kRub), "₽");
    EXPECT_EQ(currencySign(kUsd), "$");
}

std::vector<std::string_view> names(std::span<const TariffTerm> terms) {
    std::vector<std::string_view> result;
    for (const TariffTerm& term : terms)
        result.push_back(term.name);
    return result;
}

std::vector<std::string_view> names(std::span<const TariffTerm* const> terms) {
    std::vector<std::string_view> result;
    for (const TariffTerm* term : terms)
        result.push_back(term->name);
    return result;
}

// The comparison window's Tab order and a tariff file's order of keys: the
// calculator's inputs in its window's order, then the call terms. A new term
// comes after these.
TEST(TariffTerms, StartWithTheInputsThenTheCallTerms) {
    const std::vector<std::string_view> inputs{
        "Curs",   "Ab",       "InTotal", "InPoint",  "InDay",        "InNight", "InNightProc",
        "InFree", "OutPoint", "OutDay",  "OutNight", "OutNightProc", "OutFree"};
    const std::vector<std::string_view> callTerms{"NightStart", "NightEnd", "InGraceSeconds",
                                                  "OutGraceSeconds"};
    EXPECT_EQ(names(inputTerms()), inputs);
    const std::vector<std::string_view> others = names(otherTerms());
    ASSERT_GE(others.size(), callTerms.size());
    EXPECT_EQ(std::vector(others.begin(), others.begin() + static_cast<long>(callTerms.size())),
              callTerms);
    EXPECT_EQ(tariffTerms().size(), inputTerms().size() + otherTerms().size());
    for (const TariffTerm& term : tariffTerms())
        EXPECT_EQ(&tariffTerms()[termIndex(term)], &term) << term.name;
}

// The order the calculator's settings file has always been written in.
TEST(TariffTerms, InputsInTheSettingsFilesOrder) {
    EXPECT_EQ(names(storedInputTerms()),
              (std::vector<std::string_view>{"Ab", "Curs", "InDay", "InNight", "InPoint", "InTotal",
                                             "InNightProc", "InFree", "OutDay", "OutNight",
                                             "OutNightProc", "OutPoint", "OutFree"}));
}

// The usage report's share columns, left to right.
TEST(TariffTerms, SharesInTheUsageReportsOrder) {
    EXPECT_EQ(names(shareTerms()),
              (std::vector<std::string_view>{"InTotal", "InNightProc", "OutNightProc", "InFree",
                                             "OutFree"}));
    const TariffTerm& night = *shareTerms()[1];
    EXPECT_EQ(night.share.heading, "Ночь вх.%");
    EXPECT_EQ(night.share.csvName, "nightShareIncoming");
    EXPECT_EQ(night.share.jsonName, "nightShare.incoming");
}

TEST(TariffTerms, ATermNamedInTheCodeMustExist) {
    EXPECT_EQ(&tariffTerm("NightEnd"), findTerm("NightEnd"));
    EXPECT_THROW(tariffTerm("NightEndMinute"), std::out_of_range);
}

// Each call term reaches its own member of CallTerms and nothing else.
TEST(TariffTerms, CallTermsReachTheirMembers) {
    const struct {
        const char* name;
        Extended value;
        void (*setMember)(CallTerms&);
    } cases[] = {
        {"NightStart", 60, [](CallTerms& t) { t.nightStartMinute = 60; }},
        {"NightEnd", 0, [](CallTerms& t) { t.nightEndMinute = 0; }},
        {"InGraceSeconds", 5, [](CallTerms& t) { t.incomingGraceSeconds = 5; }},
        {"OutGraceSeconds", 86400, [](CallTerms& t) { t.outgoingGraceSeconds = 86400; }},
    };
    for (const auto& c : cases) {
        CallTerms expected;
        c.setMember(expected);
        const TariffTerm& term = tariffTerm(c.name);
        EXPECT_EQ(term.valueIn(CallTerms{}), term.defaultValue) << c.name;
        CallTerms terms;
        term.setIn(terms, c.value);
        EXPECT_EQ(terms, expected) << c.name;
        EXPECT_EQ(term.valueIn(terms), c.value) << c.name;
        NamedTariff tariff;
        term.setIn(tariff, c.value);
        EXPECT_EQ(tariff.terms, expected) << c.name;
        EXPECT_EQ(term.valueIn(tariff), c.value) << c.name;
    }
}

// The calculator's inputs live in TariffParameters only.
TEST(TariffTerms, AnInputIsNoCallTerm) {
    CallTerms terms;
    EXPECT_THROW(tariffTerm("Ab").valueIn(std::as_const(terms)), std::logic_error);
    EXPECT_THROW(tariffTerm("Ab").setIn(terms, 1), std::logic_error);
    EXPECT_EQ(terms, CallTerms{});
}

TEST(TariffTerms, InputsOfANamedTariffAreItsParameters) {
    NamedTariff tariff;
    tariffTerm("OutDay").setIn(tariff, 0.25L);
    EXPECT_EQ(tariff.params.outgoing.dayPrice, 0.25L);
    EXPECT_EQ(tariffTerm("OutDay").valueIn(tariff), 0.25L);
    EXPECT_EQ(tariff.terms, CallTerms{});
}

// Terms as a new row adds them, with no member of CallTerms: the table keeps
// what differs from their defaults, in its order.
TEST(HeldTerms, KeepOnlyWhatDiffersFromTheDefaults) {
    auto row = [](std::string_view name, Extended byDefault) {
        TariffTerm term;
        term.name = name;
        term.kind = TermKind::Whole;
        term.defaultValue = byDefault;
        term.largest = 999;
        return term;
    };
    const std::array<TariffTerm, 2> rows{row("PackageMinutes", 0), row("DataStep", 1)};
    const TariffTerm& minutes = rows[0];
    const TariffTerm& step = rows[1];
    CallTerms terms;
    EXPECT_EQ(minutes.valueIn(terms), 0);
    EXPECT_EQ(step.valueIn(terms), 1);

    step.setIn(terms, 5);
    minutes.setIn(terms, 300);
    EXPECT_EQ(minutes.valueIn(terms), 300);
    EXPECT_EQ(step.valueIn(terms), 5);
    EXPECT_NE(terms, CallTerms{});
    // Set in the other order, the same values are the same terms.
    CallTerms other;
    minutes.setIn(other, 300);
    step.setIn(other, 5);
    EXPECT_EQ(terms, other);

    // Back at their defaults, nothing is kept: as a tariff that never had them.
    step.setIn(terms, 1);
    minutes.setIn(terms, 0);
    EXPECT_EQ(terms, CallTerms{});
    EXPECT_EQ(terms.nightStartMinute, 22 * 60);
}

TEST(WholeNumbers, DigitsOnlyWithinTheirRange) {
    const struct {
        const char* text;
        std::uint32_t smallest;
        std::uint32_t largest;
        std::optional<std::uint32_t> number;
    } cases[] = {
        {"1", 1, 28, 1u},       {"28", 1, 28, 28u}, {"0", 1, 28, {}},
        {"29", 1, 28, {}},      {"01", 1, 28, 1u},  {"000001", 1, 28, 1u},
        {"0000001", 1, 28, {}}, {"+1", 1, 28, {}},  {"999999", 0, 999999, 999999u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeNumber(c.text, c.smallest, c.largest), c.number) << c.text;
}

} // namespace
} // namespace tariff
