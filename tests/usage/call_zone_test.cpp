#include "core/usage/call_zone.h"

#include "core/calc/error.h"
#include "tests/calc/named_case.h"
#include "tests/support/temp_folder.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>

namespace tariff {
namespace {

// Seconds since 1970 of a UTC time, and the reverse as "2026-07-01 15:00".
std::int64_t utc(int year, unsigned month, unsigned day, int hour, int minute = 0) {
    using namespace date;
    const sys_days days = date::year{year} / date::month{month} / date::day{day};
    return days.time_since_epoch().count() * 86400 + hour * 3600 + minute * 60;
}

std::string wallText(std::int64_t seconds) {
    return date::format("%F %R", date::sys_seconds{std::chrono::seconds{seconds}});
}

struct ZoneCase {
    std::string name;
    const char* tz;
    std::string zone;   // the name the summary shows
    std::string summer; // 2026-07-01 12:00 UTC, local
    std::string winter; // 2026-01-15 12:00 UTC, local
};

class TzZoneTest : public testing::TestWithParam<ZoneCase> {};

// TZ as the C library takes it: a tz database name, with ':' or as a zone
// file, or a POSIX rule (a fixed offset, or one with summer time).
TEST_P(TzZoneTest, PlacesCallsAsTheCLibraryWould) {
    const ZoneCase& c = GetParam();
    const CallZone& zone = callZone(std::nullopt, c.tz);
    EXPECT_EQ(zone.name(), c.zone);
    EXPECT_EQ(wallText(zone.localSeconds(utc(2026, 7, 1, 12))), c.summer);
    EXPECT_EQ(wallText(zone.localSeconds(utc(2026, 1, 15, 12))), c.winter);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TzZoneTest,
    testing::Values(
        ZoneCase{"Name", "Europe/Moscow", "Europe/Moscow", "2026-07-01 15:00", "2026-01-15 15:00"},
        ZoneCase{"NameAfterColon", ":Europe/Berlin", "Europe/Berlin", "2026-07-01 14:00",
                 "2026-01-15 13:00"},
        ZoneCase{"ZoneFile", "/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo", "2026-07-01 21:00",
                 "2026-01-15 21:00"},
        ZoneCase{"ZoneFileAfterColon", ":/usr/share/zoneinfo/America/New_York", "America/New_York",
                 "2026-07-01 08:00", "2026-01-15 07:00"},
        ZoneCase{"PosixUtc", "UTC0", "UTC0", "2026-07-01 12:00", "2026-01-15 12:00"},
        ZoneCase{"PosixMoscow", "MSK-3", "MSK-3", "2026-07-01 15:00", "2026-01-15 15:00"},
        ZoneCase{"PosixQuotedName", "<+03>-3", "<+03>-3", "2026-07-01 15:00", "2026-01-15 15:00"},
        ZoneCase{"PosixMinutes", "<+0530>-5:30", "<+0530>-5:30", "2026-07-01 17:30",
                 "2026-01-15 17:30"},
        ZoneCase{"PosixWest", "<-03>3", "<-03>3", "2026-07-01 09:00", "2026-01-15 09:00"},
        ZoneCase{"PosixSummerTime", "CET-1CEST,M3.5.0,M10.5.0/3", "CET-1CEST,M3.5.0,M10.5.0/3",
                 "2026-07-01 14:00", "2026-01-15 13:00"},
        ZoneCase{"PosixSouthernSummer", "AEST-10AEDT,M10.1.0,M4.1.0/3",
                 "AEST-10AEDT,M10.1.0,M4.1.0/3", "2026-07-01 22:00", "2026-01-15 23:00"}),
    CaseName());

// A clock change in a POSIX rule resolves local times as the tz database's
// zones do: an hour twice takes its first reading, a skipped one the moment
// of the change.
TEST(CallZone, APosixRuleResolvesClockChangesAsTheDatabase) {
    const CallZone& rule = namedCallZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const CallZone& berlin = namedCallZone("Europe/Berlin");
    const std::int64_t twice = utc(2026, 10, 25, 2, 30);  // local 02:30, at +2 and at +1
    const std::int64_t skipped = utc(2026, 3, 29, 2, 30); // local 02:30 never shows
    EXPECT_EQ(wallText(rule.utcSeconds(twice)), "2026-10-25 00:30");
    EXPECT_EQ(wallText(rule.utcSeconds(skipped)), "2026-03-29 01:00");
    EXPECT_EQ(rule.utcSeconds(twice), berlin.utcSeconds(twice));
    EXPECT_EQ(rule.utcSeconds(skipped), berlin.utcSeconds(skipped));
}

// /etc/localtime is a link into the zone files on Debian: TZ naming it, or
// another link, is the zone the link leads to.
TEST(CallZone, AZoneFileLinkIsTheZoneItLeadsTo) {
    test::TempFolder folder;
    const std::string link = folder.file("localtime");
    ASSERT_EQ(::symlink("/usr/share/zoneinfo/Asia/Tokyo", link.c_str()), 0);
    EXPECT_EQ(callZone(std::nullopt, (":" + link).c_str()).name(), "Asia/Tokyo");
    EXPECT_EQ(callZone(std::nullopt, link.c_str()).name(), "Asia/Tokyo");
    if (::access("/etc/localtime", R_OK) != 0)
        GTEST_SKIP() << "this system has no /etc/localtime";
    EXPECT_EQ(&callZone(std::nullopt, ":/etc/localtime"), &systemCallZone());
    EXPECT_EQ(&callZone(std::nullopt, "/etc/localtime"), &systemCallZone());
}

// Each zone is made once: the window hands the pointer to its reading
// thread and keeps it.
TEST(CallZone, AZoneIsTheSameObjectEachTime) {
    EXPECT_EQ(&namedCallZone("MSK-3"), &callZone(std::nullopt, ":MSK-3"));
    EXPECT_EQ(&namedCallZone("Europe/Moscow"), &callZone(std::string("Europe/Moscow"), "UTC0"));
}

TEST(CallZone, WhatNeitherTheDatabaseNorPosixKnowsIsAnError) {
    const struct {
        const char* tz;
        const char* shown;
    } cases[] = {
        {"Mars/Base", "Mars/Base"},
        {"Mars", "Mars"},     // a name without an offset
        {"MS-3", "MS-3"},     // a name of two letters
        {"MSK-3X", "MSK-3X"}, // a summer name of one letter
        {"MSK-25", "MSK-25"}, // past 24 hours
        {"MSK-3:60", "MSK-3:60"},
        {"<+03-3", "<+03-3"},
        {"<+3>-3", "<+3>-3"},
        {"MSK-3MSD,M13.1.0,M1.1.0", "MSK-3MSD,M13.1.0,M1.1.0"},
        {"MSK-3MSD,M3.6.0,M10.5.0", "MSK-3MSD,M3.6.0,M10.5.0"},
        {"MSK-3MSD,M3.5.7,M10.5.0", "MSK-3MSD,M3.5.7,M10.5.0"},
        {"MSK-3MSD,J0,J100", "MSK-3MSD,J0,J100"},
        {"MSK-3MSD,M3.5.0", "MSK-3MSD,M3.5.0"},
        {"MSK-3MSD,M3.5.0,M10.5.0,", "MSK-3MSD,M3.5.0,M10.5.0,"},
        {":/nowhere/localtime", "/nowhere/localtime"},
        {"12", "12"},
    };
    for (const auto& c : cases) {
        try {
            const CallZone& zone = callZone(std::nullopt, c.tz);
            ADD_FAILURE() << c.tz << " read as " << zone.name();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), std::string("Неизвестный часовой пояс «") + c.shown + "»")
                << c.tz;
        }
    }
}

} // namespace
} // namespace tariff
