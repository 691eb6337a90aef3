#pragma once

#include <filesystem>

namespace tariff::test {

// Android's XML of a million calls, a thousand a day for 1000 days
// (2026-09-01 — 2029-05-27), each day's 1.8 s apart from 09:00 in Moscow
// (06:00 UTC), so that all talk falls into one hour, before 09:32. Even
// calls incoming, 72 s; odd ones outgoing, 36 s. Per Gregorian month of
// 30.436875 days (1000 days are 32.85 of them): 500,000 × 72 s = 600,000 min
// in, 18262.125 a month; 300,000 min out, 9131.0625 a month; 600 of 900
// minutes incoming, 67 %. Written at once (75 MB), as a backup is.
void writeMillionCalls(const std::filesystem::path& file);

} // namespace tariff::test
