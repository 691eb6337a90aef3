// Logs whose size could cost without bound: a huge token, blank space
// before the first byte.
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

// 1048576 bytes, the length at which the cases below part: a start tag of just this size is read,
// and one a byte longer is passed over.
constexpr std::size_t kMegabyte = 1 << 20;

CallLogOptions moscow() {
    CallLogOptions options;
    options.zone = &namedCallZone("Europe/Moscow");
    return options;
}

// A backup of three calls, the second's contact name `name`, then an
// entry whose duration does not read: its note shows the line counted
// past whatever the name holds.
std::string backup(const std::string& name, const std::string& between = "") {
    return "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<calls count=\"4\">\n"
           "<call date=\"1788242400000\" duration=\"38\" type=\"1\" />\n" +
           between + "<call date=\"1788242460000\" duration=\"61\" type=\"2\" contact_name=\"" +
           name +
           "\" />\n"
           "<call date=\"1788242520000\" duration=\"45\" type=\"2\" />\n"
           "<call date=\"1788242580000\" duration=\"x\" type=\"2\" />\n"
           "</calls>\n";
}

// A name that makes its start tag `size` bytes long, with two line breaks.
std::string nameForTag(std::size_t size) {
    // The tag as backup writes it around an empty name: 68 characters, which leaves 1048508 for
    // the name when size is a megabyte.
    const std::size_t tag = std::string("<call date=\"1788242460000\" duration=\"61\" type=\"2\" "
                                        "contact_name=\"\" />")
                                .size();
    // size has to exceed the tag by at least 21: with less, the breaks below fall outside the
    // name, and a size under the tag's makes the unsigned difference wrap round.
    std::string name(size - tag, 'a');
    // The breaks replace letters, so the length stays as asked.
    name[10] = '\n';
    name[20] = '\n';
    return name;
}

struct SizedCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> calls;
    std::string skips;
    std::vector<std::string> unreadable;
};

class SizedLogTest : public testing::TestWithParam<SizedCase> {};

TEST_P(SizedLogTest, ReadsTheCallsAroundIt) {
    const SizedCase& c = GetParam();
    for (const std::size_t size : test::kBlockSizes) {
        // The whole log is read again for each block size, so a new case costs its megabytes many
        // times over.
        const CallLog log = readCallLogBytes(c.bytes, moscow(), size);
        EXPECT_EQ(callTexts(log), c.calls) << "blocks of " << size;
        EXPECT_EQ(skipText(log.skipped), c.skips) << "blocks of " << size;
        EXPECT_EQ(log.unreadable, c.unreadable) << "blocks of " << size;
    }
}

const std::vector<std::string> kAll = {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 61",
                                       "out 2026-09-01T06:02:00Z 45"};
// What is left when the second call's tag is too long: the call at 06:01 is gone and the third is
// still read.
const std::vector<std::string> kAroundTheSecond = {"in 2026-09-01T06:00:00Z 38",
                                                   "out 2026-09-01T06:02:00Z 45"};

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizedLogTest,
    testing::Values(
        SizedCase{"TagOfAMegabyte",
                  backup(nameForTag(kMegabyte)),
                  kAll,
                  "unreadable 1",
                  {"строка 8: не прочитана длительность звонка"}},
        SizedCase{"TagLongerThanAMegabyte",
                  backup(nameForTag(kMegabyte + 1)),
                  kAroundTheSecond,
                  "unreadable 2",
                  {"строка 4: запись длиннее 1 МБ, она не прочитана",
                   "строка 8: не прочитана длительность звонка"}},
        SizedCase{"CommentLongerThanAMegabyte",
                  backup("Аня", "<!--" + std::string(kMegabyte, '\n') + "-->\n"),
                  kAll,
                  "unreadable 1",
                  {"строка 1048583: не прочитана длительность звонка"}},
        SizedCase{"EndTagLongerThanAMegabyte",
                  "<calls>\n<call date=\"1788242400000\" duration=\"38\" type=\"1\" />\n</calls" +
                      std::string(2 * kMegabyte, ' ') + ">\n",
                  {"in 2026-09-01T06:00:00Z 38"},
                  "unreadable 1",
                  {"строка 3: файл XML повреждён, дальше он не прочитан"}},
        // XML allows no blank space before its declaration; a log that
        // has some reads, its lines counted from the file's first.
        SizedCase{"BlankLinesBeforeTheDeclaration",
                  "\r\n\n \r" + backup("Аня"),
                  kAll,
                  "unreadable 1",
                  {"строка 9: не прочитана длительность звонка"}},
        SizedCase{"MegabyteOfBlankLinesBeforeJson",
                  "\xEF\xBB\xBF" + std::string(kMegabyte, '\n') +
                      "[{\"date\": 1788242400000, \"duration\": 38, \"type\": 1},\n"
                      "{\"date\": \"x\", \"duration\": 5, \"type\": 1}]",
                  {"in 2026-09-01T06:00:00Z 38"},
                  "unreadable 1",
                  {"строка 1048578: не прочитано время начала звонка"}},
        SizedCase{"MegabyteOfSpacesBeforeCsv",
                  "\xEF\xBB\xBF" + std::string(kMegabyte, ' ') + "\r\n\r\n" +
                      "date,duration,type\n2026-09-01 09:00:00,38,incoming\nx,5,incoming\n",
                  {"in 2026-09-01T06:00:00Z 38"},
                  "unreadable 1",
                  {"строка 5: не прочитано время начала звонка"}}),
    CaseName());

} // namespace
} // namespace tariff
