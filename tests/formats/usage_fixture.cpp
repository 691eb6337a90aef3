#include "tests/formats/usage_fixture.h"

#include "core/usage/call_zone.h"

#include <date/date.h>

#include <string>

namespace tariff::test {

namespace {

// Seconds since 1970 of a Moscow wall-clock time (UTC+3 all year).
std::int64_t moscow(unsigned month, unsigned day, int hour, int minute, int second = 0) {
    const date::sys_days days = date::year{2026} / date::month{month} / date::day{day};
    return days.time_since_epoch().count() * 86400 + (hour - 3) * 3600 + minute * 60 + second;
}

constexpr CallDirection kIn = CallDirection::Incoming;
constexpr CallDirection kOut = CallDirection::Outgoing;

const std::vector<Call>& fixtureCalls() {
    static const std::vector<Call> calls = {
        {moscow(9, 1, 10, 0), 61, kOut},         {moscow(9, 2, 23, 30), 600, kOut},
        {moscow(9, 3, 12, 0), 3, kOut},          {moscow(9, 4, 9, 0), 45, kIn},
        {moscow(9, 5, 6, 59, 59), 300, kIn},     {moscow(9, 18, 18, 20), 125, kOut},
        {moscow(10, 2, 22, 59, 59), 1800, kOut}, {moscow(10, 7, 13, 5), 4, kIn},
        {moscow(10, 19, 8, 45), 240, kIn},       {moscow(10, 30, 23, 55), 900, kOut},
    };
    return calls;
}

SkipCounts fixtureSkips() {
    SkipCounts skipped;
    skipped.add(SkipKind::Missed);
    skipped.add(SkipKind::Missed);
    skipped.add(SkipKind::ZeroLength);
    return skipped;
}

} // namespace

std::vector<NamedTariff> fixtureTariffs() {
    return readTariffFile(TARIFF_USAGE_DATA_DIR "/tariffs.ini", '.').tariffs;
}

UsageReport fixtureReport(std::optional<DayNumber> from) {
    return usageReport(fixtureCalls(), fixtureSkips(),
                       callZone(std::string("Europe/Moscow"), nullptr), from, std::nullopt,
                       fixtureTariffs());
}

UsageReport planFixtureReport() {
    static const std::vector<Sms> messages = {
        {moscow(9, 1, 12, 0), 1, SmsDirection::Sent, false},
        {moscow(9, 10, 12, 0), 3, SmsDirection::Sent, false},
        {moscow(9, 11, 12, 0), 0, SmsDirection::Received, false},
        {moscow(10, 5, 12, 0), 1, SmsDirection::Sent, false},
        {moscow(10, 31, 21, 0), 0, SmsDirection::Received, true},
    };
    UsageLogs logs;
    logs.calls = fixtureCalls();
    logs.skipped = fixtureSkips();
    logs.messages = &messages;
    logs.dataMegabytesPerMonth = 2048;
    return usageReport(logs, callZone(std::string("Europe/Moscow"), nullptr),
                       readTariffFile(TARIFF_USAGE_DATA_DIR "/plans.ini", '.').tariffs);
}

} // namespace tariff::test
