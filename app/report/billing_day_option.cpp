#include "app/report/billing_day_option.h"

#include "app/report/command_messages.h"
#include "core/formats/safe_text.h"

namespace tariff {

bool readBillingDay(const std::optional<std::string>& given, std::optional<unsigned>& day) {
    if (!given)
        return true;
    const std::string& text = *given;
    if (!text.empty() && text.size() <= 2 &&
        text.find_first_not_of("0123456789") == std::string::npos) {
        const auto value = static_cast<unsigned>(std::stoul(text));
        if (value >= 1 && value <= 28) {
            day = value;
            return true;
        }
    }
    say("--billing-day: «" + visibleText(text) +
        "» — не день начала расчётного месяца; нужно целое число от 1 до 28.");
    return false;
}

} // namespace tariff
