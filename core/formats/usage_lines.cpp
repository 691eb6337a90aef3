#include "core/formats/usage_lines.h"

#include "core/formats/bill_usage_lines.h"

#include "core/calc/number_text.h"
#include "core/compare/ranges_text.h"
#include "core/results/cost_text.h"
#include "core/results/result_table.h"
#include "core/usage/log_shares.h"

#include <array>
#include <string_view>
#include <utility>

namespace tariff {

namespace {

// A word's three Russian forms: after 1 (21, 101…), after 2–4 (22…), after
// 5–20, 0 and the rest.
struct CountedWord {
    std::string_view one;
    std::string_view few;
    std::string_view many;

    std::string_view after(std::uint64_t count) const {
        const std::uint64_t tens = count % 100;
        const std::uint64_t units = count % 10;
        if (tens >= 11 && tens <= 14)
            return many;
        if (units == 1)
            return one;
        return units >= 2 && units <= 4 ? few : many;
    }
};

// The skip kinds as counted entries, in SkipKind order.
constexpr std::array<CountedWord, kSkipKindCount> kSkippedWords = {{
    {"пропущенный", "пропущенных", "пропущенных"},
    {"на голосовую почту", "на голосовую почту", "на голосовую почту"},
    {"отклонённый", "отклонённых", "отклонённых"},
    {"заблокированный", "заблокированных", "заблокированных"},
    {"прочий", "прочих", "прочих"},
    {"звонок приложения", "звонка приложений", "звонков приложений"},
    {"нулевой длительности", "нулевой длительности", "нулевой длительности"},
    {"повтор", "повтора", "повторов"},
    {"нечитаемая запись", "нечитаемые записи", "нечитаемых записей"},
    {"вне периода", "вне периода", "вне периода"},
}};

} // namespace

std::string monthsText(const UsageReport& report, char decimalSeparator) {
    return patternText(report.months, NumberPattern::required(2), decimalSeparator);
}

std::string zoneLine(const UsageReport& report) {
    return "Часовой пояс: " + report.zone;
}

std::string usagePeriodLine(const UsageReport& report, char decimalSeparator) {
    return "Период: " + dayText(report.period.first) + " — " + dayText(report.period.last) + ", " +
           integerText(report.period.days()) + " дн. (" + monthsText(report, decimalSeparator) +
           " мес.)";
}

std::string usageDirectionLine(const UsageReport& report, CallDirection direction,
                               char decimalSeparator) {
    const UsageSummary& s = report.summary;
    return std::string(direction == CallDirection::Incoming ? "Входящие" : "Исходящие") +
           ": звонков " + integerText(static_cast<long long>(s.callCount(direction))) + ", " +
           minutesPerMonthText(report, s.talk[direction], decimalSeparator) + " мин/мес.";
}

std::string logShareText(const PricedTariff& tariff, const TariffTerm& share) {
    return integerText(
        static_cast<long long>(share.valueIn(withLogShares(TariffParameters{}, tariff.shares))));
}

std::string incomingShareLine(const UsageReport& report) {
    return "Доля входящих: " +
           integerText(static_cast<long long>(incomingSharePercent(report.summary.talk))) + " %";
}

std::vector<std::string> usageSummaryLines(const UsageReport& report, char decimalSeparator) {
    std::vector<std::string> lines = {
        usagePeriodLine(report, decimalSeparator),
        usageDirectionLine(report, CallDirection::Incoming, decimalSeparator),
        usageDirectionLine(report, CallDirection::Outgoing, decimalSeparator),
        incomingShareLine(report), skippedLine(report.skipped)};
    if (std::optional<std::string> stopped = stoppedLine(report))
        lines.push_back(std::move(*stopped));
    if (report.sms)
        lines.push_back("SMS: отправлено " + std::to_string(report.sms->sent) + " (частей " +
                        std::to_string(report.sms->parts) + "), получено " +
                        std::to_string(report.sms->received) + ", MMS " +
                        std::to_string(report.sms->mms));
    if (report.dataMegabytesPerMonth)
        lines.push_back("Мобильный интернет: " + std::to_string(*report.dataMegabytesPerMonth) +
                        " МБ/мес.");
    for (std::string& line : billSummaryLines(report))
        lines.push_back(std::move(line));
    return lines;
}

std::string myMinutesHeading(const UsageReport& report, bool replay) {
    return integerText(static_cast<long long>(modelMinutes(report))) +
           (replay ? " по звонкам" : " модель");
}

std::string pricedCostText(const PricedTariff& tariff, bool replay, Currency currency,
                           char decimalSeparator) {
    if (tariff.error)
        return "";
    return costText(replay ? tariff.replay(currency) : tariff.model(currency), decimalSeparator);
}

std::string minutesPerMonthText(const UsageReport& report, std::uint64_t seconds,
                                char decimalSeparator) {
    return minutesText(minutesPerMonth(seconds, report.months), decimalSeparator);
}

std::optional<std::string> packageUseText(const UsageReport& report, const TariffTerm& term,
                                          char decimalSeparator) {
    if (term.name == "OutPackageMinutes")
        return minutesPerMonthText(report, report.summary.talk[CallDirection::Outgoing],
                                   decimalSeparator) +
               " мин/мес.";
    if (term.name == "PackageSms" && report.sms && report.months > 0)
        return minutesText(static_cast<Extended>(report.sms->parts) / report.months,
                           decimalSeparator) +
               " SMS/мес.";
    return std::nullopt;
}

std::string monthMinutesText(const MonthTalk& month, CallDirection direction,
                             char decimalSeparator) {
    return minutesText(static_cast<Extended>(month.talk[direction]) / 60, decimalSeparator);
}

std::string monthText(const MonthTalk& month) {
    return std::to_string(month.year) + "-" + (month.month < 10 ? "0" : "") +
           std::to_string(month.month);
}

std::string skippedLine(const SkipCounts& skipped) {
    std::string kinds;
    for (std::size_t k = 0; k < kSkipKindCount; ++k) {
        const std::uint64_t count = skipped.counts[k];
        if (count == 0)
            continue;
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(count) + " " +
                 std::string(kSkippedWords[k].after(count));
    }
    return "Пропущено: " + (kinds.empty() ? std::string("нет") : kinds);
}

std::optional<std::string> stoppedLine(const UsageReport& report) {
    if (!report.stoppedAt)
        return std::nullopt;
    return "Журнал прочитан не весь: чтение остановилось на строке " +
           std::to_string(*report.stoppedAt) + ", звонки после неё не учтены.";
}

std::string cheapestSentence(std::span<const PricedTariff> tariffs, Currency currency,
                             char decimalSeparator, const PricedTariff* calculatorTariff) {
    std::string text = "Для ваших звонков дешевле всего: ";
    const std::optional<std::size_t> cheapest = cheapestTariff(tariffs, currency);
    if (!cheapest)
        return text + "нет тарифа без ошибок.";
    const std::string unit = " " + ResultTable::heading(resultColumn(currency));
    const PricedTariff& best = tariffs[*cheapest];
    const Extended bestCost = best.replay(currency);
    auto amount = [&](Extended difference) {
        return costText(difference, decimalSeparator) + unit;
    };
    text += best.name + " — " + costText(bestCost, decimalSeparator) + unit;
    if (const auto next = nextCheapestTariff(tariffs, currency, *cheapest)) {
        const PricedTariff& second = tariffs[*next];
        text +=
            ", на " + amount(second.replay(currency) - bestCost) + " дешевле, чем " + second.name;
    }
    if (calculatorTariff != nullptr && !calculatorTariff->error) {
        const Extended held = calculatorTariff->replay(currency);
        if (held > bestCost)
            text += ", и на " + amount(held - bestCost) + " дешевле тарифа калькулятора";
        else if (held == bestCost)
            text += ", столько же, сколько тариф калькулятора";
        else
            text += "; тариф калькулятора на " + amount(bestCost - held) + " дешевле";
    }
    // A sentence that ends with the unit ends with its abbreviation's full stop.
    return text.ends_with('.') ? text : text + ".";
}

} // namespace tariff
