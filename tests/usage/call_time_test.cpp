#include "core/call_log/call_time.h"
#include "core/usage/call_zone.h"

#include "tests/calc/named_case.h"

#include <date/date.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tariff {
namespace {

struct StartCase {
    std::string name;
    std::string text;
    std::string utc; // "" when the text is no start
};

class CallStartTest : public testing::TestWithParam<StartCase> {};

std::string utcText(std::int64_t millis) {
    const date::sys_time<std::chrono::milliseconds> t{std::chrono::milliseconds(millis)};
    return date::format("%FT%TZ", t);
}

// Local times are Moscow's: UTC+3 today; on 2014-10-26 its clocks went back
// from 02:00 UTC+4 to 01:00 UTC+3, on 2011-03-27 forward from 02:00 UTC+3 to
// 03:00 UTC+4.
TEST_P(CallStartTest, ReadsTheStartAsUtc) {
    const StartCase& c = GetParam();
    const auto millis = callStartMillis(c.text, &namedCallZone("Europe/Moscow"));
    EXPECT_EQ(millis ? utcText(*millis) : std::string(), c.utc);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CallStartTest,
    testing::Values(
        StartCase{"EpochMilliseconds", "1665621888096", "2022-10-13T00:44:48.096Z"},
        StartCase{"EpochSeconds", "1665621888", "2022-10-13T00:44:48.000Z"},
        StartCase{"SpacesAround", " 1665621888 ", "2022-10-13T00:44:48.000Z"},
        StartCase{"IsoWithOffset", "2026-09-01T08:30:00+03:00", "2026-09-01T05:30:00.000Z"},
        StartCase{"IsoWithCompactOffset", "2026-09-01T08:30:00+0300", "2026-09-01T05:30:00.000Z"},
        StartCase{"IsoWithHourOffset", "2026-09-01T08:30:00-02", "2026-09-01T10:30:00.000Z"},
        StartCase{"IsoUtc", "2026-09-01 08:30:00Z", "2026-09-01T08:30:00.000Z"},
        StartCase{"IsoFraction", "2026-09-01T08:30:00.250Z", "2026-09-01T08:30:00.250Z"},
        StartCase{"IsoLocal", "2026-09-01T08:30:00", "2026-09-01T05:30:00.000Z"},
        StartCase{"IsoLocalNoSeconds", "2026-09-01T08:30", "2026-09-01T05:30:00.000Z"},
        StartCase{"Dotted", "01.09.2026 08:30", "2026-09-01T05:30:00.000Z"},
        StartCase{"DottedSeconds", "01.09.2026 8:30:15", "2026-09-01T05:30:15.000Z"},
        StartCase{"AmbiguousIsTheFirst", "2014-10-26T01:30:00", "2014-10-25T21:30:00.000Z"},
        StartCase{"AmbiguousDotted", "26.10.2014 01:30", "2014-10-25T21:30:00.000Z"},
        StartCase{"AfterTheChange", "2014-10-26T02:30:00", "2014-10-25T23:30:00.000Z"},
        StartCase{"SkippedIsTheChange", "2011-03-27T02:30:00", "2011-03-26T23:00:00.000Z"},
        StartCase{"OffsetNotZone", "2014-10-26T01:30:00+03:00", "2014-10-25T22:30:00.000Z"},
        StartCase{"TwelveHourMorning", "2026-09-01 8:30:15 AM", "2026-09-01T05:30:15.000Z"},
        StartCase{"TwelveHourEvening", "01.09.2026 8:30pm", "2026-09-01T17:30:00.000Z"},
        StartCase{"MidnightIsTwelveAm", "2026-09-01 12:05 AM", "2026-08-31T21:05:00.000Z"},
        StartCase{"NoonIsTwelvePm", "2026-09-01 12:05 PM", "2026-09-01T09:05:00.000Z"},
        StartCase{"TwelveHourWithAnOffset", "2026-09-01T08:30 PM+03:00",
                  "2026-09-01T17:30:00.000Z"},
        StartCase{"NoThirteenPm", "2026-09-01 13:05 PM", ""},
        StartCase{"NoZeroAm", "2026-09-01 0:05 AM", ""},
        StartCase{"NoDay30February", "2026-02-30T10:00:00", ""},
        StartCase{"NoMonth13", "01.13.2026 10:00", ""},
        StartCase{"NoHour24", "2026-09-01T24:00:00", ""},
        StartCase{"NoMinute60", "2026-09-01T10:60", ""},
        StartCase{"NoOffset25", "2026-09-01T10:00+25:00", ""},
        StartCase{"DateAlone", "2026-09-01", ""}, StartCase{"Empty", "", ""},
        StartCase{"Word", "вчера", ""}, StartCase{"Negative", "-1665621888", ""},
        StartCase{"TrailingText", "2026-09-01T08:30:00+03:00 MSK", ""}),
    CaseName());

struct TalkCase {
    std::string name;
    std::string text;
    long long seconds; // -1 when the text is no duration
};

class CallTalkTest : public testing::TestWithParam<TalkCase> {};

TEST_P(CallTalkTest, ReadsTheTalkSeconds) {
    const TalkCase& c = GetParam();
    const auto seconds = callTalkSeconds(c.text);
    EXPECT_EQ(seconds ? static_cast<long long>(*seconds) : -1, c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CallTalkTest,
    testing::Values(TalkCase{"Seconds", "38", 38}, TalkCase{"Zero", "0", 0},
                    TalkCase{"MinutesSeconds", "1:05", 65}, TalkCase{"NoMinutes", "0:38", 38},
                    TalkCase{"HoursMinutesSeconds", "1:02:03", 3723},
                    TalkCase{"PaddedHours", "00:01:00", 60}, TalkCase{"LongCall", "125:00", 7500},
                    TalkCase{"Spaces", " 61 ", 61}, TalkCase{"OneDigitSeconds", "1:5", -1},
                    TalkCase{"Seconds60", "1:60", -1}, TalkCase{"FourParts", "1:02:03:04", -1},
                    TalkCase{"Negative", "-5", -1}, TalkCase{"Fraction", "38.5", -1},
                    TalkCase{"Empty", "", -1}, TalkCase{"AboveUint32", "4294967296", -1},
                    TalkCase{"Uint32", "4294967295", 4294967295}),
    CaseName());

} // namespace
} // namespace tariff
