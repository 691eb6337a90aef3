#pragma once

#include "core/tariff/named_tariff.h"
#include "core/tariff_file/tariff_look.h"

#include <array>
#include <span>
#include <vector>

namespace tariff {

// The looks (colour and dash, tariff_look.h) of a comparison's tariffs on
// its chart. A tariff gets one when it comes into the comparison and keeps
// it for its life there, whatever is added, removed or moved around it, so
// its line and swatch never change colour under the user. The look of a
// removed tariff is given again only once every other look has been given
// since the comparison was opened.
class TariffLooks {
public:
    // The tariffs of a comparison being opened or restored: each keeps the
    // look its file gave it unless an earlier tariff has it; the others, in
    // order, take the lowest look none holds or, when all are held, the one
    // held least (the lowest of those). A file without looks so gives the
    // tariffs the looks of their places, 0, 1, … and from 0 again after the
    // last. What was given before is forgotten.
    void adopt(std::span<NamedTariff> tariffs);

    // Tariffs coming into the comparison beside those present (added,
    // duplicated, from a file or the calculator's), whatever looks they
    // bring, each in turn: the lowest look never given since the comparison
    // was opened; once every look has been, the one held least, the lowest
    // of those (so one none holds while there is one).
    void give(std::span<const NamedTariff> present, std::span<NamedTariff> newcomers);

    // Tariffs back from an undo or a redo keep their looks, which count as
    // given.
    void note(std::span<const NamedTariff> tariffs);

    // A new comparison: no look given yet.
    void clear() { m_given = {}; }

    // Whether every tariff has the look its place gives it in a file without
    // looks (adopt), so that saving them needs to write none.
    static bool byPlace(std::span<const NamedTariff> tariffs);

private:
    std::array<bool, kLookCount> m_given{};
};

} // namespace tariff
