/*
 * Feeds small SMS backups held in memory to readSmsBackupBytes and compares the log it returns, or
 * the CallLogError it throws, with values written out here. kBackup and its expected kMessages
 * serve both the test of the counts and the test of UTF-16 input, so a change to one constant
 * needs the other changed and touches both tests. Most inputs are read in several block sizes,
 * because the result must not depend on where a block ends. Notes and refusals are matched with
 * their line numbers, so the line breaks inside the inputs count too.
 */
#include "core/usage/sms_log.h"

#include "core/call_log/call_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

// Builds the long bodies of kBackup, so that their lengths stand as numbers beside the limits they
// test: 161 is one letter past the 160 that fit a single part, 71 one past the 70 of a Cyrillic
// text. A count of zero or less gives an empty string.
std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A backup of the Android app: 1788242400000 is 2026-09-01 06:00 UTC. Sent
// are a Cyrillic text (1 part), 161 Latin letters (2 parts of 153), 71
// Cyrillic letters (2 parts of 67), 80 braces of the extension table (160
// septets: 1 part) and an emoji the app wrote as surrogate halves (2 UTF-16
// units: 1 part); the first comes again from a merged backup.
const std::string kBackup =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
    "<smses count=\"12\" backup_set=\"x\">\n"
    "<sms protocol=\"0\" address=\"+79000000001\" date=\"1788242400000\" type=\"2\" "
    "body=\"Привет!\" contact_name=\"Аня\" />\n"
    "<sms protocol=\"0\" address=\"+79000000002\" date=\"1788242460000\" type=\"2\" body=\"" +
    repeated("a", 161) +
    "\" />\n"
    "<sms protocol=\"0\" address=\"+79000000003\" date=\"1788242520000\" type=\"2\" body=\"" +
    repeated("я", 71) +
    "\" />\n"
    "<sms protocol=\"0\" address=\"+79000000004\" date=\"1788242580000\" type=\"2\" body=\"" +
    repeated("{", 80) +
    "\" />\n"
    "<sms protocol=\"0\" address=\"+79000000001\" date=\"1788242640000\" type=\"1\" body=\"hi\" "
    "/>\n"
    "<sms protocol=\"0\" address=\"+79000000001\" date=\"1788242700000\" type=\"3\" body=\"draft\" "
    "/>\n"
    "<sms protocol=\"0\" address=\"+79000000001\" date=\"1788242400000\" type=\"2\" "
    "body=\"Привет!\" />\n"
    "<mms date=\"1788242760000\" msg_box=\"2\" address=\"+79000000005\"><parts>"
    "<part seq=\"0\" ct=\"text/plain\" text=\"Фото\" /></parts>"
    "<addrs><addr address=\"+79000000005\" type=\"151\" /></addrs></mms>\n"
    "<mms date=\"1788242820000\" msg_box=\"1\"><parts /></mms>\n"
    "<sms protocol=\"0\" address=\"+79000000006\" date=\"вчера\" type=\"2\" body=\"a\" />\n"
    "<sms protocol=\"0\" address=\"+79000000006\" date=\"1788242880000\" type=\"x\" />\n"
    "<sms protocol=\"0\" address=\"+79000000007\" date=\"1788242940000\" type=\"2\" "
    "body=\"&#55357;&#56832;\" />\n"
    "</smses>\n";

const std::vector<Sms> kMessages = {
    {1788242400, 1, SmsDirection::Sent, false},     {1788242460, 2, SmsDirection::Sent, false},
    {1788242520, 2, SmsDirection::Sent, false},     {1788242580, 1, SmsDirection::Sent, false},
    {1788242640, 0, SmsDirection::Received, false}, {1788242760, 0, SmsDirection::Sent, true},
    {1788242820, 0, SmsDirection::Received, true},  {1788242940, 1, SmsDirection::Sent, false}};

// Blocks of 1 to 8 bytes end inside tags, inside two-byte Cyrillic letters and between the two
// halves of the emoji, while 65536 takes the whole backup at once. The first gives the reader
// nothing whole to work with, the last is the plain case.
TEST(SmsBackup, CountsPartsAndSkipsInAnyBlocks) {
    for (const std::size_t size :
         {std::size_t{65536}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
          std::size_t{5}, std::size_t{6}, std::size_t{7}, std::size_t{8}}) {
        const SmsLog log = readSmsBackupBytes(kBackup, size);
        EXPECT_EQ(log.messages, kMessages) << "in blocks of " << size;
        EXPECT_EQ(log.duplicates, 1u) << "in blocks of " << size;
        // The draft, type 3, is neither sent nor received: it is counted apart and is not an
        // unreadable message.
        EXPECT_EQ(log.other, 1u) << "in blocks of " << size;
        EXPECT_EQ(log.unreadable, 2u) << "in blocks of " << size;
        EXPECT_EQ(log.unreadableNotes,
                  (std::vector<std::string>{"строка 12: не прочитано время сообщения",
                                            "строка 13: не прочитан тип сообщения"}))
            << "in blocks of " << size;
        // Five sent SMS make 1 + 2 + 2 + 1 + 1 = 7 parts; then come one received SMS and two MMS,
        // which add nothing to the sent SMS or their parts.
        EXPECT_EQ(smsCounts(log.messages), (SmsCounts{5, 7, 1, 2})) << "in blocks of " << size;
    }
}

