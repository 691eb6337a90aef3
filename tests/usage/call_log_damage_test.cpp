// Logs as they come from phones, exporters and careless copies: an entry
// with an impossible start, bytes that are no UTF-8, a NUL, a number no
// double holds or a lone surrogate spoils only itself; a real break or a
// cut XML or JSON file keeps the calls before it and says where reading
// stopped.
#include "core/call_log/call_log.h"
#include "core/usage/call_zone.h"

#include "tests/calc/named_case.h"
#include "tests/usage/call_log_printing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace {

using namespace std::string_literals;
using test::callTexts;
using test::skipText;

constexpr std::string_view kImpossible = "невозможная дата начала звонка";

std::string at(int line, std::string_view why) {
    return "строка " + std::to_string(line) + ": " + std::string(why);
}

struct DamageCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> calls;
    std::string skipped;
    std::vector<std::string> unreadable;
    std::optional<std::uint64_t> stoppedAt;
};

class DamagedLogTest : public testing::TestWithParam<DamageCase> {};

// Read whole and in blocks of 1 to 8 bytes: wherever a block ends (inside
// a UTF-8 sequence, an escape, a number) the log is the same.
TEST_P(DamagedLogTest, SpoilsOnlyTheDamagedEntries) {
    const DamageCase& c = GetParam();
    CallLogOptions options;
    options.zone = &namedCallZone("Europe/Moscow");
    for (const std::size_t size :
         {std::size_t{65536}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
          std::size_t{5}, std::size_t{6}, std::size_t{7}, std::size_t{8}}) {
        const CallLog log = readCallLogBytes(c.bytes, options, size);
        EXPECT_EQ(callTexts(log), c.calls) << "in blocks of " << size;
        EXPECT_EQ(skipText(log.skipped), c.skipped) << "in blocks of " << size;
        EXPECT_EQ(log.unreadable, c.unreadable) << "in blocks of " << size;
        EXPECT_EQ(log.stoppedAt, c.stoppedAt) << "in blocks of " << size;
    }
}

const std::string kLongDigits(2000, '7');

