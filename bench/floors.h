#pragma once

#include "core/calc/extended.h"
#include "core/calc/tariff_params.h"

#include <cstddef>

namespace tariff::bench {

// The least any implementation has to do, measured beside the real thing.

// The monthly cost in plain long double, the same steps in the same order as
// the cost model but with no fault checks and no six-byte stores.
Extended uncheckedTotal(Extended minutes, const TariffParameters& params);

// The same with the steps that depend on the parameters alone done once: the
// least any Calculate could do for its 100 costs.
class UncheckedPrepared {
public:
    explicit UncheckedPrepared(const TariffParameters& params);
    Extended total(Extended minutes) const;

private:
    struct Direction {
        Extended billableShare, price, unitsPerMinute;
    };
    static Direction prepare(const DirectionTariff& t);
    static Extended cost(Extended minutes, const Direction& d);

    Extended m_fee, m_outgoingShare, m_incomingShare;
    Direction m_outgoing, m_incoming;
};

// The 18 significant digits of value, exactly converted and rounded to
// nearest by the C library; the part of a number text nothing can skip.
int exactDigits(Extended value, char* out, std::size_t size);

} // namespace tariff::bench