// The same backup as Windows tools save it, in UTF-16 with its mark: read
// alike, its lines the same.
TEST(SmsBackup, ReadsUtf16AsTheCallLogsDo) {
    // FF FE is the byte order mark of little-endian UTF-16, so the units below must be written low
    // byte first.
    std::string utf16 = "\xFF\xFE";
    // The step is taken in the body, by the length of the character just decoded. The decoding
    // checks nothing and relies on kBackup being valid UTF-8 with no character cut at its end.
    for (std::size_t i = 0; i < kBackup.size();) {
        // The test's own UTF-8 decoding of the backup's text.
        const auto lead = static_cast<unsigned char>(kBackup[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. "П" is D0 9F: 0x10 shifted by 6 and joined with 0x1F gives 0x41F, written below as
        // 1F 04.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            code = code << 6 | (static_cast<unsigned char>(kBackup[i + k]) & 0x3F);
        i += length;
        const auto put = [&](char32_t unit) {
            utf16 += static_cast<char>(unit & 0xFF);
            utf16 += static_cast<char>(unit >> 8);
        };
        // Characters past U+FFFF need two units. The emoji of kBackup is spelled as ASCII
        // references, so this text does not come here; a raw U+1F606 would give D83D DE06.
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
    }
    // Odd block sizes split the two-byte units, and blocks of one byte split the mark itself.
    for (const std::size_t size : {std::size_t{65536}, std::size_t{1}, std::size_t{3}}) {
        const SmsLog log = readSmsBackupBytes(utf16, size);
        EXPECT_EQ(log.messages, kMessages) << "in blocks of " << size;
        EXPECT_EQ(log.unreadableNotes,
                  (std::vector<std::string>{"строка 12: не прочитано время сообщения",
                                            "строка 13: не прочитан тип сообщения"}))
            << "in blocks of " << size;
    }
}

struct RefusedBackup {
    const char* name;
    std::string bytes;
    const char* message;
};

TEST(SmsBackup, RefusesWhatIsNoSmsBackup) {
    const std::vector<RefusedBackup> cases = {
        {"call log", "<calls>\n<call date=\"1788242400000\" duration=\"3\" type=\"1\"/></calls>",
         "строка 1: это не резервная копия SMS"},
        {"no message", "<smses count=\"0\">\n</smses>\n",
         "строка 1: в резервной копии нет ни одного сообщения"},
        {"cut before a message", "<smses>\n<sms date=\"17882",
         "строка 2: файл XML повреждён, дальше он не прочитан"},
        {"no XML", "date,type,body\n", "строка 1: файл XML повреждён, дальше он не прочитан"},
    };
    for (const RefusedBackup& c : cases) {
        for (const std::size_t size :
             {std::size_t{65536}, std::size_t{1}, std::size_t{3}, std::size_t{8}}) {
            try {
                readSmsBackupBytes(c.bytes, size);
                // Reached when nothing was thrown. The failure is not fatal, so the other sizes
                // and cases still run.
                ADD_FAILURE() << c.name << " read in blocks of " << size;
            } catch (const CallLogError& e) {
                EXPECT_STREQ(e.what(), c.message) << c.name << " in blocks of " << size;
            }
        }
    }
}

// A break after the first message ends the backup there, the messages
// before it kept.
TEST(SmsBackup, ABreakAfterAMessageKeepsWhatCameBefore) {
    // The stray "<" inside the second tag is what breaks the XML. With one message already read
    // this is no refusal: the broken one adds 1 to unreadable.
    const std::string bytes = "<smses>\n<sms date=\"1788242400000\" type=\"1\" body=\"a\"/>\n"
                              "<sms date=\"1788242460000\" type=\"2\" body=\"b\"<\n";
    for (const std::size_t size : {std::size_t{65536}, std::size_t{1}, std::size_t{5}}) {
        const SmsLog log = readSmsBackupBytes(bytes, size);
        EXPECT_EQ(log.messages, (std::vector<Sms>{{1788242400, 0, SmsDirection::Received, false}}))
            << "in blocks of " << size;
        EXPECT_EQ(log.unreadable, 1u) << "in blocks of " << size;
    }
}

// A message dated before 2000 or after 2100 (a clock never set, a number
// cut short) is unreadable, as a call is; the bounds themselves are read.
TEST(SmsBackup, AnImpossibleDateIsUnreadable) {
    // The bounds are 2000-01-01 and 2100-01-01, 00:00 UTC, each tried with a neighbour one
    // millisecond outside. 4102444800001 cut to seconds would equal the upper bound, so the
    // comparison has to be made in milliseconds. The last element shows that MMS dates are held to
    // the same range.
    const std::string bytes = "<smses>\n<sms date=\"946684800000\" type=\"1\"/>\n"
                              "<sms date=\"946684799999\" type=\"1\"/>\n"
                              "<sms date=\"0\" type=\"2\" body=\"a\"/>\n"
                              "<sms date=\"4102444800000\" type=\"1\"/>\n"
                              "<mms date=\"4102444800001\" msg_box=\"1\"/>\n</smses>\n";
    const SmsLog log = readSmsBackupBytes(bytes);
    EXPECT_EQ(log.messages, (std::vector<Sms>{{946684800, 0, SmsDirection::Received, false},
                                              {4102444800, 0, SmsDirection::Received, false}}));
    EXPECT_EQ(log.unreadableNotes,
              (std::vector<std::string>{"строка 3: невозможная дата сообщения",
                                        "строка 4: невозможная дата сообщения",
                                        "строка 6: невозможная дата сообщения"}));
}

} // namespace
} // namespace tariff
