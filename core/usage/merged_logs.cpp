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

// std::set_union keeps each equal entry max(m, n) times. Each log is sorted
// where it lies and freed once joined, so one log of ten million calls is
// never held twice; entries of equal keys are equal in every field, so no
// order among them needs keeping.
template <class Entry> Merged<Entry> merged(std::vector<std::vector<Entry>>&& logs) {
    const auto before = [](const Entry& a, const Entry& b) { return keyOf(a) < keyOf(b); };
    Merged<Entry> result;
    std::uint64_t total = 0;
    for (std::vector<Entry>& log : logs) {
        std::vector<Entry> sorted = std::move(log);
        if (!std::is_sorted(sorted.begin(), sorted.end(), before))
            std::sort(sorted.begin(), sorted.end(), before);
        total += sorted.size();
        if (result.entries.empty()) {
            result.entries = std::move(sorted);
            continue;
        }
        std::vector<Entry> joined;
        joined.reserve(result.entries.size() + sorted.size());
        std::set_union(result.entries.begin(), result.entries.end(), sorted.begin(), sorted.end(),
                       std::back_inserter(joined), before);
        result.entries = std::move(joined);
    }
    result.copies = total - result.entries.size();
    return result;
}

} // namespace

Merged<Call> mergedCalls(const std::vector<std::vector<Call>>& logs) {
    return merged(std::vector<std::vector<Call>>(logs));
}
Merged<Call> mergedCalls(std::vector<std::vector<Call>>&& logs) {
    return merged(std::move(logs));
}
Merged<Sms> mergedMessages(const std::vector<std::vector<Sms>>& logs) {
    return merged(std::vector<std::vector<Sms>>(logs));
}

} // namespace tariff
