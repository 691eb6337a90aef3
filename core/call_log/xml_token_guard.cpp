#include "core/call_log/xml_token_guard.h"

#include <algorithm>
#include <cstring>

namespace tariff {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Not looked for yet in this text.
constexpr std::size_t kUnknown = kNone - 1;

} // namespace

const std::vector<std::string_view>& XmlTokenGuard::feed(std::string_view text, bool last) {
    m_given += m_givenNow;
    m_givenNow = 0;
    m_pieces.clear();
    m_owned.clear();
    m_text = text;
    m_from = 0;
    std::fill(std::begin(m_found), std::end(m_found), kUnknown);
    std::size_t i = 0;
    while (i < text.size() && m_state != State::Stopped) {
        switch (m_state) {
        case State::Start:
            i = start(i);
            break;
        case State::Content:
            i = content(i);
            break;
        case State::Open:
            i = open(i);
            break;
        case State::StartTag:
            i = startTag(i);
            break;
        case State::EndTag:
            i = until(i, ">");
            break;
        case State::Comment:
            i = until(i, "-->");
            break;
        case State::Instruction:
            i = until(i, "?>");
            break;
        case State::Declaration:
            i = declaration(i);
            break;
        case State::CData:
            i = cdata(i);
            break;
        case State::Overlong:
            i = overlong(i);
            break;
        case State::Stopped:
            break;
        }
    }
    switch (m_state) {
    case State::Open:
    case State::StartTag:
    case State::EndTag:
    case State::Comment:
    case State::Instruction:
    case State::Declaration:
        m_token.append(text.substr(m_from)); // the markup goes on in the next text
        break;
    default:
        break;
    }
    if (last && m_state != State::Stopped) {
        // Markup the file's end cuts, given as it stands for expat to find
        // it unclosed.
        std::string cut = std::move(m_token);
        if (m_state == State::Overlong) {
            if (m_overlongKind == State::StartTag) {
                cut += '<';
                cut += m_name;
            } else {
                cut += m_overlongKind == State::Comment ? "<!--" : "<?";
            }
        }
        giveOwned(std::move(cut));
        m_token.clear();
        m_state = State::Stopped;
    }
    m_text = {};
    return m_pieces;
}

bool XmlTokenGuard::cut(std::uint64_t byteIndex) {
    while (!m_cuts.empty() && m_cuts.front() < byteIndex)
        m_cuts.pop_front();
    if (m_cuts.empty() || m_cuts.front() != byteIndex)
        return false;
    m_cuts.pop_front();
    return true;
}

std::size_t XmlTokenGuard::next(char c, std::size_t from) {
    std::size_t& found = m_found[kFound.find(c)];
    // What was found from an earlier place holds while it lies ahead, and
    // none found then is none now.
    if (found != kUnknown && (found == kNone || found >= from))
        return found;
    const void* at = std::memchr(m_text.data() + from, c, m_text.size() - from);
    found = at == nullptr ? kNone
                          : static_cast<std::size_t>(static_cast<const char*>(at) - m_text.data());
    return found;
}

char XmlTokenGuard::tokenByte(std::size_t k) const {
    return k < m_token.size() ? m_token[k] : m_text[m_from + k - m_token.size()];
}

std::size_t XmlTokenGuard::limit() const {
    return m_from + (m_longest - std::min(m_token.size(), m_longest));
}

std::size_t XmlTokenGuard::start(std::size_t i) {
    for (; i < m_text.size() && isBlank(m_text[i]); ++i) {
        if (m_text[i] == '\r' || (m_text[i] == '\n' && !m_afterCr))
            ++m_blankLines;
        m_afterCr = m_text[i] == '\r';
    }
    if (i < m_text.size()) {
        m_afterCr = false;
        m_state = State::Content;
    }
    return i;
}

std::size_t XmlTokenGuard::content(std::size_t i) {
    const std::size_t at = next('<', i);
    if (at == kNone) {
        give(m_text.substr(i));
        return m_text.size();
    }
    give(m_text.substr(i, at - i));
    m_from = at;
    m_state = State::Open;
    return at + 1;
}

