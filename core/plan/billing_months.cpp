#include "core/plan/billing_months.h"

#include <date/date.h>

namespace tariff {

std::vector<BillingMonth> wholeBillingMonths(std::int32_t first, std::int32_t last,
                                             unsigned billingDay) {
    std::vector<BillingMonth> whole;
    if (billingDay < 1 || billingDay > 28 || last < first)
        return whole;
    const date::day day{billingDay};
    const date::sys_days firstDay{date::days{first}};
    const date::year_month_day firstDate{firstDay};
    date::year_month start = firstDate.year() / firstDate.month();
    if (date::sys_days{start / day} < firstDay)
        start += date::months{1};
    for (;; start += date::months{1}) {
        const auto begins = date::sys_days{start / day}.time_since_epoch().count();
        const auto ends = (date::sys_days{(start + date::months{1}) / day} - date::days{1})
                              .time_since_epoch()
                              .count();
        if (ends > last)
            break;
        whole.push_back({static_cast<std::int32_t>(begins), static_cast<std::int32_t>(ends)});
    }
    return whole;
}

BillingMonth billingMonthOf(std::int32_t day, unsigned billingDay) {
    const date::sys_days at{date::days{day}};
    const date::year_month_day date{at};
    date::year_month start = date.year() / date.month();
    if (date.day() < date::day{billingDay})
        start -= date::months{1};
    const auto begins = date::sys_days{start / date::day{billingDay}};
    const auto ends =
        date::sys_days{(start + date::months{1}) / date::day{billingDay}} - date::days{1};
    return {static_cast<std::int32_t>(begins.time_since_epoch().count()),
            static_cast<std::int32_t>(ends.time_since_epoch().count())};
}

} // namespace tariff
