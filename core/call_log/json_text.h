#pragma once

#include "core/call_log/byte_source.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tariff {

// nlohmann's parser stops the whole log at a value it cannot hold: a number
// too large for a double (1e400), a lone UTF-16 surrogate escape
// ("\ud83d"), a byte that is not UTF-8 or a bare control character inside a
// string. Fed a JSON log a block at a time, this gives it back so that each
// such value spoils only its own entry:
// - a number too large for a double, or longer than any field needs, becomes
//   null (a value no column can use);
// - inside a string, a lone surrogate escape becomes \ufffd, each ill-formed
//   UTF-8 sequence U+FFFD, and a control character other than a line break
//   its \u00XX escape.
// Everything else, a real break of the JSON included, is given as it is,
// line breaks and all, so the lines stay the file's.
class JsonTextMender {
public:
    // The mended text of what was fed so far, less what waits (a number, an
    // escape or a UTF-8 sequence a block's end may cut); valid until the
    // next call. `last` marks the file's last block.
    std::string_view mend(std::string_view block, bool last);

private:
    // One JSON number's grammar, fed a character at a time.
    class NumberGrammar {
    public:
        void take(char c);
        bool complete() const;

    private:
        enum class State : std::uint8_t {
            Start,
            Minus,
            Zero,
            Whole,
            Point,
            Fraction,
            E,
            ExponentSign,
            Exponent,
            Wrong
        };
        State m_state = State::Start;
    };

    void mendText(std::string_view text, bool last);
    // Returns the bytes used from text (an escape, or 0 to wait for more).
    std::size_t mendEscape(std::string_view text, bool last);
    std::size_t mendNumber(std::string_view text, bool last);
    void endLongNumber();

    bool m_inString = false;
    // Reading past a number too long to hold: its grammar so far.
    bool m_inLongNumber = false;
    NumberGrammar m_longNumber;
    std::string m_pending; // the waiting tail of the blocks before
    std::string m_joined;  // that tail and the new block
    std::string m_out;
};

// A source's bytes mended by JsonTextMender.
class MendedJsonBytes : public ByteSource {
public:
    explicit MendedJsonBytes(ByteSource& source) : m_source(source) {}
    std::string_view next() override;

private:
    ByteSource& m_source;
    JsonTextMender m_mender;
    bool m_ended = false;
};

} // namespace tariff
