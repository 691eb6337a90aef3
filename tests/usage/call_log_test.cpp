#include "core/call_log/call_log.h"
#include "core/usage/call_zone.h"

#include "core/files/file_error.h"
#include "tests/calc/named_case.h"
#include "tests/support/temp_folder.h"
#include "tests/usage/call_log_printing.h"
#include "tests/usage/log_blocks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::callTexts;
using test::RefusedCase;
using test::skipText;

// An Android backup: 2026-09-01 06:00 UTC is 1788242400000. The first call
// comes again (a merged backup), its name carrying an emoji as surrogate
// halves.
constexpr const char* kBackupXml =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
    "<calls count=\"10\">\n"
    "  <call number=\"+79000000001\" duration=\"38\" date=\"1788242400000\" type=\"1\" "
    "presentation=\"1\" subscription_id=\"1\" readable_date=\"1 сент. 2026 г. 09:00:00\" "
    "contact_name=\"Аня &#55357;&#56838;\" />\n"
    "  <call number=\"+79000000002\" duration=\"61\" date=\"1788242460500\" type=\"2\" "
    "subscription_id=\"2\" contact_name=\"(Unknown)\" />\n"
    "  <call number=\"+79000000003\" duration=\"0\" date=\"1788242520000\" type=\"3\" "
    "subscription_id=\"1\" />\n"
    "  <call number=\"+79000000003\" duration=\"0\" date=\"1788242580000\" type=\"2\" "
    "subscription_id=\"1\" />\n"
    "  <call number=\"+79000000004\" duration=\"12\" date=\"1788242640000\" type=\"9\" "
    "subscription_id=\"1\" />\n"
    "  <call number=\"+79000000004\" duration=\"12\" date=\"1788242700000\" type=\"7\" "
    "subscription_id=\"1\" />\n"
    "  <call number=\"+79000000001\" duration=\"38\" date=\"1788242400000\" type=\"1\" "
    "subscription_id=\"1\" contact_name=\"Аня &#55357;&#56838;\" />\n"
    "  <call number=\"+79000000005\" duration=\"0\" date=\"1788242760000\" type=\"5\" "
    "subscription_id=\"1\" />\n"
    "  <call number=\"+79000000006\" duration=\"20\" date=\"1788242820000\" type=\"6\" />\n"
    "  <call number=\"+79000000001\" duration=\"38\" date=\"1788242400000\" type=\"2\" "
    "subscription_id=\"1\" />\n"
    "</calls>\n";

const std::vector<std::string> kBackupCalls = {
    "in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 61", "out 2026-09-01T06:00:00Z 38"};
constexpr const char* kBackupSkips =
    "missed 1, rejected 1, blocked 1, other 2, zeroLength 1, duplicate 1";

// A JSON export: numbers and strings alike, keys it does not know and
// values nested in an entry passed over.
constexpr const char* kExportJson =
    "[\n"
    "  {\"number\": \"+79000000001\", \"date\": 1788242400000, \"duration\": \"38\", "
    "\"type\": 1, \"subscription_id\": \"1\", \"name\": \"Аня\"},\n"
    "  {\"number\": \"+79000000002\", \"date\": \"1788242460000\", \"duration\": 61, "
    "\"type\": \"2\", \"extra\": {\"date\": 5, \"nested\": [1, {\"type\": 3}]}},\n"
    "  {\"date\": 1788242520000, \"duration\": 0, \"type\": 3, \"is_read\": true, "
    "\"geocoded\": null},\n"
    "  {\"date\": 1788242580000, \"duration\": 45.0, \"type\": 2},\n"
    "  {\"date\": \"вчера\", \"duration\": 10, \"type\": 1}\n"
    "]\n";

const std::vector<std::string> kExportCalls = {
    "in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 61", "out 2026-09-01T06:03:00Z 45"};

CallLogOptions moscow() {
    CallLogOptions options;
    options.zone = &namedCallZone("Europe/Moscow");
    return options;
}

TEST(CallLog, ReadsAnAndroidBackup) {
    const CallLog log = readCallLogBytes(kBackupXml, moscow());
    EXPECT_EQ(callTexts(log), kBackupCalls);
    EXPECT_EQ(skipText(log.skipped), kBackupSkips);
    EXPECT_TRUE(log.unreadable.empty());
}

TEST(CallLog, ASimCardLeavesTheOthersAndTheUnmarkedOnesAsOther) {
    CallLogOptions options = moscow();
    options.sim = "1";
    const CallLog log = readCallLogBytes(kBackupXml, options);
    EXPECT_EQ(callTexts(log), (std::vector<std::string>{"in 2026-09-01T06:00:00Z 38",
                                                        "out 2026-09-01T06:00:00Z 38"}));
    EXPECT_EQ(skipText(log.skipped), "missed 1, rejected 1, other 4, zeroLength 1, duplicate 1");
}

