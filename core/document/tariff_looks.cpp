#include "core/document/tariff_looks.h"

#include <algorithm>

namespace tariff {

namespace {

using Counts = std::array<std::size_t, kLookCount>;

Counts heldCounts(std::span<const NamedTariff> tariffs) {
    Counts held{};
    for (const NamedTariff& tariff : tariffs)
        if (tariff.look && *tariff.look < kLookCount)
            ++held[*tariff.look];
    return held;
}

// The first of the looks held least.
std::size_t leastHeld(const Counts& held) {
    return static_cast<std::size_t>(std::min_element(held.begin(), held.end()) - held.begin());
}

} // namespace

void TariffLooks::adopt(std::span<NamedTariff> tariffs) {
    Counts held{};
    for (NamedTariff& tariff : tariffs) {
        if (tariff.look && (*tariff.look >= kLookCount || held[*tariff.look] > 0))
            tariff.look.reset(); // an earlier tariff's, or none at all
        if (tariff.look)
            ++held[*tariff.look];
    }
    for (NamedTariff& tariff : tariffs)
        if (!tariff.look) {
            tariff.look = leastHeld(held);
            ++held[*tariff.look];
        }
    clear();
    note(tariffs);
}

void TariffLooks::give(std::span<const NamedTariff> present, std::span<NamedTariff> newcomers) {
    Counts held = heldCounts(present);
    for (NamedTariff& tariff : newcomers) {
        const auto fresh = std::find(m_given.begin(), m_given.end(), false);
        const std::size_t look = fresh != m_given.end()
                                     ? static_cast<std::size_t>(fresh - m_given.begin())
                                     : leastHeld(held);
        tariff.look = look;
        m_given[look] = true;
        ++held[look];
    }
}

void TariffLooks::note(std::span<const NamedTariff> tariffs) {
    for (const NamedTariff& tariff : tariffs)
        if (tariff.look && *tariff.look < kLookCount)
            m_given[*tariff.look] = true;
}

bool TariffLooks::byPlace(std::span<const NamedTariff> tariffs) {
    for (std::size_t i = 0; i < tariffs.size(); ++i)
        if (tariffs[i].look != i % kLookCount)
            return false;
    return true;
}

} // namespace tariff
