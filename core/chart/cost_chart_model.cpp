#include "core/chart/cost_chart_model.h"

#include "core/calc/cost_model.h"
#include "core/calc/error.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tariff {

namespace {

// The lowest and highest finite costs seen.
struct CostSpan {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void cover(double cost) {
        if (std::isfinite(cost)) {
            low = std::min(low, cost);
            high = std::max(high, cost);
        }
    }
};

double shownCost(const ComparedTariff& tariff, Extended minutes, Currency currency) {
    return static_cast<double>(exactCost(tariff, minutes, currency));
}

} // namespace

Extended exactCost(const ComparedTariff& tariff, Extended minutes, Currency currency) {
    return tariff.exactCost(minutes, currency);
}

std::optional<std::size_t> CostChartModel::show(const TariffComparison& comparison,
                                                Currency currency, MinutesRange minutes,
                                                const UsageReport* usage,
                                                std::optional<std::size_t> changed) {
    const auto& tariffs = comparison.tariffs();
    minutes.to = std::max(minutes.to, minutes.from + 1);
    std::vector<std::size_t> taking;
    for (std::size_t i = 0; i < tariffs.size(); ++i)
        if (tariffs[i].takesPart())
            taking.push_back(i);
    bool keep = changed && m_comparison != nullptr && m_lines.size() == taking.size() &&
                currency == m_currency && minutes == m_minutes;
    for (std::size_t k = 0; keep && k < taking.size(); ++k)
        keep = m_lines[k].tariff == taking[k];
    if (!keep)
        changed.reset();

    m_comparison = &comparison;
    m_usage = usage != nullptr && usage->tariffs.size() == tariffs.size() ? usage : nullptr;
    m_currency = currency;
    m_minutes = minutes;
    m_lines.resize(taking.size());
    for (std::size_t k = 0; k < taking.size(); ++k) {
        if (changed && taking[k] != *changed)
            continue;
        m_lines[k].tariff = taking[k];
        priceLine(m_lines[k], tariffs[taking[k]]);
    }
    findReplays();
    findEnvelope();
    findCostRange();
    return changed;
}

void CostChartModel::priceLine(Line& line, const ComparedTariff& tariff) const {
    const Extended from = m_minutes.from;
    const Extended to = m_minutes.to;
    CostSpan span;
    line.points.clear();
    line.points.reserve(kSteps + 2);
    // A package's corner inside the minutes shown is a point of its own, so
    // the line bends exactly there.
    const CostPieces pieces = tariff.pieces(m_currency);
    std::optional<Extended> corner;
    if (pieces.hasCorner() && pieces.corner > from && pieces.corner < to)
        corner = pieces.corner;
    const auto add = [&](Extended minutes) {
        try {
            const double cost = shownCost(tariff, minutes, m_currency);
            line.points.push_back({static_cast<double>(minutes), cost});
            span.cover(cost);
        } catch (const MathError&) {
            // A talk time the cost model refuses has no point.
        }
    };
    for (int step = 0; step <= kSteps; ++step) {
        const Extended minutes = from + (to - from) * step / kSteps;
        if (corner && *corner <= minutes) {
            if (*corner < minutes)
                add(*corner);
            corner.reset();
        }
        add(minutes);
    }
    line.low = span.low;
    line.high = span.high;
}

void CostChartModel::findReplays() {
    m_replays.clear();
    m_myMinutes = 0;
    if (m_usage == nullptr)
        return;
    m_myMinutes = static_cast<double>(modelMinutes(*m_usage));
    for (const Line& line : m_lines) {
        const PricedTariff& priced = m_usage->tariffs[line.tariff];
        if (!priced.error)
            m_replays.push_back({line.tariff, static_cast<double>(priced.replay(m_currency))});
    }
}

// Each cheapest range clipped to the minutes shown, and a mark where one
// inside them starts. A range's tariff's cost is straight but for its
// package's corner, so its ends and that corner draw it.
void CostChartModel::findEnvelope() {
    const Extended from = m_minutes.from;
    const Extended to = m_minutes.to;
    const auto& tariffs = m_comparison->tariffs();
    const auto& ranges = m_comparison->ranges(m_currency);
    m_envelope.clear();
    m_marks.clear();
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const CheapestRange& range = ranges[r];
        const ComparedTariff& tariff = tariffs[range.tariff];
        if (r > 0 && range.from >= from && range.from <= to) {
            Mark mark{range.from, range.tariff, 0};
            try {
                mark.cost = shownCost(tariff, range.from, m_currency);
            } catch (const MathError&) {
            }
            m_marks.push_back(mark);
        }
        const Extended start = std::max(range.from, from);
        const Extended end = range.to ? std::min(*range.to, to) : to;
        if (start > end)
            continue;
        const CostPieces pieces = tariff.pieces(m_currency);
        // A cost the cost model refuses ends the range's part there.
        try {
            m_envelope.push_back(
                {static_cast<double>(start), shownCost(tariff, start, m_currency)});
            if (pieces.hasCorner() && pieces.corner > start && pieces.corner < end)
                m_envelope.push_back({static_cast<double>(pieces.corner),
                                      shownCost(tariff, pieces.corner, m_currency)});
            m_envelope.push_back({static_cast<double>(end), shownCost(tariff, end, m_currency)});
        } catch (const MathError&) {
        }
    }
}

void CostChartModel::findCostRange() {
    CostSpan span;
    for (const Line& line : m_lines)
        if (line.low <= line.high) {
            span.cover(line.low);
            span.cover(line.high);
        }
    if (myMinutesShown())
        for (const Replay& replay : m_replays)
            span.cover(replay.cost);
    double low = span.low;
    double high = span.high;
    if (!std::isfinite(low)) {
        low = 0;
        high = 1;
    } else if (high - low < 1e-9) {
        high = low + 1;
    }
    const double spare = (high - low) * 0.05;
    m_costRange = {low >= 0 ? 0.0 : low - spare, high + spare};
}

bool CostChartModel::myMinutesShown() const {
    return m_usage != nullptr && m_myMinutes >= m_minutes.from && m_myMinutes <= m_minutes.to;
}

int stepDecimals(double step) {
    int decimals = 0;
    for (double scaled = step; decimals < 6; ++decimals, scaled *= 10)
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled))
            break;
    return decimals;
}

} // namespace tariff
