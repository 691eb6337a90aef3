#include "core/document/call_log_pricing.h"

#include "core/document/moved_item.h"
#include "core/usage/call_zone.h"
#include "core/usage/tariff_plan_terms.h"

#include <utility>

namespace tariff {

namespace {

// What the calls alone give, with the SMS of the period when there are any.
UsageReport plainReport(const LocalCalls& calls, const LoadedLogs& logs, const CallZone& zone) {
    UsageReport report = callsReport(calls, logs.skipped, zone.name());
    report.stoppedAt = logs.stoppedAt;
    if (logs.messages && report.period.days() > 0)
        report.sms = smsCounts(*logs.messages, zone, report.period);
    return report;
}

} // namespace

CallLogPricing::CallLogPricing(std::shared_ptr<const LoadedLogs> logs, const CallZone& zone,
                               std::size_t tariffCount)
    : m_logs(std::move(logs)), m_zone(&zone),
      m_calls(localCalls(m_logs->calls, zone, std::nullopt, std::nullopt)),
      m_usage(plainReport(m_calls, *m_logs, zone)) {
    if (m_calls.period.days() > 0) {
        m_pricer = std::make_unique<TariffPricer>(m_calls, modelProfile(m_usage));
        resized(tariffCount);
    }
}

CallLogPricing::CallLogPricing(const CallLog& log, const CallZone& zone, std::size_t tariffCount)
    : CallLogPricing(std::make_shared<const LoadedLogs>(loadedCallLog("", log)), zone,
                     tariffCount) {}

const UsageReport& CallLogPricing::usage(std::span<const NamedTariff> tariffs) const {
    if (anyHasPlanTerms(tariffs)) {
        if (!m_byMonths)
            priceByMonths(tariffs, m_otherTariff ? &*m_otherTariff : nullptr);
        return *m_byMonths;
    }
    for (std::size_t i = 0; i < m_toPrice.size(); ++i) {
        if (m_toPrice[i]) {
            m_usage.tariffs[i] = m_pricer->price(tariffs[i]);
            m_toPrice[i] = false;
        }
    }
    return m_usage;
}

// The whole report again, as the command line makes it: the period widened
// to the SMS, the shared billing day, each month's cheapest.
void CallLogPricing::priceByMonths(std::span<const NamedTariff> tariffs,
                                   const NamedTariff* other) const {
    std::vector<NamedTariff> all(tariffs.begin(), tariffs.end());
    if (other != nullptr)
        all.push_back(*other);
    const NumberClasses none(std::vector<std::vector<std::string>>{});
    UsageLogs logs;
    logs.calls = m_logs->calls;
    logs.skipped = m_logs->skipped;
    logs.messages = m_logs->messages ? &*m_logs->messages : nullptr;
    logs.billingDay = m_billingDay;
    logs.numberClasses = m_logs->numberClasses ? m_logs->numberClasses.get() : &none;
    UsageReport report = usageReport(logs, *m_zone, all);
    report.stoppedAt = m_logs->stoppedAt;
    m_otherByMonths.reset();
    if (other != nullptr && report.tariffs.size() == all.size()) {
        m_otherByMonths = std::move(report.tariffs.back());
        report.tariffs.pop_back();
    }
    m_byMonths = std::move(report);
}

void CallLogPricing::monthsChanged() const {
    m_byMonths.reset();
    m_otherByMonths.reset();
}

void CallLogPricing::setBillingDay(std::optional<unsigned> day) {
    m_billingDay = day;
    monthsChanged();
}

void CallLogPricing::changed(std::size_t index) {
    monthsChanged();
    if (m_pricer)
        m_toPrice[index] = true;
}

void CallLogPricing::inserted(std::size_t index) {
    monthsChanged();
    if (!m_pricer)
        return;
    m_usage.tariffs.insert(m_usage.tariffs.begin() + static_cast<std::ptrdiff_t>(index),
                           PricedTariff{});
    m_toPrice.insert(m_toPrice.begin() + static_cast<std::ptrdiff_t>(index), true);
}

void CallLogPricing::removed(std::size_t index) {
    monthsChanged();
    if (!m_pricer)
        return;
    m_usage.tariffs.erase(m_usage.tariffs.begin() + static_cast<std::ptrdiff_t>(index));
    m_toPrice.erase(m_toPrice.begin() + static_cast<std::ptrdiff_t>(index));
}

void CallLogPricing::moved(std::size_t index, std::size_t target) {
    monthsChanged();
    if (!m_pricer)
        return;
    moveItem(m_usage.tariffs, index, target);
    moveItem(m_toPrice, index, target);
}

void CallLogPricing::resized(std::size_t count) {
    monthsChanged();
    if (!m_pricer)
        return;
    m_usage.tariffs.resize(count);
    m_toPrice.resize(count, true);
}

void CallLogPricing::replaced(std::size_t count) {
    monthsChanged();
    if (!m_pricer)
        return;
    m_usage.tariffs.assign(count, PricedTariff{});
    m_toPrice.assign(count, true);
}

const PricedTariff* CallLogPricing::otherByMonths(std::span<const NamedTariff> tariffs,
                                                  const NamedTariff& tariff) const {
    if (!m_byMonths || !m_otherTariff) {
        m_otherTariff = tariff;
        priceByMonths(tariffs, &tariff);
    }
    return m_otherByMonths ? &*m_otherByMonths : nullptr;
}

const PricedTariff& CallLogPricing::other(const NamedTariff& tariff) const {
    if (!m_other)
        m_other = priceTariffs(std::span(&tariff, 1), m_calls, modelProfile(m_usage)).front();
    return *m_other;
}

void CallLogPricing::otherChanged() {
    m_other.reset();
    m_otherTariff.reset();
    monthsChanged();
}

} // namespace tariff
