// Tariffs without plan terms, whatever usage profile is given, come out of
// every output of the comparison as they did when a cost was one straight
// line: the levels by the calculator's cost model, the cheapest ranges and
// the break-even times by the envelope of straight lines kept here as the
// reference, digit for digit through text, CSV, JSON and the chart model.
#include "core/calc/cost_model.h"
#include "core/calc/error.h"
#include "core/chart/cost_chart_model.h"
#include "core/compare/ranges_text.h"
#include "core/formats/comparison_formats.h"
#include "core/results/cost_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tariff {
namespace {

using Json = nlohmann::json;

// --- The reference: the lower envelope and the meeting point of straight lines ---

struct Range {
    Extended from = 0;
    std::optional<Extended> to;
    std::size_t tariff = 0;
};

Extended crossing(const CostLine& a, const CostLine& b) {
    return (b.fee - a.fee) / (a.perMinute - b.perMinute);
}

std::vector<Range> referenceRanges(const std::vector<CostLine>& lines,
                                   const std::vector<bool>& taking) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (taking[i] && std::isfinite(lines[i].fee) && std::isfinite(lines[i].perMinute))
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (lines[a].perMinute != lines[b].perMinute)
            return lines[a].perMinute > lines[b].perMinute;
        if (lines[a].fee != lines[b].fee)
            return lines[a].fee < lines[b].fee;
        return a < b;
    });
    order.erase(std::unique(order.begin(), order.end(),
                            [&](std::size_t a, std::size_t b) {
                                return lines[a].perMinute == lines[b].perMinute;
                            }),
                order.end());
    std::vector<std::size_t> hull;
    std::vector<Extended> starts;
    for (std::size_t line : order) {
        while (hull.size() >= 2 && crossing(lines[hull.back()], lines[line]) <= starts.back()) {
            hull.pop_back();
            starts.pop_back();
        }
        starts.push_back(hull.empty() ? 0 : crossing(lines[hull.back()], lines[line]));
        hull.push_back(line);
    }
    std::size_t first = 0;
    while (first + 1 < hull.size() && starts[first + 1] <= 0)
        ++first;
    std::vector<Range> ranges;
    for (std::size_t k = first; k < hull.size(); ++k) {
        Range range{k == first ? 0 : starts[k], std::nullopt, hull[k]};
        if (k + 1 < hull.size())
            range.to = starts[k + 1];
        ranges.push_back(range);
    }
    return ranges;
}

std::optional<Extended> referenceBreakEven(const CostLine& a, const CostLine& b) {
    const Extended slopes = a.perMinute - b.perMinute;
    if (slopes == 0)
        return std::nullopt;
    const Extended minutes = (b.fee - a.fee) / slopes;
    if (!std::isfinite(minutes) || minutes < 0)
        return std::nullopt;
    return minutes + 0;
}

// --- Tariffs as the fields hold them ---

Extended decimal(int steps, int decimals) {
    return static_cast<Extended>(steps) / std::pow(10.0L, decimals);
}

TariffParameters fieldValues() {
    TariffParameters p;
    p.exchangeRate = decimal(*rc::gen::inRange(200, 401), 1);
    p.monthlyFee = decimal(*rc::gen::inRange(0, 501), 1);
    p.incomingShare = *rc::gen::inRange(0, 101);
    for (DirectionTariff* d : {&p.incoming, &p.outgoing}) {
        d->billingUnitSeconds = *rc::gen::inRange(0, 121); // 0 fails: no part
        d->dayPrice = decimal(*rc::gen::inRange(0, 5001), 4);
        d->nightPrice = decimal(*rc::gen::inRange(0, 5001), 4);
        d->nightShare = *rc::gen::inRange(0, 101);
        d->graceShare = *rc::gen::inRange(0, 101);
    }
    return p;
}

// Some repeat an earlier tariff or its prices with another fee, so ties and
// parallel lines come up.
std::vector<NamedTariff> plainTariffs() {
    const int count = *rc::gen::inRange(1, 9);
    std::vector<NamedTariff> tariffs;
    for (int i = 0; i < count; ++i) {
        NamedTariff tariff{"T" + std::to_string(i), fieldValues()};
        if (i > 0 && *rc::gen::inRange(0, 4) == 0) {
            tariff.params = tariffs[*rc::gen::inRange<std::size_t>(0, tariffs.size())].params;
            if (*rc::gen::arbitrary<bool>())
                tariff.params.monthlyFee = decimal(*rc::gen::inRange(0, 501), 1);
        }
        tariffs.push_back(tariff);
    }
    return tariffs;
}

// The cost the calculator's table has, in the currency.
std::optional<Extended> tableCost(const TariffParameters& p, int minutes, Currency currency) {
    try {
        const Real48 dollars = monthlyCost(Real48::store(minutes), p);
        return currency == Currency::usd ? dollars.value() : rubleCost(dollars, p.exchangeRate);
    } catch (const MathError&) {
        return std::nullopt;
    }
}

