#pragma once

#include <string>
#include <string_view>

namespace tariff {

struct Utf8Step;

// Expat stops at the first byte that is not UTF-8 and at a character XML
// forbids, so one contact name saved with a stray code-page byte or a NUL
// would end the log there. Fed a UTF-8 log a block at a time, this gives it
// back with each ill-formed sequence and each other forbidden character
// (a control character, U+FFFE, U+FFFF) replaced by U+FFFD and each NUL
// dropped: only a break of the markup itself stops expat. The log is UTF-8
// whatever the file was in (LogStart decodes UTF-16 and a declared code
// page before any reader). A sequence cut by a block's end waits for the
// next block.
class XmlByteMender {
public:
    // The mended bytes of what was fed so far, less what waits; valid until
    // the next call. `last` marks the file's last block.
    std::string_view mend(std::string_view block, bool last);

private:
    std::string_view mendUtf8(std::string_view text, bool last);
    // Given as it is: a character XML allows (a control character below
    // 0x20 is valid UTF-8, yet no XML).
    static bool kept(const Utf8Step& step);

    std::string m_pending; // the waiting tail of the blocks before
    std::string m_joined;  // that tail and the new block
    std::string m_out;
};

} // namespace tariff