TEST(CallLog, ReadsAJsonExport) {
    const CallLog log = readCallLogBytes(kExportJson, moscow());
    EXPECT_EQ(callTexts(log), kExportCalls);
    EXPECT_EQ(skipText(log.skipped), "missed 1, unreadable 1");
    EXPECT_EQ(log.unreadable,
              std::vector<std::string>{"строка 6: не прочитано время начала звонка"});
}

TEST(CallLog, ReadsAJsonExportWrappedInAnObject) {
    const CallLog log = readCallLogBytes(
        "{\"version\": 2, \"calls\": [{\"date\": 1788242400000, \"duration\": 38, \"type\": 1}]}",
        moscow());
    EXPECT_EQ(callTexts(log), std::vector<std::string>{"in 2026-09-01T06:00:00Z 38"});
}

// The importers get a file in blocks: wherever a block ends (inside a
// reference, between the halves of a pair, inside a number) the log is the
// same.
TEST(CallLog, BlockBoundariesChangeNothing) {
    for (std::size_t size = 1; size <= 64; ++size) {
        const CallLog xml = readCallLogBytes(kBackupXml, moscow(), size);
        EXPECT_EQ(callTexts(xml), kBackupCalls) << "XML in blocks of " << size;
        EXPECT_EQ(skipText(xml.skipped), kBackupSkips) << "XML in blocks of " << size;
        const CallLog json = readCallLogBytes(kExportJson, moscow(), size);
        EXPECT_EQ(callTexts(json), kExportCalls) << "JSON in blocks of " << size;
        EXPECT_EQ(json.unreadable,
                  std::vector<std::string>{"строка 6: не прочитано время начала звонка"});
    }
}

// A log without a call is refused at the line after its last, however its
// blocks fall: a final lone CR ends a line too.
TEST(CallLog, TheLastLineIsTheSameInAnyBlocks) {
    for (std::size_t size = 1; size <= 16; ++size) {
        try {
            readCallLogBytes("<calls>\r\n<call date=\"1788242400000\" duration=\"0\" type=\"3\"/>\n"
                             "</calls>\r",
                             moscow(), size);
            FAIL() << "read in blocks of " << size;
        } catch (const CallLogError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "строка 4: в журнале нет ни одного состоявшегося звонка с разговором")
                << "in blocks of " << size;
        }
    }
}

TEST(CallLog, ABreakAfterCallsKeepsThemAndSaysWhere) {
    const CallLog log = readCallLogBytes(
        "<calls>\n"
        "<call date=\"1788242400000\" duration=\"38\" type=\"1\" number=\"+79000000001\"/>\n"
        "<call date=\"1788242400000\" duration=\"38\" type=\"1\" <",
        moscow());
    EXPECT_EQ(callTexts(log), std::vector<std::string>{"in 2026-09-01T06:00:00Z 38"});
    EXPECT_EQ(skipText(log.skipped), "unreadable 1");
    EXPECT_EQ(log.unreadable,
              std::vector<std::string>{"строка 3: файл XML повреждён, дальше он не прочитан"});
}

TEST(CallLog, NamesTheFirstFiveUnreadableEntriesAndCountsAll) {
    std::string xml = "<calls>\n";
    for (int i = 0; i < 7; ++i)
        xml += "<call date=\"1788242400000\" duration=\"x\" type=\"1\"/>\n";
    xml += "<call date=\"1788242400000\" duration=\"5\" type=\"9x\"/>\n";
    xml += "<call date=\"1788242400000\" duration=\"5\" type=\"2\"/>\n</calls>\n";
    const CallLog log = readCallLogBytes(xml, moscow());
    EXPECT_EQ(callTexts(log), std::vector<std::string>{"out 2026-09-01T06:00:00Z 5"});
    EXPECT_EQ(skipText(log.skipped), "other 1, unreadable 7");
    EXPECT_EQ(log.unreadable, (std::vector<std::string>{
                                  "строка 2: не прочитана длительность звонка",
                                  "строка 3: не прочитана длительность звонка",
                                  "строка 4: не прочитана длительность звонка",
                                  "строка 5: не прочитана длительность звонка",
                                  "строка 6: не прочитана длительность звонка",
                              }));
}

class RefusedLogTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLogTest, NamesTheLineWhereReadingStopped) {
    const RefusedCase& c = GetParam();
    test::expectRefused(c.bytes, moscow(), c.message, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, RefusedLogTest,
    testing::Values(
        RefusedCase{"Empty", "", "строка 1: файл пуст", 1},
        RefusedCase{"Blank", "\xEF\xBB\xBF \r\n\n", "строка 1: файл пуст", 1},
        RefusedCase{"WebPage", "<?xml version='1.0'?>\n<html><body/></html>",
                    "строка 2: это страница HTML, а не журнал звонков", 2},
        RefusedCase{"AnotherXml", "<?xml version='1.0'?>\n<page><body/></page>",
                    "строка 2: это не журнал звонков", 2},
        RefusedCase{"XmlBrokenBeforeAnyCall",
                    "<calls>\n<call date=\"x\" duration=\"5\" type=\"1\"/>\n<call <</calls>",
                    "строка 3: файл XML повреждён, дальше он не прочитан", 3},
        RefusedCase{"XmlBrokenAfterOnlyMissedCalls",
                    "<calls>\n<call date=\"1788242400000\" duration=\"0\" type=\"3\"/>\n"
                    "<call date=\"1788242460000\" <\n</calls>",
                    "строка 3: файл XML повреждён, дальше он не прочитан", 3},
        RefusedCase{"JsonBrokenAfterOnlyMissedCalls",
                    "[\n{\"date\": 1788242400000, \"duration\": 0, \"type\": 3},\n{\"date\" 5}]",
                    "строка 3: файл JSON повреждён, дальше он не прочитан", 3},
        RefusedCase{"NoCallElement", "<calls count=\"0\">\n</calls>",
                    "строка 2: в журнале нет ни одного звонка", 2},
        RefusedCase{"OnlyMissedCalls",
                    "<calls>\n<call date=\"1788242400000\" duration=\"0\" type=\"3\"/>\n"
                    "<call date=\"1788242460000\" duration=\"0\" type=\"3\"/>\n</calls>",
                    "строка 4: в журнале нет ни одного состоявшегося звонка с разговором", 4},
        RefusedCase{"NothingReadable",
                    "<calls>\n<call duration=\"5\" type=\"1\"/>\n"
                    "<call date=\"1788242400000\" type=\"1\"/>\n</calls>",
                    "строка 2: не прочитано время начала звонка", 2},
        RefusedCase{"JsonObject", "{\"name\": \"x\"}", "строка 1: это не журнал звонков", 1},
        RefusedCase{"JsonNumbers", "[1,\n2,\n3]", "строка 3: это не журнал звонков", 3},
        RefusedCase{"JsonBroken", "[\n{\"date\": 1788242400000,\n\"duration\" 5}",
                    "строка 3: файл JSON повреждён, дальше он не прочитан", 3}),
    CaseName());

TEST(CallLogFile, ReadsTheFileInBlocks) {
    test::TempFolder folder;
    const std::string path = folder.file("calls.xml");
    test::writeBytes(path, kBackupXml);
    const CallLog log = readCallLog(path, moscow());
    EXPECT_EQ(callTexts(log), kBackupCalls);
    EXPECT_EQ(test::readBytes(path), kBackupXml);
}

// The window's progress bar and cancel button: the bytes read are told as
// they grow, up to the file's size, and a false answer stops the reading.
TEST(CallLogFile, TellsItsProgressAndStopsWhenAsked) {
    test::TempFolder folder;
    const std::string path = folder.file("calls.xml");
    std::string big = kBackupXml;
    big.insert(big.find("<call "), std::string(3 * 65536, ' '));
    test::writeBytes(path, big);
    CallLogOptions options = moscow();
    std::vector<std::uint64_t> told;
    options.progress = [&](std::uint64_t read) {
        told.push_back(read);
        return true;
    };
    EXPECT_EQ(callTexts(readCallLog(path, options)), kBackupCalls);
    ASSERT_GE(told.size(), 4u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), big.size());

    told.clear();
    options.progress = [&](std::uint64_t read) {
        told.push_back(read);
        return told.size() < 2;
    };
    EXPECT_THROW(readCallLog(path, options), CallLogStopped);
    EXPECT_EQ(told.size(), 2u);
}

struct RefusedFileCase {
    std::string name;
    std::string make; // "missing", "folder" or "pipe"
    int code;
};

class RefusedFileTest : public testing::TestWithParam<RefusedFileCase> {};

// What cannot be read at all gives the file layer's codes; a named pipe is
// refused at once instead of waiting for a writer.
TEST_P(RefusedFileTest, GivesTheFileErrorCode) {
    const RefusedFileCase& c = GetParam();
    test::TempFolder folder;
    const std::string path = folder.file("calls");
    if (c.make == "folder") {
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    } else if (c.make == "pipe") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    try {
        readCallLog(path, moscow());
        FAIL() << "read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), c.code);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFileTest,
                         testing::Values(RefusedFileCase{"Missing", "missing", 2},
                                         RefusedFileCase{"Folder", "folder", 5},
                                         RefusedFileCase{"NamedPipe", "pipe", 5}),
                         CaseName());

// The example the user guide runs (scripts/make-example-calls): its counts
// tallied from the file's attributes apart from the importer.
TEST(CallLogFile, TheExampleLogReads) {
    const CallLog log = readCallLog(TARIFF_EXAMPLES_DIR "/calls.xml", moscow());
    const auto incoming = std::count_if(log.calls.begin(), log.calls.end(), [](const Call& c) {
        return c.direction == CallDirection::Incoming;
    });
    EXPECT_EQ(incoming, 193);
    EXPECT_EQ(log.calls.size() - static_cast<std::size_t>(incoming), 177u);
    EXPECT_EQ(skipText(log.skipped), "missed 35, rejected 10, zeroLength 27");
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(test::callText(log.calls.front()), "in 2026-09-01T09:28:15Z 5");
    EXPECT_EQ(test::callText(log.calls.back()), "out 2026-11-30T20:43:28Z 1");
}

} // namespace
} // namespace tariff
