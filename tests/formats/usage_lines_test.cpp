#include "formats/usage_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tariff {
namespace {

SkipCounts counts(std::vector<std::pair<SkipKind, std::uint64_t>> kinds) {
    SkipCounts skipped;
    for (const auto& [kind, count] : kinds)
        skipped.counts[static_cast<std::size_t>(kind)] = count;
    return skipped;
}

// Only the kinds that occur, in their order, each word in the form its count
// asks for: 1, 21, 101 one; 2–4, 22 few; 5–20, 11–14, 111 many.
TEST(SkippedSentence, NamesTheKindsThatOccurInTheFormTheirCountAsks) {
    const std::vector<std::pair<SkipCounts, std::string>> cases = {
        {counts({}), ""},
        {counts({{SkipKind::Missed, 40}, {SkipKind::Rejected, 3}, {SkipKind::ZeroLength, 25}}),
         "пропущено: 40 пропущенных, 3 отклонённых, 25 нулевой длительности"},
        {counts({{SkipKind::Missed, 1}, {SkipKind::Rejected, 21}, {SkipKind::Blocked, 101}}),
         "пропущено: 1 пропущенный, 21 отклонённый, 101 заблокированный"},
        {counts({{SkipKind::Missed, 2}, {SkipKind::Duplicate, 22}, {SkipKind::Unreadable, 4}}),
         "пропущено: 2 пропущенных, 22 повтора, 4 нечитаемые записи"},
        {counts({{SkipKind::Duplicate, 5}, {SkipKind::Unreadable, 11}, {SkipKind::Other, 12}}),
         "пропущено: 12 прочих, 5 повторов, 11 нечитаемых записей"},
        {counts({{SkipKind::Duplicate, 111}, {SkipKind::Unreadable, 1}}),
         "пропущено: 111 повторов, 1 нечитаемая запись"},
        {counts(
             {{SkipKind::Duplicate, 14}, {SkipKind::Voicemail, 1}, {SkipKind::OutsidePeriod, 2}}),
         "пропущено: 1 на голосовую почту, 14 повторов, 2 вне периода"},
    };
    for (const auto& [skipped, sentence] : cases)
        EXPECT_EQ(skippedSentence(skipped), sentence);
}

} // namespace
} // namespace tariff
