#pragma once

#include "core/bill/bill_row.h"
#include "core/calc/error.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// How to read a bill.
struct BillOptions {
    // Told the digits of each row's number (as comparedDigits gives them,
    // a direction mark aside) while the row is read; what it gives is the
    // row's numberClass. The digits are not kept. Unset: every class 0.
    std::function<std::uint8_t(std::string_view digits)> classifyNumber;
};

// Each row, in the bill's order.
using BillRowSink = std::function<void(const BillRow&)>;

// What reading a bill gives besides its rows: never a number or a name.
struct BillSummary {
    static constexpr std::size_t kMostNotes = 5;
    static constexpr std::size_t kMostNames = 20;

    std::array<std::uint64_t, kBillKindCount> rows{}; // by kind
    std::uint64_t unreadable = 0;
    std::uint64_t totals = 0; // «Итого» rows, not read
    // Rows without a date that have no charge or no service: sections'
    // titles, a page's footer.
    std::uint64_t titles = 0;
    // The first few rows that could not be read, each a Russian sentence
    // naming its line.
    std::vector<std::string> notes;
    // The services of the rows of kind Other, by the bill's words, with how
    // many rows each; the first kMostNames names, the rest in otherUnnamed.
    struct Named {
        std::string service;
        std::uint64_t rows = 0;
    };
    std::vector<Named> otherServices;
    std::uint64_t otherUnnamed = 0;

    std::uint64_t count(BillKind kind) const { return rows[static_cast<std::size_t>(kind)]; }
};

// A file that is not a bill, or one whose reading broke. The message names
// where (its line, a page).
class BillError : public Error {
public:
    explicit BillError(const std::string& message) : Error(message) {}
};

} // namespace tariff
