#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// Expat 2.5 scans a token again from its start each time a block ends
// inside it, so one long token (a contact name of 40 MB) costs time that
// grows with its square. Fed the text a block at a time, this hands expat
// only whole markup, held until its end, and never holds more than
// kLongestToken of it:
// - a start tag longer than that is given back as its bare name, "<call/>"
//   or "<call>", with the line breaks it held, so that expat's lines stay
//   right; cut() tells the element apart, whose entry is unreadable;
// - a comment or processing instruction longer than that is given back as
//   its line breaks alone;
// - any other markup that long (an end tag, a doctype, a name longer than
//   that) is a break: what follows is not given to expat, which stops at it.
// Blank space before the first markup is not given either (XML allows no
// blank space before its declaration); blankLines() counts its lines.
class XmlTokenGuard {
public:
    static constexpr std::size_t kLongestToken = std::size_t{1} << 20;

    // `longest`: the tests' smaller markup.
    explicit XmlTokenGuard(std::size_t longest = kLongestToken) : m_longest(longest) {}

    // The pieces of text to give expat, in order, for what was fed so far:
    // mostly the text's own bytes, not copied. Valid until the next call, and
    // while the text lives. `last` marks the file's end.
    const std::vector<std::string_view>& feed(std::string_view text, bool last);

    // Whether the element expat reports at this byte of the text given is
    // one whose start tag was cut short. Asked in the order of the text.
    bool cut(std::uint64_t byteIndex);

    // The line breaks of the blank space before the first markup.
    std::uint64_t blankLines() const { return m_blankLines; }

private:
    enum class State {
        Start,       // before the first markup
        Content,     // between markup
        Open,        // "<" and what follows, until the kind of markup shows
        StartTag,    // held until its ">"
        EndTag,      // held until its ">"
        Comment,     // held until "-->"
        Instruction, // held until "?>"
        Declaration, // "<!DOCTYPE …" held until its ">"
        CData,       // given as it comes until "]]>"
        Overlong,    // a start tag, comment or instruction read past, not held
        Stopped,     // a break: nothing more is given
    };

    std::size_t start(std::size_t i);
    std::size_t content(std::size_t i);
    std::size_t open(std::size_t i);
    std::size_t startTag(std::size_t i);
    std::size_t until(std::size_t i, std::string_view end);
    std::size_t declaration(std::size_t i);
    std::size_t cdata(std::size_t i);
    std::size_t overlong(std::size_t i);
    // The markup's bytes so far: those held, then the text's from m_from.
    std::size_t tokenSize(std::size_t i) const { return m_token.size() + (i - m_from); }
    char tokenByte(std::size_t k) const;
    // The text's index at which the markup would pass the longest held.
    std::size_t limit() const;
    // The text's next byte c from `from` on, npos when none.
    std::size_t next(char c, std::size_t from);
    void emitToken(std::size_t i);
    void give(std::string_view range);
    void giveOwned(std::string bytes);
    void checkLength(std::size_t i);
    void countBreak(char c);

    std::size_t m_longest;
    State m_state = State::Start;
    State m_overlongKind = State::StartTag; // what Overlong reads past
    std::string_view m_text;                // being fed
    std::size_t m_from = 0;                 // where the markup's bytes in it start
    std::string m_token;                    // the markup held from texts before
    std::string m_name;                     // an overlong start tag's element
    std::uint64_t m_breaks = 0;             // an overlong token's line breaks
    bool m_afterCr = false;
    char m_quote = 0;    // the quote a start tag's attribute value is in
    char m_previous = 0; // the byte before the current one, where it counts
    char m_beforePrevious = 0;
    int m_depth = 0; // of a declaration's "[…]"
    // Where the next '<', '>', '"' and '\'' are in the text (memchr once for
    // each, not a look at every byte).
    static constexpr std::string_view kFound = "<>\"'";
    std::size_t m_found[4] = {};
    std::uint64_t m_blankLines = 0;
    std::uint64_t m_given = 0;    // bytes given to expat before this text
    std::uint64_t m_givenNow = 0; // and for it
    std::deque<std::uint64_t> m_cuts;
    std::vector<std::string_view> m_pieces;
    std::deque<std::string> m_owned; // the pieces made, not the text's own
};

} // namespace tariff
