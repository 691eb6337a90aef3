#pragma once

#include "core/call_log/call_log.h"

#include <date/date.h>

#include <chrono>
#include <string>
#include <vector>

namespace tariff::test {

// "in 2026-09-01T06:00:00Z 38": a call as the tests' tables write it.
inline std::string callText(const Call& call) {
    const date::sys_seconds start{std::chrono::seconds(call.startSeconds)};
    return std::string(call.direction == CallDirection::Incoming ? "in " : "out ") +
           date::format("%FT%TZ", start) + " " + std::to_string(call.talkSeconds);
}

inline std::vector<std::string> callTexts(const CallLog& log) {
    std::vector<std::string> texts;
    for (const Call& call : log.calls)
        texts.push_back(callText(call));
    return texts;
}

// "missed 1, zeroLength 2": the kinds with a count, in their order.
inline std::string skipText(const SkipCounts& skipped) {
    std::string text;
    for (std::size_t i = 0; i < kSkipKindCount; ++i) {
        const auto kind = static_cast<SkipKind>(i);
        if (skipped[kind] == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += std::string(skipKindKey(kind)) + " " + std::to_string(skipped[kind]);
    }
    return text;
}

} // namespace tariff::test
