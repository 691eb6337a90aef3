#pragma once

#include <cstdint>
#include <vector>

namespace tariff {

// A billing month: from its billing day 00:00 to the day before the same day
// of the next month, both ends included, as days since 1970-01-01.
struct BillingMonth {
    std::int32_t first = 0;
    std::int32_t last = 0;

    std::int32_t days() const { return last - first + 1; }
    bool operator==(const BillingMonth&) const = default;
};

// The billing months that start on `billingDay` (1 … 28) and lie wholly
// within the days `first` … `last`, in order; none when no whole one does. A
// part month would count a whole fee and package against part of the usage.
std::vector<BillingMonth> wholeBillingMonths(std::int32_t first, std::int32_t last,
                                             unsigned billingDay);

// The billing month starting on `billingDay` (1 … 28) that holds `day`.
BillingMonth billingMonthOf(std::int32_t day, unsigned billingDay);

} // namespace tariff
