#include "core/bill/bill_row_reader.h"

#include "core/bill/bill_texts.h"
#include "core/bill/bill_values.h"
#include "core/bill/bill_words.h"
#include "core/call_log/call_time.h"
#include "core/call_log/folded_text.h"
#include "core/plan/free_numbers.h"

#include <algorithm>

namespace tariff {

namespace {

// A bill's times are the subscriber's local ones: read as they are.
class LocalClock : public LocalTimeZone {
public:
    std::int64_t utcSeconds(std::int64_t localSeconds) const override { return localSeconds; }
};

// A plain loop: find_first_not_of looks each byte up in the set.
bool isBlank(std::string_view s) {
    for (const char c : s)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

bool isTotal(std::string_view first) {
    const std::string word = foldedText(first);
    return word.starts_with("итог") || word.starts_with("всего") || word.starts_with("total");
}

// A service's name to count rows by: cut to a readable length on a
// character's start, runs of five digits or more hidden (a number that
// strayed into the words).
std::string serviceName(std::string_view words) {
    constexpr std::size_t kLongest = 80;
    std::string name;
    std::size_t digits = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        if (name.size() >= kLongest && (static_cast<unsigned char>(c) & 0xC0) != 0x80)
            break;
        name += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
        digits = c >= '0' && c <= '9' ? digits + 1 : 0;
        if (digits == 5)
            std::fill(name.end() - 5, name.end(), '#');
        else if (digits > 5)
            name.back() = '#';
    }
    const std::size_t start = name.find_first_not_of(' ');
    const std::size_t end = name.find_last_not_of(' ');
    return start == std::string::npos ? std::string() : name.substr(start, end - start + 1);
}

std::string_view quantityError(QuantityError error) {
    switch (error) {
    case QuantityError::NoUnit:
        return bill_text::kNoUnit;
    case QuantityError::WrongUnit:
        return bill_text::kWrongUnit;
    case QuantityError::None:
    case QuantityError::Unreadable:
        break;
    }
    return bill_text::kNoQuantity;
}

} // namespace

BillRowReader::BillRowReader(const BillHeader& header, const BillOptions& options,
                             const BillRowSink& sink)
    : m_header(header), m_options(options), m_sink(sink) {
    // A row needs the columns up to the charge and the service or direction;
    // a last number, quantity or unit cell may be left off.
    for (const BillColumn c : {BillColumn::Start, BillColumn::Date, BillColumn::Charge,
                               BillColumn::Service, BillColumn::Direction})
        if (const auto at = m_header[c]; at && *at + 1 > m_needed)
            m_needed = *at + 1;
}

std::string_view BillRowReader::cell(std::span<const std::string> cells, BillColumn column) const {
    const auto at = m_header[column];
    return at && *at < cells.size() ? std::string_view(cells[*at]) : std::string_view();
}

bool BillRowReader::readStart(std::span<const std::string> cells, BillRow& row) {
    if (m_header[BillColumn::Start]) {
        m_start.assign(cell(cells, BillColumn::Start));
    } else {
        m_start.assign(cell(cells, BillColumn::Date));
        const std::string_view time = cell(cells, BillColumn::Time);
        if (!isBlank(time)) {
            m_start += ' ';
            m_start.append(time);
        }
    }
    if (isBlank(m_start))
        return true;
    static const LocalClock clock;
    std::optional<std::int64_t> millis = callStartMillis(m_start, &clock);
    if (!millis && m_start.find(':') == std::string::npos)
        millis = callStartMillis(m_start + " 00:00", &clock); // a date alone: a day's fee
    if (!millis)
        return false;
    row.localStart = *millis / 1000;
    return isPossibleCallStart(*millis);
}

void BillRowReader::row(std::uint32_t page, std::uint64_t line,
                        std::span<const std::string> cells) {
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return isBlank(c); }))
        return;
    BillRow row;
    row.line = line;
    row.page = page;
    const bool startRead = readStart(cells, row);
    if (!row.localStart) {
        const auto first = std::find_if(cells.begin(), cells.end(),
                                        [](const std::string& c) { return !isBlank(c); });
        if (isTotal(*first)) {
            ++m_summary.totals;
            return;
        }
    }
    const std::string_view chargeText = cell(cells, BillColumn::Charge);
    if (!row.localStart && (isBlank(chargeText) || isBlank(cell(cells, BillColumn::Service)))) {
        // A section's title, a page's footer: no date, and nothing billed or
        // nothing it was billed for.
        ++m_summary.titles;
        return;
    }
    if (cells.size() < m_needed)
        return unreadable(page, line, bill_text::kShortRow);

    std::string_view number = cell(cells, BillColumn::Number);
    const BillDirection mark = takeDirectionMark(number);
    const std::string_view service = cell(cells, BillColumn::Service);
    const std::optional<ServiceWords> words = wordsOf(service);
    const std::string_view direction = cell(cells, BillColumn::Direction);
    const BillDirection column =
        isBlank(direction) ? BillDirection::Unknown : directionWords(direction);
    row.kind = billKind(words, column, mark);
    const bool timed = row.kind != BillKind::Fee && row.kind != BillKind::Other;
    if (!startRead || (timed && !row.localStart)) {
        return unreadable(page, line,
                          row.localStart ? bill_text::kImpossibleStart : bill_text::kNoStart);
    }

    const QuantityRead quantity = billQuantity(
        cell(cells, BillColumn::Quantity), cell(cells, BillColumn::Unit), row.kind, m_header.units);
    if (quantity.error != QuantityError::None)
        return unreadable(page, line, quantityError(quantity.error));
    row.quantity = quantity.quantity;

    if (!isBlank(chargeText)) {
        row.charge = billCharge(chargeText);
        if (!row.charge)
            return unreadable(page, line, bill_text::kNoCharge);
    }
    if (!timed)
        row.service = serviceName(service.empty() ? cell(cells, BillColumn::Direction) : service);
    if (m_options.classifyNumber && !isBlank(number)) {
        const std::string digits = comparedDigits(number);
        if (!digits.empty())
            row.numberClass = m_options.classifyNumber(digits);
    }
    count(row);
    m_sink(row);
}

std::optional<ServiceWords> BillRowReader::wordsOf(std::string_view service) {
    // A bill names its services in a few words, the same on every row.
    constexpr std::size_t kMostKept = 256;
    m_serviceKey.assign(service);
    if (const auto known = m_services.find(m_serviceKey); known != m_services.end())
        return known->second;
    const std::optional<ServiceWords> words = serviceWords(service);
    if (m_services.size() < kMostKept)
        m_services.emplace(m_serviceKey, words);
    return words;
}

void BillRowReader::count(const BillRow& row) {
    ++m_summary.rows[static_cast<std::size_t>(row.kind)];
    if (row.kind != BillKind::Other)
        return;
    auto& names = m_summary.otherServices;
    const auto known = std::find_if(names.begin(), names.end(), [&](const BillSummary::Named& n) {
        return n.service == row.service;
    });
    if (known != names.end())
        ++known->rows;
    else if (names.size() < BillSummary::kMostNames)
        names.push_back({row.service, 1});
    else
        ++m_summary.otherUnnamed;
}

void BillRowReader::unreadable(std::uint32_t page, std::uint64_t line, std::string_view why) {
    ++m_summary.unreadable;
    if (m_summary.notes.size() < BillSummary::kMostNotes)
        m_summary.notes.push_back(bill_text::at(page, line, why));
}

} // namespace tariff
