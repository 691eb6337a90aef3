#pragma once

#include "core/calc/cost_pieces.h"
#include "core/calc/extended.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace tariff {

// The talk times at which two tariffs cost the same, in order of minutes.
// Two costs of one corner each differ by three straight stretches at most,
// and meet at most once on each; kept in place, as half a million pairs are
// worked out one after another.
class Crossings {
public:
    static constexpr std::size_t kMost = 3;

    Crossings() = default;
    Crossings(std::initializer_list<Extended> minutes) {
        for (Extended m : minutes)
            add(m);
    }

    // After the last one; a value no greater than the last is left out.
    void add(Extended minutes) {
        if (m_count < kMost && (m_count == 0 || minutes > m_minutes[m_count - 1]))
            m_minutes[m_count++] = minutes;
    }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    Extended operator[](std::size_t k) const { return m_minutes[k]; }
    const Extended* begin() const { return m_minutes.data(); }
    const Extended* end() const { return m_minutes.data() + m_count; }

    friend bool operator==(const Crossings& a, const Crossings& b) {
        if (a.m_count != b.m_count)
            return false;
        for (std::size_t k = 0; k < a.m_count; ++k)
            if (a.m_minutes[k] != b.m_minutes[k])
                return false;
        return true;
    }

private:
    std::array<Extended, kMost> m_minutes{};
    std::uint8_t m_count = 0;
};

// Where two tariffs cost the same: first and second are indices in input
// order (first < second).
struct BreakEven {
    std::size_t first = 0;
    std::size_t second = 0;
    Crossings minutes; // empty: they never meet at minutes >= 0
};

// The talk times >= 0 at which the two costs meet, from their exact pieces:
// each point where they cost the same between stretches where one is
// cheaper, and where a stretch of equal costs ends (they cost the same up to
// there, one is cheaper after). Costs equal from some talk time on never
// break even there. For straight lines, where the lines meet: none when they
// are parallel (equal lines included) or meet only at negative minutes.
Crossings breakEvenMinutes(const CostPieces& a, const CostPieces& b);

} // namespace tariff
