#include "core/document/call_log_pricing.h"

#include "core/document/moved_item.h"
#include "core/usage/call_zone.h"

namespace tariff {

CallLogPricing::CallLogPricing(const CallLog& log, const CallZone& zone, std::size_t tariffCount)
    : m_calls(localCalls(log.calls, zone, std::nullopt, std::nullopt)),
      m_usage(callsReport(m_calls, log.skipped, zone.name())) {
    m_usage.stoppedAt = log.stoppedAt;
    if (m_calls.period.days() > 0) {
        m_pricer = std::make_unique<TariffPricer>(m_calls);
        resized(tariffCount);
    }
}

const UsageReport& CallLogPricing::usage(std::span<const NamedTariff> tariffs) const {
    for (std::size_t i = 0; i < m_toPrice.size(); ++i) {
        if (m_toPrice[i]) {
            m_usage.tariffs[i] = m_pricer->price(tariffs[i]);
            m_toPrice[i] = false;
        }
    }
    return m_usage;
}

void CallLogPricing::changed(std::size_t index) {
    if (m_pricer)
        m_toPrice[index] = true;
}

void CallLogPricing::inserted(std::size_t index) {
    if (!m_pricer)
        return;
    m_usage.tariffs.insert(m_usage.tariffs.begin() + static_cast<std::ptrdiff_t>(index),
                           PricedTariff{});
    m_toPrice.insert(m_toPrice.begin() + static_cast<std::ptrdiff_t>(index), true);
}

void CallLogPricing::removed(std::size_t index) {
    if (!m_pricer)
        return;
    m_usage.tariffs.erase(m_usage.tariffs.begin() + static_cast<std::ptrdiff_t>(index));
    m_toPrice.erase(m_toPrice.begin() + static_cast<std::ptrdiff_t>(index));
}

void CallLogPricing::moved(std::size_t index, std::size_t target) {
    if (!m_pricer)
        return;
    moveItem(m_usage.tariffs, index, target);
    moveItem(m_toPrice, index, target);
}

void CallLogPricing::resized(std::size_t count) {
    if (!m_pricer)
        return;
    m_usage.tariffs.resize(count);
    m_toPrice.resize(count, true);
}

void CallLogPricing::replaced(std::size_t count) {
    if (!m_pricer)
        return;
    m_usage.tariffs.assign(count, PricedTariff{});
    m_toPrice.assign(count, true);
}

const PricedTariff& CallLogPricing::other(const NamedTariff& tariff) const {
    if (!m_other)
        m_other = priceTariffs(std::span(&tariff, 1), m_calls).front();
    return *m_other;
}

} // namespace tariff