// The kind of markup shows within its first nine bytes ("<![CDATA[").
std::size_t XmlTokenGuard::open(std::size_t i) {
    constexpr std::string_view kComment = "<!--";
    constexpr std::string_view kCData = "<![CDATA[";
    while (i < m_text.size()) {
        ++i;
        const std::size_t size = tokenSize(i);
        if (size == 2) {
            switch (tokenByte(1)) {
            case '?':
                m_state = State::Instruction;
                return i;
            case '/':
                m_state = State::EndTag;
                return i;
            case '!':
                continue;
            default:
                // The name's first byte, read again as the tag's.
                m_quote = 0;
                m_state = State::StartTag;
                return i - 1;
            }
        }
        std::string start;
        for (std::size_t k = 0; k < size; ++k)
            start += tokenByte(k);
        if (kComment.starts_with(start)) {
            if (start.size() == kComment.size()) {
                m_state = State::Comment;
                return i;
            }
            continue;
        }
        if (kCData.starts_with(start)) {
            if (start.size() == kCData.size()) {
                giveOwned(std::move(start));
                m_token.clear();
                m_previous = m_beforePrevious = 0;
                m_state = State::CData;
                return i;
            }
            continue;
        }
        m_quote = 0;
        m_depth = 0;
        m_state = State::Declaration;
        return i - 1;
    }
    return i;
}

// A byte at a time: its quotes are too close together for memchr to pay.
std::size_t XmlTokenGuard::startTag(std::size_t i) {
    const std::size_t end = std::min(m_text.size(), limit());
    const char* bytes = m_text.data();
    char quote = m_quote;
    for (; i < end; ++i) {
        const char c = bytes[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            m_quote = 0;
            emitToken(i + 1);
            return i + 1;
        }
    }
    m_quote = quote;
    checkLength(i);
    return i;
}

// An end tag, comment or instruction, held until its end.
std::size_t XmlTokenGuard::until(std::size_t i, std::string_view end) {
    const std::size_t opening = m_state == State::Comment       ? 4
                                : m_state == State::Instruction ? 2
                                                                : 1;
    const std::size_t stop = std::min(m_text.size(), limit());
    while (i < m_text.size()) {
        const std::size_t at = next('>', i);
        if (at == kNone || at >= stop) {
            i = stop;
            break;
        }
        i = at + 1;
        const std::size_t size = tokenSize(i);
        bool ended = size >= opening + end.size();
        for (std::size_t k = 1; ended && k < end.size(); ++k)
            ended = tokenByte(size - 1 - k) == end[end.size() - 1 - k];
        if (ended) {
            emitToken(i);
            return i;
        }
    }
    checkLength(i);
    return i;
}

// A doctype, whose internal subset in brackets may hold quotes and ">".
std::size_t XmlTokenGuard::declaration(std::size_t i) {
    const std::size_t stop = std::min(m_text.size(), limit());
    for (; i < stop; ++i) {
        const char c = m_text[i];
        if (m_quote != 0) {
            if (c == m_quote)
                m_quote = 0;
        } else if (c == '"' || c == '\'') {
            m_quote = c;
        } else if (c == '[') {
            ++m_depth;
        } else if (c == ']') {
            m_depth = std::max(0, m_depth - 1);
        } else if (c == '>' && m_depth == 0) {
            emitToken(i + 1);
            return i + 1;
        }
    }
    checkLength(i);
    return i;
}

// Expat reads character data as it comes: only its end is looked for.
std::size_t XmlTokenGuard::cdata(std::size_t i) {
    while (i < m_text.size()) {
        const std::size_t at = next('>', i);
        const std::size_t end = at == kNone ? m_text.size() : at + 1;
        const std::string_view part = m_text.substr(i, end - i);
        give(part);
        // The two bytes before the ">", which the texts before may hold.
        const char first = part.size() >= 3   ? part[part.size() - 3]
                           : part.size() == 2 ? m_previous
                                              : m_beforePrevious;
        const char second = part.size() >= 2 ? part[part.size() - 2] : m_previous;
        const bool closed = at != kNone && first == ']' && second == ']';
        m_beforePrevious = part.size() >= 2 ? part[part.size() - 2] : m_previous;
        m_previous = part.back();
        i = end;
        if (closed) {
            m_state = State::Content;
            return i;
        }
    }
    return i;
}

