#pragma once

#include "core/calc/extended.h"
#include "core/chart/minutes_range.h"
#include "core/compare/compared_tariff.h"
#include "core/compare/currency.h"
#include "core/compare/tariff_comparison.h"
#include "core/usage/usage_report.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tariff {

// A point of the cost chart: talk minutes a month across, the cost in the
// chart's currency up.
struct ChartPoint {
    double minutes = 0;
    double cost = 0;

    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// The cost of a tariff at the minutes in the currency: the exact cost
// model's dollars, times the tariff's rate for rubles as the table makes
// them. Throws MathError where the cost model or the product does.
Extended exactCost(const ComparedTariff& tariff, Extended minutes, Currency currency);

// What the cost chart shows, worked out without drawing it: a line for each
// tariff that takes part, the cheapest envelope over the minutes shown, a
// mark at each change of the cheapest tariff, the cost axis's range, and
// with a call log the user's minutes a month and each tariff's cost by the
// calls. Costs are in the chart's currency, as the chart draws them
// (doubles of the exact costs).
class CostChartModel {
public:
    // Points per line over the minutes shown.
    static constexpr int kSteps = 100;

    struct Line {
        std::size_t tariff = 0; // index in the comparison
        // At kSteps + 1 evenly spaced minutes from the range's start to its
        // end, and at its package's corner when it lies between two of them;
        // a talk time the cost model refuses has no point.
        std::vector<ChartPoint> points;
        double low = 0; // its lowest and highest finite cost; low > high: none
        double high = -1;
    };

    // A change of the cheapest tariff inside the minutes shown.
    struct Mark {
        Extended minutes = 0;
        std::size_t tariff = 0; // the one cheapest from there on
        double cost = 0;        // its cost there; 0 where the cost model refuses it
    };

    // A tariff's cost by the calls of the log, at the user's minutes.
    struct Replay {
        std::size_t tariff = 0; // index in the comparison
        double cost = 0;
    };

    // The cost axis's range before it rounds it to its ticks. The costs to
    // show (every line's finite cost, and the replays' while my minutes are
    // shown) span low..high, taken as
    // 0..1 without any, and as low..low + 1 for a span under 1e-9; the axis
    // runs from zero, or a twentieth of the span below low when low is
    // negative, to a twentieth of the span above high.
    struct CostRange {
        double low = 0;
        double high = 1;

        friend bool operator==(const CostRange&, const CostRange&) = default;
    };

    // Works out the chart for the comparison in the currency over the
    // minutes (an end not past the start shows one minute from it). The
    // comparison and the usage (null: no log; one whose tariffs are not the
    // comparison's counts as none) must live until the next call.
    // changed: only that tariff changed since the last call, so the other
    // lines are kept when they are the same tariffs' over the same minutes
    // in the same currency. Returns that tariff when the other lines were
    // kept, none when every line was worked out anew.
    std::optional<std::size_t> show(const TariffComparison& comparison, Currency currency,
                                    MinutesRange minutes, const UsageReport* usage,
                                    std::optional<std::size_t> changed = std::nullopt);

    // Null before the first show.
    const TariffComparison* comparison() const { return m_comparison; }
    Currency currency() const { return m_currency; }
    MinutesRange minutes() const { return m_minutes; }
    // One per tariff that takes part, in the comparison's order.
    const std::vector<Line>& lines() const { return m_lines; }
    // Left to right, each cheapest range's tariff's line over the part of the
    // range shown; empty when no tariff is cheapest there.
    const std::vector<ChartPoint>& envelope() const { return m_envelope; }
    const std::vector<Mark>& marks() const { return m_marks; }
    CostRange costRange() const { return m_costRange; }

    // The log's usage, null without a log.
    const UsageReport* usage() const { return m_usage; }
    // The minutes a month the log's model estimate is priced at; 0 without
    // a log.
    double myMinutes() const { return m_myMinutes; }
    // Whether they lie within the minutes shown (ends included), where the
    // replays stand; false without a log. Outside them the replays are not
    // drawn and take no part in the cost axis's range.
    bool myMinutesShown() const;
    // One per line whose tariff the log could price, in the lines' order;
    // empty without a log.
    const std::vector<Replay>& replays() const { return m_replays; }

private:
    void priceLine(Line& line, const ComparedTariff& tariff) const;
    void findEnvelope();
    void findCostRange();
    void findReplays();

    const TariffComparison* m_comparison = nullptr;
    const UsageReport* m_usage = nullptr;
    Currency m_currency{};
    MinutesRange m_minutes;
    std::vector<Line> m_lines;
    std::vector<ChartPoint> m_envelope;
    std::vector<Mark> m_marks;
    CostRange m_costRange;
    double m_myMinutes = 0;
    std::vector<Replay> m_replays;
};

// As many decimals as labels at this step need: steps of 0,5 print "0,5"
// and "1,5", not "0" and "2"; at most 6.
int stepDecimals(double step);

} // namespace tariff
