#include "core/call_log/call_log_builder.h"

#include "core/call_log/call_log_texts.h"
#include "core/call_log/call_time.h"
#include "core/call_log/call_type.h"
#include "core/plan/number_classes.h"

#include <limits>

namespace tariff {

namespace {

// Floor division: a start before 1970 keeps its second.
std::int64_t wholeSeconds(std::int64_t millis) {
    return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

std::uint8_t typeKey(const CallType& type) {
    return type.answered ? static_cast<std::uint8_t>(type.direction)
                         : static_cast<std::uint8_t>(16 + static_cast<int>(type.skip));
}

// The whole seconds from start to end; nothing for an end that cannot be
// read or lies before the start.
std::optional<std::uint32_t> talkUntil(std::int64_t startMillis, std::string_view end,
                                       const LocalTimeZone* zone) {
    const auto endMillis = callStartMillis(end, zone);
    if (!endMillis)
        return std::nullopt;
    const std::int64_t seconds = wholeSeconds(*endMillis) - wholeSeconds(startMillis);
    if (seconds < 0 || seconds > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(seconds);
}

} // namespace

void CallLogBuilder::add(const LogEntry& entry) {
    if (entry.skip) {
        ++m_readable;
        return m_log.skipped.add(*entry.skip);
    }
    const auto start = callStartMillis(entry.start, m_options.zone);
    if (!start)
        return addUnreadable(entry.line, call_log_text::kNoStart);
    if (!isPossibleCallStart(*start))
        return addUnreadable(entry.line, call_log_text::kImpossibleStart);
    const auto talk = entry.hasEnd ? talkUntil(*start, entry.end, m_options.zone)
                                   : callTalkSeconds(entry.duration);
    if (!talk || *talk > Call::kLongestTalk)
        return addUnreadable(entry.line, call_log_text::kNoDuration);
    const auto type = callType(entry.type);
    if (!type)
        return addUnreadable(entry.line, call_log_text::kNoType);
    ++m_readable;
    if (m_options.sim) {
        if (entry.hasSim && entry.sim == *m_options.sim) {
            ++m_ofTheSim;
        } else if (type->answered || !entry.hasSim || !isNoSimCard(entry.sim)) {
            // A call the phone tied to no card ("null") may be this card's:
            // one not answered still counts as what it was.
            m_otherSims.note(entry.hasSim, entry.sim);
            return m_log.skipped.add(SkipKind::Other);
        }
    }
    if (m_duplicates.seenBefore(*start, typeKey(*type), *talk, entry.number))
        return m_log.skipped.add(SkipKind::Duplicate);
    if (!type->answered)
        return m_log.skipped.add(type->skip);
    if (*talk == 0)
        return m_log.skipped.add(SkipKind::ZeroLength);
    const std::uint8_t numbers =
        m_options.numberClasses != nullptr && type->direction == CallDirection::Outgoing
            ? m_options.numberClasses->classify(entry.number)
            : 0;
    m_log.calls.push_back(Call{wholeSeconds(*start), *talk, type->direction, numbers});
}

void CallLogBuilder::addUnreadable(std::uint64_t line, std::string_view why) {
    m_log.skipped.add(SkipKind::Unreadable);
    if (m_firstUnreadable.empty()) {
        m_firstUnreadableLine = line;
        m_firstUnreadable = why;
    }
    if (m_log.unreadable.size() < kUnreadableNotes)
        m_log.unreadable.push_back(call_log_text::atLine(line, why));
}

void CallLogBuilder::brokenAt(std::uint64_t line, std::string_view why) {
    if (m_log.calls.empty())
        throw CallLogError(call_log_text::atLine(line, why), line);
    addUnreadable(line, why);
    m_log.stoppedAt = line;
}

CallLog CallLogBuilder::finish(std::uint64_t lastLine) {
    if (!m_log.calls.empty())
        return std::move(m_log);
    if (m_readable == 0 && !m_firstUnreadable.empty())
        throw CallLogError(call_log_text::atLine(m_firstUnreadableLine, m_firstUnreadable),
                           m_firstUnreadableLine);
    if (m_ofTheSim == 0 && m_otherSims.any())
        throw CallLogError(call_log_text::atLine(lastLine, m_otherSims.text()), lastLine);
    const std::string_view why =
        m_readable == 0 ? call_log_text::kNoCalls : call_log_text::kNoAnsweredCall;
    throw CallLogError(call_log_text::atLine(lastLine, why), lastLine);
}

} // namespace tariff
