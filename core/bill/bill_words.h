#pragma once

#include "core/bill/bill_row.h"

#include <optional>
#include <string_view>

namespace tariff {

enum class BillDirection : std::uint8_t { Unknown, Outgoing, Incoming };

// What a bill's service words say (folded or not): «Исх. вызов»,
// «Вх. вызов», «Телеф.», «sms o», «sms i», «mms», «GPRS», «Интернет»,
// «мобильный интернет», «Абонентская плата», «Опция …», their English
// equivalents. A call or an SMS whose words give no direction has it
// Unknown; words that name nothing known give nothing.
struct ServiceWords {
    enum class What : std::uint8_t { Call, Sms, Mms, Data, Fee } what;
    BillDirection direction = BillDirection::Unknown;
};
std::optional<ServiceWords> serviceWords(std::string_view service);

// Whether a fee's words name the tariff's own fee, monthly or daily
// («Абонентская плата», «Абон. плата», «Ежемесячная плата», «Monthly fee»,
// «Subscription»), not an option or a package bought beside it.
bool isSubscriptionFee(std::string_view service);

// A direction column's words: «Исходящий», «вх.», «outgoing», «in».
BillDirection directionWords(std::string_view text);

// The mark before a number: «<--» incoming, «-->» outgoing. Takes it off
// the text.
BillDirection takeDirectionMark(std::string_view& number);

// The kind of a row: its service words with the direction they or the
// direction column or the number's mark give; a call or an SMS in no
// direction at all is Other (never taken for a call).
BillKind billKind(const std::optional<ServiceWords>& words, BillDirection column,
                  BillDirection mark);

} // namespace tariff
