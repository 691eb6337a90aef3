#pragma once

#include "core/call_log/call_log_builder.h"
#include "core/call_log/date_order.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// Hands a CSV log's entries to the builder with their dates read in the
// file's order: the one given, else the one the file shows (a day above 12
// where a month could stand). An entry whose date reads two ways before the
// file has shown it waits, and every entry after it with it, so that the
// builder still sees them in file order; what waits holds no number (only
// its hash, which is all the builder keeps of one) and no name.
class CsvDateOrder {
public:
    // At most this many bytes wait for the order.
    static constexpr std::size_t kMostWaiting = std::size_t{32} << 20;

    CsvDateOrder(std::optional<DateOrder> given, CallLogBuilder& builder)
        : m_order(given), m_builder(builder) {}

    void add(const LogEntry& entry);
    void addUnreadable(std::uint64_t line, std::string_view why);
    // Throws CsvDateOrderError, naming the first entry that waits and giving
    // its date, when the file never showed the order.
    void finish();

private:
    // An entry's texts in m_texts (start, end, duration, type, number's
    // hash, SIM), or an unreadable one's reason.
    struct Waiting {
        std::uint64_t line = 0;
        std::string_view why;
        std::array<std::uint32_t, 6> sizes{};
        bool hasSim = false;
        bool hasEnd = false;
        std::optional<SkipKind> skip;
    };

    void pass(const LogEntry& entry);
    void wait(const LogEntry& entry);
    void release();

    std::optional<DateOrder> m_order;
    CallLogBuilder& m_builder;
    std::vector<Waiting> m_waiting;
    std::string m_texts;
    std::uint64_t m_firstTwoWayLine = 0;
    std::string m_firstTwoWayDate;
    std::string m_start;
    std::string m_end;
    std::string m_numberHash;
};

} // namespace tariff
