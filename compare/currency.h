#pragma once

namespace tariff {

// The two currencies every cost is shown in: the calculator's dollars, and
// rubles at each tariff's own exchange rate.
enum class Currency { usd, rub };

// The result table's column of that currency.
inline int resultColumn(Currency currency) {
    return currency == Currency::usd ? 1 : 2;
}

} // namespace tariff