// Read past, counting its line breaks, until its end.
std::size_t XmlTokenGuard::overlong(std::size_t i) {
    for (; i < m_text.size(); ++i) {
        const char c = m_text[i];
        countBreak(c);
        bool ended = false;
        if (m_overlongKind == State::StartTag) {
            if (m_quote != 0) {
                if (c == m_quote)
                    m_quote = 0;
            } else if (c == '"' || c == '\'') {
                m_quote = c;
            } else if (c == '>') {
                m_cuts.push_back(m_given + m_givenNow);
                std::string tag = "<" + m_name;
                tag.append(m_breaks, '\n');
                tag += m_previous == '/' ? "/>" : ">";
                giveOwned(std::move(tag));
                ended = true;
            }
        } else if (c == '>' &&
                   (m_overlongKind == State::Comment ? m_previous == '-' && m_beforePrevious == '-'
                                                     : m_previous == '?')) {
            giveOwned(std::string(m_breaks, '\n'));
            ended = true;
        }
        if (ended) {
            m_state = State::Content;
            return i + 1;
        }
        m_beforePrevious = m_previous;
        m_previous = c;
    }
    return i;
}

void XmlTokenGuard::emitToken(std::size_t i) {
    if (m_token.empty()) {
        give(m_text.substr(m_from, i - m_from));
    } else {
        // Markup the text before began: joined, since a short one is all
        // the copying there is.
        m_token.append(m_text.substr(m_from, i - m_from));
        giveOwned(std::move(m_token));
        m_token.clear();
    }
    m_state = State::Content;
}

void XmlTokenGuard::give(std::string_view range) {
    if (range.empty())
        return;
    m_givenNow += range.size();
    // A range that goes on from the one before is one piece with it.
    if (!m_pieces.empty() && m_pieces.back().data() + m_pieces.back().size() == range.data() &&
        m_pieces.back().data() >= m_text.data() &&
        m_pieces.back().data() < m_text.data() + m_text.size()) {
        m_pieces.back() =
            std::string_view(m_pieces.back().data(), m_pieces.back().size() + range.size());
        return;
    }
    m_pieces.push_back(range);
}

void XmlTokenGuard::giveOwned(std::string bytes) {
    if (bytes.empty())
        return;
    m_givenNow += bytes.size();
    m_owned.push_back(std::move(bytes));
    m_pieces.push_back(m_owned.back());
}

// Markup that reached the longest held: a start tag, comment or
// instruction is read past from here; anything else is a break.
void XmlTokenGuard::checkLength(std::size_t i) {
    if (tokenSize(i) < m_longest)
        return;
    m_token.append(m_text.substr(m_from, i - m_from));
    m_from = i;
    m_name.clear();
    if (m_state == State::StartTag) {
        const std::size_t nameEnd = m_token.find_first_of(" \t\r\n/>\"'", 1);
        if (nameEnd != std::string::npos)
            m_name = m_token.substr(1, nameEnd - 1);
    }
    if ((m_state == State::StartTag && !m_name.empty()) || m_state == State::Comment ||
        m_state == State::Instruction) {
        m_overlongKind = m_state;
        m_breaks = 0;
        m_afterCr = false;
        for (const char c : m_token)
            countBreak(c);
        m_previous = m_token[m_token.size() - 1];
        m_beforePrevious = m_token[m_token.size() - 2];
        m_token.clear();
        m_state = State::Overlong;
        return;
    }
    // Given up to here, and a "<" that no markup may hold: expat stops.
    m_token += '<';
    giveOwned(std::move(m_token));
    m_token.clear();
    m_state = State::Stopped;
}

void XmlTokenGuard::countBreak(char c) {
    if (c == '\r' || (c == '\n' && !m_afterCr))
        ++m_breaks;
    m_afterCr = c == '\r';
}

} // namespace tariff
