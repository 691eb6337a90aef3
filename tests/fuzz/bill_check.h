#pragma once

// What every bill reader must hold on any bytes: it ends; every row's
// quantity is in its kind's unit and every timed row has its start; at most
// five rows are named, each by its line (and page) in the reader's own
// words, with no digit from the bill; the names of other services hide
// runs of five digits; an error is one of its own sentences.

#include "core/bill/bill_reading.h"

#include "tests/fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tariff::fuzz {

inline void requireOwnBillText(const std::string& text) {
    require(text.starts_with("строка ") || text.starts_with("страница "), "a text names its line",
            text);
    const std::size_t colon = text.find(": ");
    require(colon != std::string::npos, "a text names its line", text);
    std::string said = text.substr(colon);
    // The one number of the reader's own sentences.
    if (const std::size_t own = said.find("64 МБ"); own != std::string::npos)
        said.erase(own, 2);
    for (const char c : said)
        require(c < '0' || c > '9', "a text holds nothing of the bill", text);
}

inline void requireNoLongDigits(const std::string& name) {
    std::size_t run = 0;
    for (const char c : name) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        require(run < 5, "a service's name hides a number", name);
    }
}

inline std::string rowFacts(const BillRow& row) {
    const bool timed = row.kind != BillKind::Fee && row.kind != BillKind::Other;
    require(!timed || row.localStart.has_value(), "a timed row has its start");
    switch (row.kind) {
    case BillKind::OutgoingCall:
    case BillKind::IncomingCall:
        require(row.quantity.unit == BillUnit::Seconds, "a call's quantity is seconds");
        break;
    case BillKind::Data:
        require(row.quantity.unit == BillUnit::Kilobytes, "data is kilobytes");
        break;
    case BillKind::OutgoingSms:
    case BillKind::IncomingSms:
    case BillKind::Mms:
        require(row.quantity.unit == BillUnit::Pieces, "a message is pieces");
        break;
    case BillKind::Fee:
    case BillKind::Other:
        break;
    }
    if (timed)
        require(row.service.empty(), "only fees and other rows are named");
    requireNoLongDigits(row.service);
    return std::to_string(row.page) + ":" + std::to_string(row.line) + " " +
           std::string(billKindKey(row.kind)) + " " + std::to_string(row.localStart.value_or(-1)) +
           " " + std::to_string(row.quantity.thousandths) + " " +
           (row.charge ? std::to_string(row.charge->scaled) : "none") + " " +
           std::to_string(row.numberClass) + "\n";
}

// The bill read by `read` (given the options and a sink), as one text.
template <class Read> std::string billText(Read read) {
    BillOptions options;
    options.classifyNumber = [](std::string_view digits) -> std::uint8_t {
        return digits.starts_with("7") ? 1 : 2;
    };
    std::string text;
    try {
        const BillSummary summary =
            read(options, [&](const BillRow& row) { text += rowFacts(row); });
        require(summary.notes.size() <= BillSummary::kMostNotes, "five notes at most");
        require(summary.notes.size() <= summary.unreadable, "a note per unreadable row");
        require(summary.otherServices.size() <= BillSummary::kMostNames, "twenty names at most");
        for (const std::string& note : summary.notes) {
            requireOwnBillText(note);
            text += note + "\n";
        }
        for (const BillSummary::Named& named : summary.otherServices)
            requireNoLongDigits(named.service);
        return text;
    } catch (const Error& e) {
        requireOwnBillText(e.what());
        return text + "error " + e.what();
    }
}

} // namespace tariff::fuzz
