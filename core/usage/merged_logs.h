#pragma once

#include "core/call_log/call.h"
#include "core/usage/sms_log.h"

#include <cstdint>
#include <vector>

namespace tariff {

// The calls or messages of several logs as one: overlapping backups of one
// phone hold the same entries. No number is left to tell entries apart, so
// an entry is its start second, direction and length (talk, parts); each
// such entry counts as often as the log holding it most often holds it (a
// message sent to three people at once stays three), the others are the
// copies. The result is in order of start.
template <class Entry> struct Merged {
    std::vector<Entry> entries;
    std::uint64_t copies = 0;
};

Merged<Call> mergedCalls(const std::vector<std::vector<Call>>& logs);
// The same, the logs' own memory reused and freed as they are joined.
Merged<Call> mergedCalls(std::vector<std::vector<Call>>&& logs);
Merged<Sms> mergedMessages(const std::vector<std::vector<Sms>>& logs);

} // namespace tariff
