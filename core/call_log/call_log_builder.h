#pragma once

#include "core/call_log/call_log.h"
#include "core/call_log/duplicate_calls.h"
#include "core/call_log/other_sim_cards.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tariff {

// The texts of one entry of a log as its format gives them; they are read
// and forgotten at once.
struct LogEntry {
    std::uint64_t line = 0;
    std::string_view start;
    std::string_view duration;
    std::string_view type;
    std::string_view number;
    std::string_view sim;
    bool hasSim = false;
    // A log that gives the call's end instead of its duration (a switch's
    // export): the talk is end - start, the end read as the start is.
    std::string_view end;
    bool hasEnd = false;
    // What a column of the log says the entry is, when it is no call the
    // operator bills (an app's call, a short message): counted so at once.
    std::optional<SkipKind> skip;
};

// Judges the entries of a log one by one, whatever its format: what counts,
// what is skipped and why.
class CallLogBuilder {
public:
    static constexpr std::size_t kUnreadableNotes = 5;

    explicit CallLogBuilder(const CallLogOptions& options) : m_options(options) {}

    void add(const LogEntry& entry);
    // An entry that could not be read at all.
    void addUnreadable(std::uint64_t line, std::string_view why);

    // Where a broken file stopped being read: noted as unreadable and as the
    // log's stoppedAt. Throws when no call counts yet: the calls may all lie
    // past the break, so the break is the news, not an empty log.
    void brokenAt(std::uint64_t line, std::string_view why);

    // The log. Throws CallLogError when no call counts: at the first
    // unreadable entry when nothing could be read, else at lastLine.
    CallLog finish(std::uint64_t lastLine);

private:
    const CallLogOptions& m_options;
    CallLog m_log;
    DuplicateCalls m_duplicates;
    OtherSimCards m_otherSims;
    std::uint64_t m_ofTheSim = 0; // readable entries of the card --sim names
    std::uint64_t m_readable = 0;
    std::uint64_t m_firstUnreadableLine = 0;
    std::string m_firstUnreadable;
};

} // namespace tariff
