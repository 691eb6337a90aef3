#pragma once

#include <string_view>

namespace tariff {

// The two currencies every cost is shown in: the calculator's dollars, and
// rubles at each tariff's own exchange rate.
enum class Currency { usd, rub };

// The result table's column of that currency.
inline int resultColumn(Currency currency) {
    return currency == Currency::usd ? 1 : 2;
}

// The currency's name in the outputs meant for programs (CSV, JSON) and on
// the command line: "usd", "rub".
inline const char* currencyKey(Currency currency) {
    return currency == Currency::usd ? "usd" : "rub";
}
// The currency a key names; dollars for any other text (the command line
// accepts only the two keys).
inline Currency currencyOfKey(std::string_view key) {
    return key == currencyKey(Currency::rub) ? Currency::rub : Currency::usd;
}

} // namespace tariff
