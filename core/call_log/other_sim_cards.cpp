/*
 * Sorts the calls left out by a SIM filter into short ids that may be quoted, ids that may not and
 * calls without one, then words a message from the result. note() runs once per call and keeps
 * flags and a capped list, so memory stays bounded; text() only reads them.
 */
#include "core/call_log/other_sim_cards.h"

#include <algorithm>

namespace tariff {

namespace {

constexpr std::size_t kLongestShownId = 8;

bool isShownId(std::string_view sim) {
    return sim.size() <= kLongestShownId && std::all_of(sim.begin(), sim.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-' || c == '_';
           });
}

} // namespace

bool isNoSimCard(std::string_view sim) {
    return sim.empty() || sim == "null";
}

void OtherSimCards::note(bool hasSim, std::string_view sim) {
    ++m_count;
    if (!hasSim || isNoSimCard(sim)) {
        m_without = true;
    } else if (!isShownId(sim)) {
        // Also reached by a short id with another character, such as "a b"; only the fact is kept,
        // so text() cannot show the id.
        m_long = true;
    } else if (std::find(m_shown.begin(), m_shown.end(), sim) == m_shown.end()) {
        // Repeats were ruled out above, so only a ninth different id sets m_more.
        if (m_shown.size() < kShown)
            m_shown.emplace_back(sim);
        else
            m_more = true;
    }
}

std::string OtherSimCards::text() const {
    if (m_shown.empty() && !m_long)
        return "ни у одного звонка журнала не указана SIM-карта (--sim)";
    std::string text = "все звонки журнала — с других SIM-карт (--sim); SIM-карты в журнале: ";
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        text += (i == 0 ? "«" : ", «") + m_shown[i] + "»";
    if (m_more)
        text += " и другие";
    if (m_long)
        text += m_shown.empty() ? "с длинными номерами, которые не показываются"
                                : " и с длинными номерами, которые не показываются";
    if (m_without)
        text += "; у части звонков SIM-карта не указана";
    return text;
}

} // namespace tariff
