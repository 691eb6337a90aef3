#include "core/usage/merged_logs.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace tariff {

namespace {

auto keyOf(const Call& call) {
    return std::tuple(call.startSeconds, call.direction, call.talkSeconds, call.numberClass);
}
auto keyOf(const Sms& sms) {
    return std::tuple(sms.startSeconds, sms.direction, sms.mms, sms.parts);
}

// std::set_union keeps each equal entry max(m, n) times.
template <class Entry> Merged<Entry> merged(const std::vector<std::vector<Entry>>& logs) {
    const auto before = [](const Entry& a, const Entry& b) { return keyOf(a) < keyOf(b); };
    Merged<Entry> result;
    std::uint64_t total = 0;
    for (const std::vector<Entry>& log : logs) {
        std::vector<Entry> sorted = log;
        std::stable_sort(sorted.begin(), sorted.end(), before);
        std::vector<Entry> joined;
        joined.reserve(result.entries.size() + sorted.size());
        std::set_union(result.entries.begin(), result.entries.end(), sorted.begin(), sorted.end(),
                       std::back_inserter(joined), before);
        result.entries = std::move(joined);
        total += log.size();
    }
    result.copies = total - result.entries.size();
    return result;
}

} // namespace

Merged<Call> mergedCalls(const std::vector<std::vector<Call>>& logs) {
    return merged(logs);
}
Merged<Sms> mergedMessages(const std::vector<std::vector<Sms>>& logs) {
    return merged(logs);
}

} // namespace tariff
