#pragma once

#include <cstddef>
#include <string_view>

namespace tariff {

struct Utf8Sequence {
    std::size_t length; // of the character, or of the maximal part to replace
    char32_t code;
    bool valid;
};

// The UTF-8 sequence at the start of a non-empty text, by the table of
// well-formed sequences (the second byte's range depends on the first): an
// invalid one is the maximal part that one U+FFFD replaces.
Utf8Sequence firstUtf8Sequence(std::string_view text);

// U+FFFD, what replaces an invalid sequence, in UTF-8.
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

} // namespace tariff
