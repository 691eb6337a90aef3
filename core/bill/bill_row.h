#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// What a row of an operator's bill is.
enum class BillKind : std::uint8_t {
    OutgoingCall,
    IncomingCall,
    OutgoingSms,
    IncomingSms,
    Mms,
    Data,
    Fee, // a fee or an option
    Other
};
inline constexpr std::size_t kBillKindCount = 8;

// The key each kind has in JSON ("outgoingCall").
constexpr std::string_view billKindKey(BillKind kind) {
    constexpr std::array<std::string_view, kBillKindCount> keys = {
        "outgoingCall", "incomingCall", "outgoingSms", "incomingSms",
        "mms",          "data",         "fee",         "other"};
    return keys[static_cast<std::size_t>(kind)];
}

enum class BillUnit : std::uint8_t { None, Seconds, Kilobytes, Pieces };

// A duration or a volume, exact: bills give kilobytes with decimals
// («0,35 Kb») and megabytes with them («1,5 Мб» is 1536 KB).
struct BillQuantity {
    BillUnit unit = BillUnit::None;
    std::uint64_t thousandths = 0; // of a second, kilobyte or piece

    // Whole units, a started one counted as the operator counts it.
    std::uint64_t whole() const { return (thousandths + 999) / 1000; }
    friend bool operator==(const BillQuantity&, const BillQuantity&) = default;
};

// A charge in the bill's currency, exact to four decimals (bills write
// kopecks, some «1,5000»).
struct BillCharge {
    static constexpr std::int64_t kScale = 10000;
    std::int64_t scaled = 0; // 4,00 is 40000

    friend bool operator==(const BillCharge&, const BillCharge&) = default;
};

// One row of a bill. The other party's number is never kept: the caller's
// hook classifies it while the row is read (BillOptions::classifyNumber).
struct BillRow {
    std::uint64_t line = 0; // the file's line, or the page's
    std::uint32_t page = 0; // 0: a file without pages
    // Local time, seconds since 1970-01-01 as if it were UTC: a bill says
    // the time of the subscriber's zone. A fee may have no time.
    std::optional<std::int64_t> localStart;
    BillKind kind = BillKind::Other;
    BillQuantity quantity;
    std::optional<BillCharge> charge; // nothing: the cell was empty
    std::uint8_t numberClass = 0;     // what the hook said; 0 without a number
    // The bill's own words for a fee or another row (its name, to count the
    // rows by); empty for calls, SMS and data. Long runs of digits hidden.
    std::string service;
};

} // namespace tariff
