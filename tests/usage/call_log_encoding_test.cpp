// Call logs in the encodings people's tools write, and files that are
// plainly no call log.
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

// The zone matters for the tables, which write local time: their 09:00:00 must come out as
// 06:00:00Z. The options keep the address of what namedCallZone returns, so that object has to
// outlive them.
CallLogOptions moscow() {
    CallLogOptions options;
    options.zone = &namedCallZone("Europe/Moscow");
    return options;
}

// The bytes of a UTF-16 text, the compiler's own encoding of the literal;
// with the byte-order mark unless told otherwise.
std::string utf16(std::u16string_view text, bool bigEndian, bool mark = true) {
    // The units go out one by one, so a surrogate pair keeps its high half first in either byte
    // order; just the two bytes inside a unit swap. The letter А, U+0410, becomes 10 04 in
    // little-endian and 04 10 in big-endian. The shift and mask fix this, whatever the machine's
    // own order is.
    std::string bytes;
    const auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    if (mark)
        put(u'\uFEFF');
    for (const char16_t unit : text)
        put(unit);
    return bytes;
}

// One backup, its third entry unreadable, so that its note shows the line
// counted in the text as decoded.
constexpr char16_t kXml16[] =
    u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
    u"<calls count=\"3\">\r\n"
    u"  <call number=\"+79000000001\" duration=\"38\" date=\"1788242400000\" type=\"1\" "
    u"contact_name=\"Аня 😆\" />\r\n"
    u"  <call number=\"+79000000002\" duration=\"61\" date=\"1788242460000\" type=\"2\" "
    u"contact_name=\"Пётр\" />\r\n"
    u"  <call number=\"+79000000003\" duration=\"ё\" date=\"1788242520000\" type=\"2\" />\r\n"
    u"</calls>\r\n";

constexpr char16_t kJson16[] = u"[\r\n"
                               u"{\"date\": 1788242400000, \"duration\": 38, \"type\": 1, "
                               u"\"name\": \"Аня 😆\"},\r\n"
                               u"{\"date\": 1788242460000, \"duration\": 61, \"type\": 2},\r\n"
                               u"{\"date\": \"ё\", \"duration\": 5, \"type\": 2}\r\n"
                               u"]\r\n";

// Excel's «Текст Юникод»: tabs between the cells.
constexpr char16_t kTabs16[] = u"Дата и время\tДлительность\tТип\tИмя\r\n"
                               u"2026-09-01 09:00:00\t38\tВходящий\tАня 😆\r\n"
                               u"2026-09-01 09:01:00\t61\tИсходящий\tПётр\r\n"
                               u"вчера\t5\tИсходящий\t\r\n";

constexpr char16_t kSemicolons16[] = u"Дата и время;Длительность;Тип\n"
                                     u"2026-09-01 09:00:00;38;Входящий\n"
                                     u"2026-09-01 09:01:00;61;Исходящий\n"
                                     u"вчера;5;Исходящий\n";

// An 8-bit backup with the given declaration and contact names, as that
// code page writes "Аня" and "Пётр" (the tests give the bytes).
std::string declaredXml(const std::string& encoding, const std::string& anya,
                        const std::string& pyotr) {
    return "<?xml version='1.0' encoding='" + encoding + "' standalone='yes' ?>\n" +
           "<calls count=\"3\">\n"
           "  <call number=\"+79000000001\" duration=\"38\" date=\"1788242400000\" type=\"1\" "
           "contact_name=\"" +
           anya +
           "\" />\n"
           "  <call number=\"+79000000002\" duration=\"61\" date=\"1788242460000\" type=\"2\" "
           "contact_name=\"" +
           pyotr +
           "\" />\n"
           "  <call number=\"+79000000003\" duration=\"x\" date=\"1788242520000\" type=\"2\" />\n"
           "</calls>\n";
}

// One list serves all the cases, even the Latin-1 one with other contact names, because callTexts
// writes the direction, start and duration and leaves the name out. 1788242400000 ms and 09:00 in
// Moscow are the same 06:00 UTC.
const std::vector<std::string> kCalls = {"in 2026-09-01T06:00:00Z 38",
                                         "out 2026-09-01T06:01:00Z 61"};

