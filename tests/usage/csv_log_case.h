#pragma once

// A CSV log as the tests' tables give it, and what reading it must give,
// whole and in blocks of 1 to 8 bytes.

#include "core/call_log/call_log.h"
#include "core/call_log/date_order.h"
#include "core/usage/call_zone.h"

#include "tests/usage/call_log_printing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tariff::test {

inline CallLogOptions moscow(std::string columns = {},
                             std::optional<DateOrder> dateOrder = std::nullopt) {
    CallLogOptions options;
    options.zone = &namedCallZone("Europe/Moscow");
    options.columns = std::move(columns);
    options.dateOrder = dateOrder;
    return options;
}

struct CsvCase {
    std::string name;
    std::string bytes;
    std::string columns;
    std::vector<std::string> calls; // as callText writes them
    std::string skips;              // as skipText writes them
    // The notes on unreadable entries; nothing: not looked at.
    std::optional<std::vector<std::string>> notes = std::nullopt;
    std::optional<DateOrder> dateOrder = std::nullopt;
};

inline void expectReadAsTheCaseSays(const CsvCase& c) {
    const CallLogOptions options = moscow(c.columns, c.dateOrder);
    for (const std::size_t size :
         {std::size_t{65536}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
          std::size_t{5}, std::size_t{6}, std::size_t{7}, std::size_t{8}}) {
        const CallLog log = readCallLogBytes(c.bytes, options, size);
        EXPECT_EQ(callTexts(log), c.calls) << "blocks of " << size;
        EXPECT_EQ(skipText(log.skipped), c.skips) << "blocks of " << size;
        if (c.notes) {
            EXPECT_EQ(log.unreadable, *c.notes) << "blocks of " << size;
        }
    }
}

// The tables of CSV logs, in several files: each instantiates this suite,
// whose one test (in call_log_csv_test.cpp) is expectReadAsTheCaseSays.
class CsvLogTest : public testing::TestWithParam<CsvCase> {};

// The message of the CallLogError reading the bytes throws, whole and in
// blocks of 1 to 8 bytes; "" when none is thrown.
inline std::string refusal(const std::string& bytes, const CallLogOptions& options) {
    std::string first;
    for (const std::size_t size :
         {std::size_t{65536}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
          std::size_t{5}, std::size_t{6}, std::size_t{7}, std::size_t{8}}) {
        std::string message;
        try {
            readCallLogBytes(bytes, options, size);
        } catch (const CallLogError& e) {
            message = e.what();
        }
        if (size == 65536)
            first = message;
        else
            EXPECT_EQ(message, first) << "blocks of " << size;
    }
    return first;
}

} // namespace tariff::test
