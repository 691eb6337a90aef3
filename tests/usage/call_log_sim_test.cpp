// `--sim ID`: the calls of one SIM card.
#include "core/call_log/call_log.h"
#include "core/usage/call_zone.h"

#include "tests/calc/named_case.h"
#include "tests/usage/call_log_printing.h"
#include "tests/usage/log_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::callTexts;
using test::RefusedCase;
using test::skipText;

// The card's id is text. In the cases below "1" has to match the XML attribute, the JSON number 1
// and the CSV cell alike.
CallLogOptions ofSim(const char* sim) {
    CallLogOptions options;
    options.zone = &namedCallZone("Europe/Moscow");
    options.sim = sim;
    return options;
}

// A backup entry a minute after the one before: the SIM id as given (an
// empty `sim` leaves the attribute out).
std::string entry(int minute, int type, int duration, const std::string& sim) {
    // The LL suffixes keep the milliseconds in at least 64 bits: minute 4 gives 1788242640000,
    // which is 06:04 UTC. Different minutes also keep two entries from being the same call. A sim
    // of "null" is written out as that word, which the reader treats otherwise than a missing
    // attribute.
    return "<call number=\"+7900000000" + std::to_string(minute % 10) + "\" date=\"" +
           std::to_string(1788242400000LL + minute * 60000LL) + "\" duration=\"" +
           std::to_string(duration) + "\" type=\"" + std::to_string(type) + "\"" +
           (sim.empty() ? std::string() : " subscription_id=\"" + sim + "\"") + " />\n";
}

std::string backup(const std::vector<std::string>& entries) {
    std::string xml = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<calls>\n";
    for (const std::string& e : entries)
        xml += e;
    return xml + "</calls>\n";
}

struct SimCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> calls;
    // In the wording and order of skipText, which leaves out the kinds with a count of zero.
    std::string skips;
};

class SimLogTest : public testing::TestWithParam<SimCase> {};

TEST_P(SimLogTest, CountsTheCallsOfTheCard) {
    const SimCase& c = GetParam();
    for (const std::size_t size : test::kBlockSizes) {
        // The card asked for is fixed, so the bytes of a new case have to be written around card
        // 1.
        const CallLog log = readCallLogBytes(c.bytes, ofSim("1"), size);
        EXPECT_EQ(callTexts(log), c.calls) << "blocks of " << size;
        EXPECT_EQ(skipText(log.skipped), c.skips) << "blocks of " << size;
    }
}

// In the first case the three unanswered entries marked null keep their own kinds. The answered
// one marked null, the missed one of card 2 and the missed one with no attribute at all become
// other, which makes 3. In JSON both null and the string "null" leave a missed call missed; in CSV
// an empty cell does.
INSTANTIATE_TEST_SUITE_P(Cards, SimLogTest,
                         testing::Values(
                             // The phone ties a missed call to no card: it stays a missed call;
                             // an answered call without a card is not this card's.
                             SimCase{"NotAnsweredWithoutCard",
                                     backup({entry(0, 1, 38, "1"), entry(1, 3, 0, "null"),
                                             entry(2, 5, 0, "null"), entry(3, 6, 0, "null"),
                                             entry(4, 2, 20, "null"), entry(5, 3, 0, "2"),
                                             entry(6, 3, 0, "")}),
                                     {"in 2026-09-01T06:00:00Z 38"},
                                     "missed 1, rejected 1, blocked 1, other 3"},
                             SimCase{"JsonNullCard",
                                     "[{\"date\": 1788242400000, \"duration\": 38, \"type\": 1, "
                                     "\"subscription_id\": 1},\n"
                                     " {\"date\": 1788242460000, \"duration\": 0, \"type\": 3, "
                                     "\"subscription_id\": null},\n"
                                     " {\"date\": 1788242520000, \"duration\": 0, \"type\": 3, "
                                     "\"subscription_id\": \"null\"},\n"
                                     " {\"date\": 1788242580000, \"duration\": 9, \"type\": 1, "
                                     "\"subscription_id\": null}]\n",
                                     {"in 2026-09-01T06:00:00Z 38"},
                                     "missed 2, other 1"},
                             SimCase{"CsvEmptyCard",
                                     "date,duration,type,subscription_id\n"
                                     "2026-09-01 09:00:00,38,incoming,1\n"
                                     "2026-09-01 09:01:00,0,missed,\n"
                                     "2026-09-01 09:02:00,0,missed,2\n",
                                     {"in 2026-09-01T06:00:00Z 38"},
                                     "missed 1, other 1"}),
                         CaseName());

