#pragma once

#include "core/calc/tariff_params.h"

#include <cmath>
#include <random>

namespace tariff::test {

// Random tariffs for property tests, from a fixed seed so a failure repeats.
class RandomTariffs {
public:
    explicit RandomTariffs(unsigned seed) : m_random(seed) {}

    // Values as the fields hold them: the rate and the fee with one decimal,
    // prices with four, shares and billing units whole.
    TariffParameters params() {
        TariffParameters p;
        p.exchangeRate = decimal(20, 40, 1);
        p.monthlyFee = decimal(0, 50, 1);
        p.incomingShare = whole(0, 100);
        for (DirectionTariff* d : {&p.incoming, &p.outgoing}) {
            d->billingUnitSeconds = whole(1, 120);
            d->dayPrice = decimal(0, 0.5L, 4);
            d->nightPrice = decimal(0, 0.5L, 4);
            d->nightShare = whole(0, 100);
            d->graceShare = whole(0, 100);
        }
        return p;
    }

    // A talk time with one decimal, up to three times the table's last level.
    Extended minutes() { return decimal(0, 3000, 1); }

    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    Extended decimal(Extended low, Extended high, int decimals) {
        const Extended scale = std::pow(10.0L, decimals);
        const long long steps = std::llround((high - low) * scale);
        return low + std::uniform_int_distribution<long long>(0, steps)(m_random) / scale;
    }

private:
    std::mt19937 m_random;
};

} // namespace tariff::test
