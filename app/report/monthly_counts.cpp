#include "app/report/monthly_counts.h"

#include "app/report/command_messages.h"
#include "core/compare/typed_profile.h"
#include "core/formats/safe_text.h"

#include <cstdint>
#include <string_view>

namespace tariff {

namespace {

// Digits only: a sign, a fraction or a unit is the user's mistake, not a
// figure to guess at.
bool readCount(const std::optional<std::string>& given, std::string_view option,
               std::string_view what, std::uint64_t& count) {
    if (!given)
        return true;
    const std::string& text = *given;
    if (!text.empty() && text.size() <= 13 &&
        text.find_first_not_of("0123456789") == std::string::npos) {
        const std::uint64_t value = std::stoull(text);
        if (value <= kMostProfileCount) {
            count = value;
            return true;
        }
    }
    say(std::string(option) + ": «" + visibleText(text) + "» — не число " + std::string(what) +
        "; нужно целое число " + std::string(what) + " в месяц.");
    return false;
}

} // namespace

std::optional<UsageProfile> readUsageProfile(const MonthlyCountOptions& options) {
    UsageProfile profile;
    if (!readCount(options.smsParts, "--sms", "частей SMS", profile.smsParts) ||
        !readCount(options.megabytes, "--data-mb", "мегабайт", profile.megabytes))
        return std::nullopt;
    return profile;
}

} // namespace tariff