struct EncodedCase {
    std::string name;
    // May hold zero bytes, as ASCII in UTF-16 has one in each unit, so the length has to come from
    // the string and not from a terminator.
    std::string bytes;
    std::string unreadable; // the note on the unreadable entry
};

class EncodedLogTest : public testing::TestWithParam<EncodedCase> {};

// Read whole and in blocks of 1 to 8 bytes: a block's end may cut a
// UTF-16 unit, a surrogate pair or a code page's character.
TEST_P(EncodedLogTest, ReadsTheCallsAndCountsTheLinesOfTheText) {
    const EncodedCase& c = GetParam();
    for (const std::size_t size : test::kBlockSizes) {
        // The log is read afresh for each size and EXPECT lets the loop go on, so a failure tells
        // which block sizes break it.
        const CallLog log = readCallLogBytes(c.bytes, moscow(), size);
        EXPECT_EQ(callTexts(log), kCalls) << "blocks of " << size;
        EXPECT_EQ(skipText(log.skipped), "unreadable 1") << "blocks of " << size;
        EXPECT_EQ(log.unreadable, std::vector<std::string>{c.unreadable}) << "blocks of " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodedLogTest,
    testing::Values(
        EncodedCase{"XmlUtf16Le", utf16(kXml16, false),
                    "строка 5: не прочитана длительность звонка"},
        EncodedCase{"XmlUtf16Be", utf16(kXml16, true),
                    "строка 5: не прочитана длительность звонка"},
        // XML tells UTF-16 without a mark by its "<" beside a zero byte.
        EncodedCase{"XmlUtf16LeWithoutMark", utf16(kXml16, false, false),
                    "строка 5: не прочитана длительность звонка"},
        EncodedCase{"XmlUtf16BeWithoutMark", utf16(kXml16, true, false),
                    "строка 5: не прочитана длительность звонка"},
        EncodedCase{"JsonUtf16Le", utf16(kJson16, false),
                    "строка 4: не прочитано время начала звонка"},
        EncodedCase{"JsonUtf16Be", utf16(kJson16, true),
                    "строка 4: не прочитано время начала звонка"},
        EncodedCase{"ExcelUnicodeText", utf16(kTabs16, false),
                    "строка 4: не прочитано время начала звонка"},
        EncodedCase{"CsvUtf16Be", utf16(kSemicolons16, true),
                    "строка 4: не прочитано время начала звонка"},
        EncodedCase{"XmlWindows1251",
                    declaredXml("windows-1251", "\xC0\xED\xFF", "\xCF\xB8\xF2\xF0"),
                    "строка 5: не прочитана длительность звонка"},
        EncodedCase{"XmlCp1251", declaredXml("CP1251", "\xC0\xED\xFF", "\xCF\xB8\xF2\xF0"),
                    "строка 5: не прочитана длительность звонка"},
        EncodedCase{"XmlKoi8r", declaredXml("KOI8-R", "\xE1\xCE\xD1", "\xF0\xA3\xD4\xD2"),
                    "строка 5: не прочитана длительность звонка"},
        EncodedCase{"XmlLatin1", declaredXml("ISO-8859-1", "Ren\xE9", "J\xF6rg"),
                    "строка 5: не прочитана длительность звонка"},
        // A byte the code page leaves unassigned spoils nothing.
        EncodedCase{"XmlWindows1251UnassignedByte", declaredXml("windows-1251", "\x98", "\xCF"),
                    "строка 5: не прочитана длительность звонка"},
        // The mark says UTF-8 whatever the declaration names.
        EncodedCase{"XmlUtf8MarkOverDeclaration",
                    "\xEF\xBB\xBF" + declaredXml("windows-1251", "Аня", "Пётр"),
                    "строка 5: не прочитана длительность звонка"},
        EncodedCase{"XmlUtf8DeclaredUtf16", declaredXml("UTF-16", "Аня", "Пётр"),
                    "строка 5: не прочитана длительность звонка"}),
    CaseName());

class OtherFileTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(OtherFileTest, SaysWhatTheFileIs) {
    const RefusedCase& c = GetParam();
    test::expectRefused(c.bytes, moscow(), c.message, c.line);
}

// A ZIP archive's first local header: its signature, then the part's name
// at byte 30.
std::string zipWith(const std::string& firstPart, const std::string& secondPart) {
    // The length 10 is given because the literal holds zero bytes; a string made from the pointer
    // alone would end after five.
    std::string header("PK\x03\x04\x14\x00\x06\x00\x08\x00", 10);
    // Filler for bytes 10 to 25, where a local header has its time, checksum and sizes.
    header += std::string(16, '\x01');
    // Byte 26, the low byte of the name's length: 19 for [Content_Types].xml. Just this byte is
    // filled in, so a name must stay under 256 characters.
    header += static_cast<char>(firstPart.size());
    // The high byte of that length and an extra field of length zero, which bring the header to 30
    // bytes.
    header += std::string(3, '\0');
    // The second part has its signature and 26 bytes more, so its name too begins 30 bytes into
    // its header.
    return header + firstPart + std::string(40, '\x02') + "PK\x03\x04" + std::string(26, '\x03') +
           secondPart + std::string(100, '\x04');
}

const std::string kSmsBackup =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
    "<!--File Created By SMS Backup & Restore v10.20.002 on 01/09/2026 09:00:00-->\n"
    "<?xml-stylesheet type=\"text/xsl\" href=\"sms.xsl\"?>\n"
    "<smses count=\"1\" backup_set=\"x\" backup_date=\"1788242400000\" type=\"full\">\n"
    "  <sms protocol=\"0\" address=\"+79000000001\" date=\"1788242400000\" type=\"1\" "
    "body=\"Привет\" />\n"
    "</smses>\n";

INSTANTIATE_TEST_SUITE_P(
    Files, OtherFileTest,
    testing::Values(
        RefusedCase{"Pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<</Type/Catalog>>\n",
                    "строка 1: это документ PDF, а не журнал звонков", 1},
        RefusedCase{"Xlsx", zipWith("[Content_Types].xml", "xl/workbook.xml"),
                    "строка 1: это таблица Excel (XLSX), а не журнал звонков; сохраните её в "
                    "Excel как CSV",
                    1},
        RefusedCase{"Zip", zipWith("calls.xml", "calls.json"),
                    "строка 1: это архив ZIP, а не журнал звонков; распакуйте его и откройте "
                    "журнал из архива",
                    1},
        RefusedCase{"Gzip", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\x01", 11),
                    "строка 1: это архив gzip, а не журнал звонков; распакуйте его и откройте "
                    "журнал из архива",
                    1},
        RefusedCase{"HtmlDoctype", "<!DOCTYPE html>\n<html lang=en><body></body></html>",
                    "строка 1: это страница HTML, а не журнал звонков", 1},
        RefusedCase{"HtmlAfterDeclarationAndComment",
                    "<?xml version=\"1.0\"?>\n<!-- saved\n page -->\n<!doctype html><html>",
                    "строка 4: это страница HTML, а не журнал звонков", 4},
        RefusedCase{"HtmlRootAfterBlankLines", "\r\n\n<HTML><BODY><P>Calls",
                    "строка 3: это страница HTML, а не журнал звонков", 3},
        RefusedCase{"SmsBackup", kSmsBackup,
                    "строка 4: это резервная копия SMS, а не журнал звонков", 4},
        RefusedCase{"SmsBackupInUtf16",
                    utf16(u"<?xml version='1.0' encoding='UTF-16'?>\n<smses count=\"0\"/>", false),
                    "строка 2: это резервная копия SMS, а не журнал звонков", 2},
        RefusedCase{"AnotherXml", "<?xml version='1.0'?>\n<contacts><contact/></contacts>",
                    "строка 2: это не журнал звонков", 2},
        RefusedCase{"UnknownCodePage", "\n<?xml version=\"1.0\" encoding=\"x-mars-8\"?>\n<calls/>",
                    "строка 2: файл записан в кодировке, которую программа не читает (она "
                    "названа в его первой строке, encoding=\"…\"); сохраните его в UTF-8",
                    2}),
    CaseName());

} // namespace
} // namespace tariff