std::string written(void (*write)(const TariffComparison&, Currency, char, const OutputSink&),
                    const TariffComparison& comparison, Currency currency) {
    std::string out;
    write(comparison, currency, '.', [&out](std::string_view piece) { out += piece; });
    return out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

double jsonMinutes(Extended minutes) {
    return std::strtod(minutesText(minutes, '.').c_str(), nullptr);
}

RC_GTEST_PROP(PlainTariffs, EveryOutputIsAsWhenACostWasOneStraightLine, ()) {
    const std::vector<NamedTariff> tariffs = plainTariffs();
    const UsageProfile profile{*rc::gen::inRange<std::uint64_t>(0, 1000),
                               *rc::gen::inRange<std::uint64_t>(0, 100000)};
    const TariffComparison comparison(tariffs, profile);
    const auto& compared = comparison.tariffs();
    for (const Currency currency : {Currency::usd, Currency::rub}) {
        std::vector<CostLine> lines;
        std::vector<bool> taking;
        for (const NamedTariff& tariff : tariffs) {
            const CostLine dollars = costLine(tariff.params);
            lines.push_back(currency == Currency::usd
                                ? dollars
                                : rubleLine(dollars, tariff.params.exchangeRate));
        }
        for (const ComparedTariff& tariff : compared)
            taking.push_back(tariff.takesPart());
        const std::vector<Range> ranges = referenceRanges(lines, taking);

        // The levels, as the calculator's table has them, after the records
        // that name a profile that is not zero.
        const std::string csv = written(writeComparisonCsv, comparison, currency);
        const std::vector<std::string> records = linesOf(csv);
        const std::size_t named = profile.smsParts != 0 || profile.megabytes != 0 ? 2 : 0;
        RC_ASSERT(records.size() == comparison.levels().size() + 1 + named);
        if (named != 0) {
            RC_ASSERT(records[1].rfind("smsPartsPerMonth," + std::to_string(profile.smsParts) + ",",
                                       0) == 0);
            RC_ASSERT(records[2].rfind(
                          "megabytesPerMonth," + std::to_string(profile.megabytes) + ",", 0) == 0);
        }
        for (std::size_t level = 0; level < comparison.levels().size(); ++level) {
            std::string expected = std::to_string(comparison.levels()[level]);
            for (std::size_t t = 0; t < tariffs.size(); ++t) {
                const auto cost =
                    tableCost(tariffs[t].params, comparison.levels()[level], currency);
                const bool shown = static_cast<int>(level) < compared[t].rowsDone(currency);
                RC_ASSERT(!shown || cost.has_value());
                if (!compared[t].error())
                    RC_ASSERT(shown);
                expected += "," + (shown ? costText(*cost, '.') : std::string());
            }
            RC_ASSERT(records[level + 1 + named].rfind(expected + ",", 0) == 0);
        }

        // The cheapest ranges and the break-even times.
        const Json json = Json::parse(written(writeComparisonJson, comparison, currency));
        RC_ASSERT(json["ranges"].size() == ranges.size());
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            const CheapestRange& range = comparison.ranges(currency)[k];
            RC_ASSERT(range.from == ranges[k].from);
            RC_ASSERT(range.to == ranges[k].to);
            RC_ASSERT(range.tariff == ranges[k].tariff);
            RC_ASSERT(json["ranges"][k]["from"].get<double>() == jsonMinutes(ranges[k].from));
        }
        std::vector<std::string> names;
        for (const NamedTariff& tariff : tariffs)
            names.push_back(tariff.name);
        std::vector<std::string> expectedLines;
        std::size_t entry = 0;
        for (std::size_t a = 0; a < tariffs.size(); ++a) {
            for (std::size_t b = a + 1; b < tariffs.size(); ++b) {
                if (!taking[a] || !taking[b])
                    continue;
                const auto minutes = referenceBreakEven(lines[a], lines[b]);
                std::string line = names[a] + " — " + names[b] + ": ";
                line += minutes ? minutesText(*minutes, '.') + " мин" : "не пересекаются";
                expectedLines.push_back(line);
                const Json& found = json["breakEven"].at(entry++);
                RC_ASSERT(found["minutes"].is_null() == !minutes);
                if (minutes)
                    RC_ASSERT(found["minutes"].get<double>() == jsonMinutes(*minutes));
            }
        }
        RC_ASSERT(json["breakEven"].size() == entry);
        const std::vector<std::string> text =
            linesOf(written(writeComparisonText, comparison, currency));
        const auto heading = std::find(text.begin(), text.end(), "Точки безубыточности:");
        RC_ASSERT(heading != text.end());
        RC_ASSERT(std::vector<std::string>(heading + 1, text.end()) == expectedLines);

        // The chart: a line's points at its steps alone, the envelope's at
        // the ends of the ranges.
        CostChartModel chart;
        chart.show(comparison, currency, {0, 1000}, nullptr);
        for (const CostChartModel::Line& line : chart.lines()) {
            for (const ChartPoint& point : line.points) {
                RC_ASSERT(std::fmod(point.minutes, 10.0) == 0.0);
                const auto cost = tableCost(tariffs[line.tariff].params,
                                            static_cast<int>(point.minutes), currency);
                RC_ASSERT(cost.has_value());
                RC_ASSERT(point.cost == static_cast<double>(*cost));
            }
        }
        RC_ASSERT(chart.envelope().size() % 2 == 0);
    }
}

} // namespace
} // namespace tariff
