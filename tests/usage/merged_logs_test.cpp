#include "core/usage/merged_logs.h"

#include <gtest/gtest.h>

namespace tariff {
namespace {

constexpr auto kIn = CallDirection::Incoming;
constexpr auto kOut = CallDirection::Outgoing;

TEST(MergedLogs, OverlappingBackupsCountEachCallOnce) {
    const struct {
        const char* name;
        std::vector<std::vector<Call>> logs;
        std::vector<Call> calls;
        std::uint64_t copies;
    } cases[] = {
        {"one log, kept whole in order of start",
         {{{200, 5, kIn}, {100, 7, kOut}, {100, 7, kOut}}},
         {{100, 7, kOut}, {100, 7, kOut}, {200, 5, kIn}},
         0},
        {"the second backup overlaps the first",
         {{{100, 7, kOut}, {200, 5, kIn}}, {{200, 5, kIn}, {300, 9, kIn}}},
         {{100, 7, kOut}, {200, 5, kIn}, {300, 9, kIn}},
         1},
        {"same start, other direction or talk: other calls",
         {{{100, 7, kOut}}, {{100, 7, kIn}, {100, 8, kOut}}},
         {{100, 7, kIn}, {100, 7, kOut}, {100, 8, kOut}},
         0},
        {"twice in one log, once in the other: twice",
         {{{100, 7, kOut}, {100, 7, kOut}}, {{100, 7, kOut}}, {{100, 7, kOut}}},
         {{100, 7, kOut}, {100, 7, kOut}},
         2},
        {"an empty log, then one out of order",
         {{}, {{300, 9, kIn}, {100, 7, kOut}}},
         {{100, 7, kOut}, {300, 9, kIn}},
         0},
        {"no log", {}, {}, 0},
    };
    for (const auto& c : cases) {
        const Merged<Call> merged = mergedCalls(c.logs);
        EXPECT_EQ(merged.entries, c.calls) << c.name;
        EXPECT_EQ(merged.copies, c.copies) << c.name;
        // The same when the logs are handed over, as the command line does.
        std::vector<std::vector<Call>> logs = c.logs;
        const Merged<Call> handedOver = mergedCalls(std::move(logs));
        EXPECT_EQ(handedOver.entries, c.calls) << c.name;
        EXPECT_EQ(handedOver.copies, c.copies) << c.name;
    }
}

// A message sent to three people at once is three messages in both
// backups: still three.
TEST(MergedLogs, AGroupMessageStaysAsManyAsItsPeople) {
    const Sms sent{100, 2, SmsDirection::Sent, false};
    const Sms received{100, 0, SmsDirection::Received, false};
    const Sms mms{100, 0, SmsDirection::Received, true};
    const Merged<Sms> merged =
        mergedMessages({{sent, sent, sent, received}, {sent, sent, sent, mms}});
    EXPECT_EQ(merged.entries, (std::vector<Sms>{received, mms, sent, sent, sent}));
    EXPECT_EQ(merged.copies, 3u);
}

} // namespace
} // namespace tariff
