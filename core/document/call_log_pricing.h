#pragma once

#include "core/call_log/call_log.h"
#include "core/document/loaded_logs.h"
#include "core/tariff/named_tariff.h"
#include "core/usage/local_calls.h"
#include "core/usage/priced_tariff.h"
#include "core/usage/usage_report.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tariff {

class CallZone;

// The logs' calls placed in a zone, what they add up to, and a cache of
// the comparison's tariffs priced on them: a tariff is priced again only
// after it changed, so typing into one of many tariffs prices that one.
// When any tariff has plan terms every tariff is priced on the same whole
// billing months, as `tariff-report usage` prices them; those are worked out
// again after any change. The tariffs stay the document's, which tells this
// of every change to its list by index and gives the list when it asks for
// the usage. Numbers and names never get here.
class CallLogPricing {
public:
    // For a comparison of tariffCount tariffs, none priced yet. What the
    // calls alone give is worked out here, once per log.
    CallLogPricing(std::shared_ptr<const LoadedLogs> logs, const CallZone& zone,
                   std::size_t tariffCount);
    CallLogPricing(const CallLog& log, const CallZone& zone, std::size_t tariffCount);

    // The log's usage with the tariffs (the comparison's, as the changes
    // told here left them) priced on it in their order; without tariffs
    // when the log's period has no days.
    const UsageReport& usage(std::span<const NamedTariff> tariffs) const;

    // The day the billing months start on as the user chose it (as
    // --billing-day), nothing for the tariffs' own.
    void setBillingDay(std::optional<unsigned> day);

    // The changes to the comparison's list, which the prices follow.
    void changed(std::size_t index);
    void inserted(std::size_t index);
    void removed(std::size_t index);
    // As moveItem moves the tariff.
    void moved(std::size_t index, std::size_t target);
    // Tariffs added at the end, or all removed.
    void resized(std::size_t count);
    // A new list of count tariffs: each priced anew.
    void replaced(std::size_t count);

    // A tariff that is not one of the comparison's (the calculator's) priced
    // on the log; kept until otherChanged.
    const PricedTariff& other(const NamedTariff& tariff) const;
    // The same on the billing months of the tariffs' comparison, when any of
    // them has plan terms; null when no month could be priced.
    const PricedTariff* otherByMonths(std::span<const NamedTariff> tariffs,
                                      const NamedTariff& tariff) const;
    void otherChanged();

private:
    // Every tariff, and the other one last when given, priced by months.
    void priceByMonths(std::span<const NamedTariff> tariffs, const NamedTariff* other) const;
    void monthsChanged() const;

    std::shared_ptr<const LoadedLogs> m_logs;
    const CallZone* m_zone;
    std::optional<unsigned> m_billingDay;
    LocalCalls m_calls;
    mutable UsageReport m_usage;
    // Only when the period has days: the calls made ready for pricing, and
    // which of m_usage.tariffs (one per tariff) are to be priced again.
    mutable std::unique_ptr<TariffPricer> m_pricer;
    mutable std::vector<bool> m_toPrice;
    mutable std::optional<PricedTariff> m_other;
    // By billing months: nothing until asked for after a change, and the
    // other tariff's (priced with them) beside them.
    mutable std::optional<UsageReport> m_byMonths;
    mutable std::optional<PricedTariff> m_otherByMonths;
    mutable std::optional<NamedTariff> m_otherTariff; // the one m_otherByMonths is of
};

} // namespace tariff