INSTANTIATE_TEST_SUITE_P(
    Logs, DamagedLogTest,
    testing::Values(
        // 0, year 32768, 10^17, microseconds, the last millisecond of 1999
        // and the one after 2100-01-01 are no starts; both ends are.
        DamageCase{"XmlImpossibleStarts",
                   "<calls>\n"
                   "<call date=\"0\" duration=\"10\" type=\"1\"/>\n"
                   "<call date=\"971890963200000\" duration=\"10\" type=\"1\"/>\n"
                   "<call date=\"999999999999999999\" duration=\"10\" type=\"2\"/>\n"
                   "<call date=\"1788242400000000\" duration=\"10\" type=\"2\"/>\n"
                   "<call date=\"946684799999\" duration=\"10\" type=\"1\"/>\n"
                   "<call date=\"946684800000\" duration=\"11\" type=\"1\"/>\n"
                   "<call date=\"4102444800000\" duration=\"12\" type=\"2\"/>\n"
                   "<call date=\"4102444800001\" duration=\"13\" type=\"2\"/>\n"
                   "<call date=\"1788242400000\" duration=\"38\" type=\"1\"/>\n"
                   "</calls>\n",
                   {"in 2000-01-01T00:00:00Z 11", "out 2100-01-01T00:00:00Z 12",
                    "in 2026-09-01T06:00:00Z 38"},
                   "unreadable 6",
                   {at(2, kImpossible), at(3, kImpossible), at(4, kImpossible), at(5, kImpossible),
                    at(6, kImpossible)},
                   std::nullopt},
        // A byte of a code page, a NUL, a control character, an overlong
        // form, a surrogate in UTF-8, U+FFFE and a sequence cut by its
        // closing quote: the names are mended, the calls all read. Only the
        // entry whose start holds a bad byte is unreadable.
        DamageCase{"XmlBadBytesInAttributes",
                   "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
                   "<calls count=\"5\">\n"
                   "<call number=\"+79000000001\" duration=\"38\" date=\"1788242400000\" "
                   "type=\"1\" contact_name=\"Ан\xFFя\"/>\n"
                   "<call number=\"+79000000002\" duration=\"61\" date=\"1788242460000\" "
                   "type=\"2\" contact_name=\"A\0B\"/>\n"
                   "<call number=\"+7900\x01\" duration=\"5\" date=\"1788242520000\" type=\"2\" "
                   "contact_name=\"\xC0\xAF\xED\xA0\xBD\xEF\xBF\xBE\"/>\n"
                   "<call number=\"+79000000004\" duration=\"7\" date=\"17882425\xD0"
                   "80000\" type=\"1\"/>\n"
                   "<call number=\"+79000000005\" duration=\"9\" date=\"1788242640000\" "
                   "type=\"1\" contact_name=\"\xD0\"/>\n"
                   "</calls>\n"s,
                   {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 61",
                    "out 2026-09-01T06:02:00Z 5", "in 2026-09-01T06:04:00Z 9"},
                   "unreadable 1",
                   {at(6, "не прочитано время начала звонка")},
                   std::nullopt},
        // A '<' inside a value is a break of the markup: it still stops.
        DamageCase{
            "XmlBrokenMarkup",
            "<calls>\n"
            "<call date=\"1788242400000\" duration=\"38\" type=\"1\"/>\n"
            "<call date=\"1788242460000\" duration=\"61\" type=\"2\" contact_name=\"a<b\"/>\n"
            "<call date=\"1788242520000\" duration=\"5\" type=\"2\"/>\n"
            "</calls>\n",
            {"in 2026-09-01T06:00:00Z 38"},
            "unreadable 1",
            {at(3, "файл XML повреждён, дальше он не прочитан")},
            3},
        DamageCase{"XmlCutFile",
                   "<calls>\n"
                   "<call date=\"1788242400000\" duration=\"38\" type=\"1\"/>\n"
                   "<call date=\"17882424",
                   {"in 2026-09-01T06:00:00Z 38"},
                   "unreadable 1",
                   {at(3, "файл XML повреждён, дальше он не прочитан")},
                   3},
        // Numbers past a double's range become null: unreadable where a
        // column needs them, nothing elsewhere; a tiny one reads as 0.
        DamageCase{"JsonNumbersTooLarge",
                   "[\n"
                   "{\"date\": 1788242400000, \"duration\": 1e400, \"type\": 1},\n"
                   "{\"date\": 1788242460000, \"duration\": 61, \"type\": 2, \"x\": 1e400},\n"
                   "{\"date\": -1e400, \"duration\": 5, \"type\": 2},\n"
                   "{\"date\": 1788242520000, \"duration\": 5, \"type\": 1E+999, \"y\": 1e-400},\n"
                   "{\"date\": 1788242580000, \"duration\": 7, \"type\": 2, \"z\": 1" +
                       std::string(400, '0') +
                       "},\n"
                       "{\"date\": 1788242640000, \"duration\": 9, \"type\": 1, \"w\": " +
                       kLongDigits + ".5e-3}\n]\n",
                   {"out 2026-09-01T06:01:00Z 61", "out 2026-09-01T06:03:00Z 7",
                    "in 2026-09-01T06:04:00Z 9"},
                   "unreadable 3",
                   {at(2, "не прочитана длительность звонка"),
                    at(4, "не прочитано время начала звонка"), at(5, "не прочитан тип звонка")},
                   std::nullopt},
        // Lone surrogate halves, bytes that are no UTF-8 and bare control
        // characters in a name are mended; a bad byte in a start spoils it.
        DamageCase{"JsonBadStrings",
                   "[\n"
                   "{\"date\": \"1788242400000\", \"duration\": \"38\", \"type\": \"1\", "
                   "\"name\": \"\\ud83d\"},\n"
                   "{\"date\": \"1788242460000\", \"duration\": \"61\", \"type\": \"2\", "
                   "\"name\": \"\\ude00 \\ud83d\\u0041\"},\n"
                   "{\"date\": \"1788242520000\", \"duration\": \"5\", \"type\": \"2\", "
                   "\"name\": \"Ан\xFFя\"},\n"
                   "{\"date\": \"17882425\xD0"
                   "80000\", \"duration\": \"7\", \"type\": \"1\"},\n"
                   "{\"date\": \"1788242640000\", \"duration\": \"9\", \"type\": \"1\", "
                   "\"name\": \"a\tb\0c\x01\"},\n"
                   "{\"date\": \"1788242700000\", \"duration\": \"3\", \"type\": \"2\", "
                   "\"name\": \"\\ud83d\\ude00\"}\n"
                   "]\n"s,
                   {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 61",
                    "out 2026-09-01T06:02:00Z 5", "in 2026-09-01T06:04:00Z 9",
                    "out 2026-09-01T06:05:00Z 3"},
                   "unreadable 1",
                   {at(5, "не прочитано время начала звонка")},
                   std::nullopt},
        DamageCase{"JsonImpossibleStarts",
                   "[\n"
                   "{\"date\": 0, \"duration\": 5, \"type\": 1},\n"
                   "{\"date\": 971890963200000, \"duration\": 5, \"type\": 1},\n"
                   "{\"date\": \"999999999999999999\", \"duration\": 5, \"type\": 1},\n"
                   "{\"date\": 9.718909632e14, \"duration\": 5, \"type\": 1},\n"
                   "{\"date\": 1788242400000, \"duration\": 38, \"type\": 1}\n"
                   "]\n",
                   {"in 2026-09-01T06:00:00Z 38"},
                   "unreadable 4",
                   {at(2, kImpossible), at(3, kImpossible), at(4, kImpossible), at(5, kImpossible)},
                   std::nullopt},
        DamageCase{"JsonBroken",
                   "[\n"
                   "{\"date\": 1788242400000, \"duration\": 38, \"type\": 1},\n"
                   "{\"date\": 1788242460000, \"duration\": 6 1, \"type\": 2},\n"
                   "{\"date\": 1788242520000, \"duration\": 5, \"type\": 2}\n"
                   "]\n",
                   {"in 2026-09-01T06:00:00Z 38"},
                   "unreadable 1",
                   {at(3, "файл JSON повреждён, дальше он не прочитан")},
                   3},
        // A number too long to hold that is no number either is a break.
        DamageCase{"JsonBrokenLongNumber",
                   "[\n"
                   "{\"date\": 1788242400000, \"duration\": 38, \"type\": 1},\n"
                   "{\"date\": 1788242460000, \"duration\": " +
                       kLongDigits + "-1, \"type\": 2},\n" +
                       "{\"date\": 1788242520000, \"duration\": 5, \"type\": 2}\n]\n",
                   {"in 2026-09-01T06:00:00Z 38"},
                   "unreadable 1",
                   {at(3, "файл JSON повреждён, дальше он не прочитан")},
                   3},
        DamageCase{"JsonCutFile",
                   "[\n"
                   "{\"date\": 1788242400000, \"duration\": 38, \"type\": 1},\n"
                   "{\"date\": 17882",
                   {"in 2026-09-01T06:00:00Z 38"},
                   "unreadable 1",
                   {at(3, "файл JSON повреждён, дальше он не прочитан")},
                   3},
        DamageCase{"CsvImpossibleStarts",
                   "Date,Duration,Type\n"
                   "1970-01-01 00:00:00,5,incoming\n"
                   "9999-12-31 23:59:59,5,incoming\n"
                   "0,5,outgoing\n"
                   "971890963200000,5,outgoing\n"
                   "01.01.2200 10:00,5,outgoing\n"
                   "2026-09-01 06:00:00Z,38,incoming\n",
                   {"in 2026-09-01T06:00:00Z 38"},
                   "unreadable 5",
                   {at(2, kImpossible), at(3, kImpossible), at(4, kImpossible), at(5, kImpossible),
                    at(6, kImpossible)},
                   std::nullopt},
        // A quote open at the end (a file cut inside a field) breaks only its
        // record: the lines after its first are read again, so the log is
        // read to its end.
        DamageCase{"CsvCutInsideQuotes",
                   "Date,Duration,Type,Name\n"
                   "2026-09-01 06:00:00Z,38,incoming,\"Аня\"\n"
                   "2026-09-01 06:01:00Z,61,outgoing,\"Бо\n",
                   {"in 2026-09-01T06:00:00Z 38"},
                   "unreadable 1",
                   {at(3, "кавычка, открывшая поле, не закрыта")},
                   std::nullopt},
        // A quoted line break closed at the very end is no break.
        DamageCase{"CsvQuoteClosedAtTheEnd",
                   "Date,Duration,Type,Name\n"
                   "2026-09-01 06:00:00Z,38,incoming,\"Аня\"\n"
                   "2026-09-01 06:01:00Z,61,outgoing,\"Бо\nб\"",
                   {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 61"},
                   "",
                   {},
                   std::nullopt}),
    CaseName());

} // namespace
} // namespace tariff
