#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// The SIM cards of the calls `--sim ID` leaves out, to say which ones the
// log holds when it leaves no call. A card's id is shown only when it is
// short (up to eight letters, digits, '-' or '_': the phone's own numbering
// of its cards); a longer one may be the card's serial number (ICCID) and
// is never shown.
class OtherSimCards {
public:
    static constexpr std::size_t kShown = 8;

    // An entry of another card: `sim` its id, when the entry gives one.
    void note(bool hasSim, std::string_view sim);
    bool any() const { return m_count > 0; }
    // "все звонки журнала — с других SIM-карт (--sim); …"
    std::string text() const;

private:
    std::size_t m_count = 0;
    std::vector<std::string> m_shown; // in the order first met
    bool m_more = false;              // short ids past the first kShown
    bool m_long = false;              // ids not shown
    bool m_without = false;           // entries without an id
};

// Whether an entry's SIM id says no card: Android writes "null" for a call
// it could not tie to one (a missed call, mostly).
bool isNoSimCard(std::string_view sim);

} // namespace tariff
