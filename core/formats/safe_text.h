#pragma once

#include <string>
#include <string_view>

namespace tariff {

// Texts that come from users (tariff names, file names) made safe to write
// into a result or onto a terminal.

// Valid UTF-8 for any bytes: each maximal part of a sequence that is not
// UTF-8 (a stray or missing continuation byte, an overlong form, a
// surrogate, a code beyond U+10FFFF) becomes one U+FFFD, as the JSON writer
// replaces them.
std::string validUtf8(std::string_view bytes);

// validUtf8, with every character that would steer a terminal instead of
// showing shown as an escape: the C0 controls and DEL as "\x1b", the C1
// controls and the bidirectional embeddings, overrides and isolates
// (U+202A–U+202E, U+2066–U+2069), which reorder what follows, as "\u009b".
// A backslash stays as it is.
std::string visibleText(std::string_view text);

} // namespace tariff
