#include "core/call_log/csv_date_order.h"

#include "core/call_log/call_log.h"
#include "core/call_log/call_log_texts.h"

#include <functional>

namespace tariff {

namespace {

// The strongest word two dates say of the order: one that shows it wins.
DateClue clueOf(const LogEntry& entry) {
    const DateClue start = dateClue(entry.start);
    if (!entry.hasEnd || start == DateClue::DayFirst || start == DateClue::MonthFirst)
        return start;
    const DateClue end = dateClue(entry.end);
    return end == DateClue::Nothing ? start : end;
}

// The text of the date that reads two ways: the start's, else the end's.
std::string_view twoWayDate(const LogEntry& entry) {
    return writtenDateText(dateClue(entry.start) == DateClue::Either ? entry.start : entry.end);
}

} // namespace

void CsvDateOrder::add(const LogEntry& entry) {
    LogEntry hashed = entry;
    // The builder keeps a hash of the number only, and so does what waits.
    const std::size_t hash = std::hash<std::string_view>()(entry.number);
    m_numberHash.assign(reinterpret_cast<const char*>(&hash), sizeof hash);
    hashed.number = m_numberHash;
    if (!m_order) {
        const DateClue clue = clueOf(entry);
        if (clue == DateClue::DayFirst || clue == DateClue::MonthFirst) {
            m_order =
                clue == DateClue::DayFirst ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
            release();
        } else if (clue == DateClue::Either || !m_waiting.empty()) {
            if (m_waiting.empty()) {
                m_firstTwoWayLine = entry.line;
                m_firstTwoWayDate = twoWayDate(entry);
            }
            return wait(hashed);
        }
    }
    pass(hashed);
}

void CsvDateOrder::addUnreadable(std::uint64_t line, std::string_view why) {
    if (m_waiting.empty())
        return m_builder.addUnreadable(line, why);
    Waiting waiting;
    waiting.line = line;
    waiting.why = why;
    m_waiting.push_back(waiting);
}

void CsvDateOrder::finish() {
    if (!m_waiting.empty())
        throw CsvDateOrderError(
            call_log_text::atLine(m_firstTwoWayLine, call_log_text::kUnknownDateOrder),
            m_firstTwoWayLine, m_firstTwoWayDate);
}

void CsvDateOrder::pass(const LogEntry& entry) {
    LogEntry dated = entry;
    m_start = isoDated(entry.start, m_order);
    dated.start = m_start;
    if (entry.hasEnd) {
        m_end = isoDated(entry.end, m_order);
        dated.end = m_end;
    }
    m_builder.add(dated);
}

void CsvDateOrder::wait(const LogEntry& entry) {
    Waiting waiting;
    waiting.line = entry.line;
    waiting.hasSim = entry.hasSim;
    waiting.hasEnd = entry.hasEnd;
    waiting.skip = entry.skip;
    const std::array<std::string_view, 6> texts = {entry.start, entry.end,    entry.duration,
                                                   entry.type,  entry.number, entry.sim};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        waiting.sizes[i] = static_cast<std::uint32_t>(texts[i].size());
        m_texts.append(texts[i]);
    }
    m_waiting.push_back(waiting);
    if (m_texts.size() + m_waiting.size() * sizeof(Waiting) > kMostWaiting)
        finish();
}

void CsvDateOrder::release() {
    std::string_view texts = m_texts;
    for (const Waiting& waiting : m_waiting) {
        if (!waiting.why.empty()) {
            m_builder.addUnreadable(waiting.line, waiting.why);
            continue;
        }
        std::array<std::string_view, 6> parts;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            parts[i] = texts.substr(0, waiting.sizes[i]);
            texts.remove_prefix(waiting.sizes[i]);
        }
        LogEntry entry;
        entry.line = waiting.line;
        entry.start = parts[0];
        entry.end = parts[1];
        entry.duration = parts[2];
        entry.type = parts[3];
        entry.number = parts[4];
        entry.sim = parts[5];
        entry.hasSim = waiting.hasSim;
        entry.hasEnd = waiting.hasEnd;
        entry.skip = waiting.skip;
        pass(entry);
    }
    m_waiting.clear();
    m_waiting.shrink_to_fit();
    m_texts.clear();
    m_texts.shrink_to_fit();
}

} // namespace tariff