class NoCallOfTheSimTest : public testing::TestWithParam<RefusedCase> {};

// Ids up to eight letters or digits are the phone's numbering of its
// cards and are shown; a long one may be a card's serial number and never
// is.
TEST_P(NoCallOfTheSimTest, NamesTheCardsTheLogHolds) {
    const RefusedCase& c = GetParam();
    // Card 3 is in none of the logs but the last, where its one entry is a missed call.
    test::expectRefused(c.bytes, ofSim("3"), c.message, c.line);
}

// Ten cards, the first of them thrice.
std::vector<std::string> tenCards() {
    std::vector<std::string> entries;
    // At i = 4 and i = 9 the remainder is 4 and the id falls back to sim0, so twelve entries hold
    // ten ids: sim0 to sim3, sim5 to sim8, sim10 and sim11. The refusal lists the first eight in
    // order of appearance and covers the last two with the words for "and others".
    for (int i = 0; i < 12; ++i)
        entries.push_back(entry(i, 1, 10, "sim" + std::to_string(i % 5 == 4 ? 0 : i)));
    return entries;
}

// A card is listed once however many entries it has. The two twenty-character ids share one phrase
// after the short id, though one of them comes before it in the log. An empty sim and "null" both
// count as no card given; when no entry has a card, the message is another one, without a list.
INSTANTIATE_TEST_SUITE_P(
    Cards, NoCallOfTheSimTest,
    testing::Values(
        RefusedCase{"TwoOtherCards",
                    backup({entry(0, 1, 38, "1"), entry(1, 2, 5, "2"), entry(2, 3, 0, "1")}),
                    "строка 7: все звонки журнала — с других SIM-карт (--sim); SIM-карты в "
                    "журнале: «1», «2»",
                    7},
        RefusedCase{"SerialNumbersNotShown",
                    backup({entry(0, 1, 38, "89701012345678901234"), entry(1, 2, 5, "1"),
                            entry(2, 2, 5, "8970101234567890123X")}),
                    "строка 7: все звонки журнала — с других SIM-карт (--sim); SIM-карты в "
                    "журнале: «1» и с длинными номерами, которые не показываются",
                    7},
        RefusedCase{"OnlySerialNumbers", backup({entry(0, 1, 38, "89701012345678901234")}),
                    "строка 5: все звонки журнала — с других SIM-карт (--sim); SIM-карты в "
                    "журнале: с длинными номерами, которые не показываются",
                    5},
        RefusedCase{"SomeWithoutCard",
                    backup({entry(0, 1, 38, ""), entry(1, 2, 5, "2"), entry(2, 1, 7, "null")}),
                    "строка 7: все звонки журнала — с других SIM-карт (--sim); SIM-карты в "
                    "журнале: «2»; у части звонков SIM-карта не указана",
                    7},
        RefusedCase{"NoneWithACard", backup({entry(0, 1, 38, ""), entry(1, 2, 5, "null")}),
                    "строка 6: ни у одного звонка журнала не указана SIM-карта (--sim)", 6},
        RefusedCase{"ManyCards", backup(tenCards()),
                    "строка 16: все звонки журнала — с других SIM-карт (--sim); SIM-карты в "
                    "журнале: «sim0», «sim1», «sim2», «sim3», «sim5», «sim6», «sim7», «sim8» и "
                    "другие",
                    16},
        // Only missed calls of the card: it is there, with no talk.
        RefusedCase{"OnlyMissedCallsOfTheCard", backup({entry(0, 1, 38, "1"), entry(1, 3, 0, "3")}),
                    "строка 6: в журнале нет ни одного состоявшегося звонка с разговором", 6}),
    CaseName());

} // namespace
} // namespace tariff
