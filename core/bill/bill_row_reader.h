#pragma once

#include "core/bill/bill_reading.h"
#include "core/bill/bill_words.h"
#include "core/call_log/bill_columns.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tariff {

// Makes rows of a bill from its cells (UTF-8, in the header's columns),
// whatever the file they came from, and keeps the summary: each row told
// by its own words, a row that cannot be read counted and named by its
// line; «Итого» rows, and rows without a date that have no charge or no
// service (sections' titles, a page's footer), counted apart.
class BillRowReader {
public:
    BillRowReader(const BillHeader& header, const BillOptions& options, const BillRowSink& sink);

    void row(std::uint32_t page, std::uint64_t line, std::span<const std::string> cells);
    void unreadable(std::uint32_t page, std::uint64_t line, std::string_view why);
    BillSummary finish() { return std::move(m_summary); }

private:
    std::string_view cell(std::span<const std::string> cells, BillColumn column) const;
    bool readStart(std::span<const std::string> cells, BillRow& row);
    void count(const BillRow& row);
    std::optional<ServiceWords> wordsOf(std::string_view service);

    BillHeader m_header;
    const BillOptions& m_options;
    const BillRowSink& m_sink;
    std::size_t m_needed = 0;
    std::string m_start;
    std::string m_serviceKey;
    std::unordered_map<std::string, std::optional<ServiceWords>> m_services;
    BillSummary m_summary;
};

} // namespace tariff
