#include "core/formats/usage_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tariff {
namespace {

SkipCounts counts(std::vector<std::pair<SkipKind, std::uint64_t>> kinds) {
    SkipCounts skipped;
    for (const auto& [kind, count] : kinds)
        skipped.counts[static_cast<std::size_t>(kind)] = count;
    return skipped;
}

// Only the kinds that occur, in their order, each word in the form its count
// asks for: 1, 21, 101 one; 2–4, 22 few; 5–20, 11–14, 111 many.
TEST(SkippedLine, NamesTheKindsThatOccurInTheFormTheirCountAsks) {
    const std::vector<std::pair<SkipCounts, std::string>> cases = {
        {counts({}), "Пропущено: нет"},
        {counts({{SkipKind::Missed, 40}, {SkipKind::Rejected, 3}, {SkipKind::ZeroLength, 25}}),
         "Пропущено: 40 пропущенных, 3 отклонённых, 25 нулевой длительности"},
        {counts({{SkipKind::Missed, 1}, {SkipKind::Rejected, 21}, {SkipKind::Blocked, 101}}),
         "Пропущено: 1 пропущенный, 21 отклонённый, 101 заблокированный"},
        {counts({{SkipKind::Missed, 2}, {SkipKind::Duplicate, 22}, {SkipKind::Unreadable, 4}}),
         "Пропущено: 2 пропущенных, 22 повтора, 4 нечитаемые записи"},
        {counts({{SkipKind::Duplicate, 5}, {SkipKind::Unreadable, 11}, {SkipKind::Other, 12}}),
         "Пропущено: 12 прочих, 5 повторов, 11 нечитаемых записей"},
        {counts({{SkipKind::Duplicate, 111}, {SkipKind::Unreadable, 1}}),
         "Пропущено: 111 повторов, 1 нечитаемая запись"},
        {counts(
             {{SkipKind::Duplicate, 14}, {SkipKind::Voicemail, 1}, {SkipKind::OutsidePeriod, 2}}),
         "Пропущено: 1 на голосовую почту, 14 повторов, 2 вне периода"},
        {counts({{SkipKind::Apps, 1}}), "Пропущено: 1 звонок приложения"},
        {counts({{SkipKind::ZeroLength, 2}, {SkipKind::Apps, 3}, {SkipKind::Other, 1}}),
         "Пропущено: 1 прочий, 3 звонка приложений, 2 нулевой длительности"},
        {counts({{SkipKind::Apps, 12}, {SkipKind::Missed, 5}}),
         "Пропущено: 5 пропущенных, 12 звонков приложений"},
    };
    for (const auto& [skipped, sentence] : cases)
        EXPECT_EQ(skippedLine(skipped), sentence);
}

// Beside the package's minutes the outgoing talk per month, beside its SMS
// the parts sent per month once SMS were given; nothing beside any other
// term. 6 000 outgoing seconds in 2 months: 50 minutes a month; 25 parts
// in 2 months: 12,5.
TEST(PackageUseText, GivesWhatTheLogHasOfThePackage) {
    UsageReport report;
    report.months = 2;
    report.summary.talk[CallDirection::Outgoing] = 6000;
    report.summary.talk[CallDirection::Incoming] = 99999;
    const TariffTerm& minutes = tariffTerm("OutPackageMinutes");
    const TariffTerm& sms = tariffTerm("PackageSms");
    EXPECT_EQ(packageUseText(report, minutes, ','), "50,0 мин/мес.");
    EXPECT_EQ(packageUseText(report, sms, ','), std::nullopt);
    EXPECT_EQ(packageUseText(report, tariffTerm("PackageMegabytes"), ','), std::nullopt);
    EXPECT_EQ(packageUseText(report, tariffTerm("OutDay"), ','), std::nullopt);
    report.sms = SmsCounts{.sent = 20, .parts = 25, .received = 7, .mms = 1};
    EXPECT_EQ(packageUseText(report, sms, '.'), "12.5 SMS/мес.");
    report.summary.talk[CallDirection::Outgoing] = 100;
    EXPECT_EQ(packageUseText(report, minutes, '.'), "0.8 мин/мес."); // 0,83
}

PricedTariff priced(std::string name, Extended dollars, Extended rubles) {
    PricedTariff tariff;
    tariff.name = std::move(name);
    tariff.replayDollars = Real48::store(dollars);
    tariff.replayRubles = rubles;
    return tariff;
}

PricedTariff failed(std::string name) {
    PricedTariff tariff = priced(std::move(name), 0, 0);
    tariff.error = "Floating point division by zero";
    return tariff;
}

// The cheapest by the replay, the saving against the next cheapest (not the
// next in order) and against the calculator's tariff, whichever way that
// goes; a failed tariff takes no part.
TEST(CheapestSentence, NamesTheSavingAgainstTheNextAndTheCalculatorsTariff) {
    const std::string intro = "Для ваших звонков дешевле всего: ";
    const std::vector<PricedTariff> three = {priced("Минутный", 21.75L, 1957.5L),
                                             priced("Секундный", 20.5L, 1845),
                                             priced("Ночной", 30, 2700)};
    const PricedTariff dearer = priced("tariff", 25, 2250);
    const PricedTariff same = priced("tariff", 20.5L, 1845);
    const PricedTariff cheaper = priced("tariff", 19, 1710);
    const PricedTariff broken = failed("tariff");
    struct Case {
        std::vector<PricedTariff> tariffs;
        Currency currency;
        char separator;
        const PricedTariff* calculator;
        std::string sentence;
    };
    const std::vector<Case> cases = {
        {three, Currency::usd, ',', nullptr,
         "Секундный — 20,5 USD/мес., на 1,3 USD/мес. дешевле, чем Минутный."},
        {three, Currency::rub, '.', nullptr,
         "Секундный — 1845.0 руб./мес., на 112.5 руб./мес. дешевле, чем Минутный."},
        {three, Currency::usd, ',', &dearer,
         "Секундный — 20,5 USD/мес., на 1,3 USD/мес. дешевле, чем Минутный, и на 4,5 USD/мес. "
         "дешевле тарифа калькулятора."},
        {three, Currency::usd, ',', &same,
         "Секундный — 20,5 USD/мес., на 1,3 USD/мес. дешевле, чем Минутный, столько же, сколько "
         "тариф калькулятора."},
        {three, Currency::usd, ',', &cheaper,
         "Секундный — 20,5 USD/мес., на 1,3 USD/мес. дешевле, чем Минутный; тариф калькулятора на "
         "1,5 USD/мес. дешевле."},
        {three, Currency::usd, ',', &broken,
         "Секундный — 20,5 USD/мес., на 1,3 USD/мес. дешевле, чем Минутный."},
        {{failed("Минутный"), priced("Секундный", 20.5L, 1845)},
         Currency::usd,
         ',',
         &dearer,
         "Секундный — 20,5 USD/мес., и на 4,5 USD/мес. дешевле тарифа калькулятора."},
        {{failed("Минутный")}, Currency::usd, ',', &dearer, "нет тарифа без ошибок."},
        // The unit's own full stop ends the sentence.
        {{priced("Поминутный", 5, 450)}, Currency::usd, '.', nullptr, "Поминутный — 5.0 USD/мес."},
        {{priced("Поминутный", 5, 450)},
         Currency::rub,
         ',',
         &broken,
         "Поминутный — 450,0 руб./мес."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cheapestSentence(c.tariffs, c.currency, c.separator, c.calculator),
                  intro + c.sentence);
}

} // namespace
} // namespace tariff
