#pragma once

#include <cstddef>
#include <string_view>

namespace tariff {

// What the UTF-8 sequence at the start of some bytes is, for the readers
// that mend a log's text before its parser sees it.
struct Utf8Step {
    enum class Kind {
        Valid,   // a well-formed sequence of `length` bytes, the character `code`
        Invalid, // `length` bytes (at least 1) that stand for one U+FFFD
        Cut,     // a well-formed beginning the bytes end in: wait for more
    };
    Kind kind = Kind::Invalid;
    std::size_t length = 1;
    char32_t code = 0;
};

// The step at the start of bytes, which must not be empty, read by
// firstUtf8Sequence: an ill-formed sequence is replaced as Unicode
// recommends, each maximal beginning of a well-formed sequence, or else a
// single byte, by one U+FFFD. `last`: no more bytes follow, so a cut
// sequence is Invalid.
Utf8Step utf8Step(std::string_view bytes, bool last);

} // namespace tariff
