#include "core/call_log/duplicate_calls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tariff {
namespace {

// An entry is a duplicate only when its start, type, talk and number are
// all those of an earlier one.
TEST(DuplicateCalls, AnEntryAgainIsADuplicateAndAnyOtherIsNot) {
    DuplicateCalls seen;
    EXPECT_FALSE(seen.seenBefore(1788242400000, 1, 38, "+79000000001"));
    EXPECT_TRUE(seen.seenBefore(1788242400000, 1, 38, "+79000000001"));
    EXPECT_FALSE(seen.seenBefore(1788242400001, 1, 38, "+79000000001"));
    EXPECT_FALSE(seen.seenBefore(1788242400000, 2, 38, "+79000000001"));
    EXPECT_FALSE(seen.seenBefore(1788242400000, 1, 39, "+79000000001"));
    EXPECT_FALSE(seen.seenBefore(1788242400000, 1, 38, "+79000000002"));
    EXPECT_FALSE(seen.seenBefore(1788242400000, 1, 38, ""));
    EXPECT_TRUE(seen.seenBefore(1788242400000, 1, 38, ""));
    EXPECT_TRUE(seen.seenBefore(1788242400000, 2, 38, "+79000000001"));
}

// Two million entries, then each of them again: every one found the
// second time and none the first, in buckets that hold little more than
// the six bytes of each entry they keep (the table of whole hashes before
// them held 16 to 32).
TEST(DuplicateCalls, ManyEntriesTakeAboutSevenBytesEach) {
    constexpr int kEntries = 2'000'000;
    DuplicateCalls seen;
    const auto entry = [&](int i) {
        return seen.seenBefore(
            1788242400000 + std::int64_t{i} * 61'000, static_cast<std::uint8_t>(1 + i % 3),
            static_cast<std::uint32_t>(i % 900), "+7900" + std::to_string(i % 5000));
    };
    int firstSeen = 0;
    for (int i = 0; i < kEntries; ++i)
        firstSeen += entry(i) ? 1 : 0;
    int secondSeen = 0;
    for (int i = 0; i < kEntries; ++i)
        secondSeen += entry(i) ? 1 : 0;
    EXPECT_EQ(firstSeen, 0);
    EXPECT_EQ(secondSeen, kEntries);
    const std::size_t perBucket = sizeof(std::vector<int>);
    EXPECT_LE(seen.keptBytes(), kEntries * 7 + DuplicateCalls::kBuckets * (perBucket + 6 * 4));
}

} // namespace
} // namespace tariff
