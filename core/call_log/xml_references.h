#pragma once

#include <string>
#include <string_view>

namespace tariff {

// Backup apps write a contact name's emoji as two character references of
// UTF-16 surrogate halves ("&#55357;&#56838;"), which XML forbids and expat
// stops at. Fed the file a block at a time, this gives it back with such a
// pair joined into the one reference of the real character, and a lone
// half, or any other reference to a character XML forbids, replaced by
// U+FFFD. A reference cut by a block's end, or a first half whose partner
// may start the next block, waits for the next block.
class XmlReferenceMender {
public:
    // The mended text of what was fed so far, less what waits; valid until
    // the next call. `last` marks the file's last block.
    std::string_view mend(std::string_view block, bool last);

private:
    std::string m_pending; // the waiting tail of the blocks before
    std::string m_out;
};

} // namespace tariff
