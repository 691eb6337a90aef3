#include "app/report/monthly_counts.h"

#include "app/report/command_messages.h"
#include "core/compare/typed_profile.h"
#include "core/formats/safe_text.h"

namespace tariff {

// Digits only: a sign, a fraction or a unit is the user's mistake, not a
// figure to guess at.
bool readMonthlyCount(const std::optional<std::string>& given, std::string_view option,
                      std::string_view what, std::optional<std::uint64_t>& count) {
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

std::optional<UsageProfile> readUsageProfile(const MonthlyCountOptions& options) {
    std::optional<std::uint64_t> smsParts;
    std::optional<std::uint64_t> megabytes;
    if (!readMonthlyCount(options.smsParts, "--sms", "частей SMS", smsParts) ||
        !readMonthlyCount(options.megabytes, "--data-mb", "мегабайт", megabytes))
        return std::nullopt;
    return UsageProfile{smsParts.value_or(0), megabytes.value_or(0)};
}

} // namespace tariff
