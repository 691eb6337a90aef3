#include "core/call_log/json_text.h"

#include "core/call_log/utf8_step.h"
#include "core/text/utf8_sequence.h"

#include <charconv>
#include <system_error>

namespace tariff {

namespace {

// No column of a call log needs a longer number; nlohmann would make a
// double of it that no field can use. Held while it is judged.
constexpr std::size_t kLongestNumber = 1024;
constexpr std::string_view kNull = "null";
// What a number too long to hold becomes when it is no number: a token that
// is none either, so nlohmann stops there as it would have.
constexpr std::string_view kNoNumber = "-";
constexpr std::string_view kReplacementEscape = "\\ufffd";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNumberCharacter(char c) {
    return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A byte copied as it is inside a string.
bool isPlainInString(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

bool isPlainOutside(char c) {
    return c != '"' && c != '-' && !isDigit(c);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code of "\uXXXX" at the start of text; -1 when it is no such escape.
long escapeCode(std::string_view text) {
    if (text.size() < 6 || text[0] != '\\' || text[1] != 'u')
        return -1;
    long code = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

bool isHighSurrogate(long code) {
    return code >= 0xD800 && code <= 0xDBFF;
}

bool isLowSurrogate(long code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

// Whether a well-formed number is at least 1 in size: only such a number
// can be too large for a double.
bool atLeastOne(std::string_view number) {
    if (number.starts_with('-'))
        number.remove_prefix(1);
    std::size_t pos = 0;
    long long order = 0; // of its first significant digit
    if (number[0] != '0') {
        while (pos < number.size() && isDigit(number[pos]))
            ++pos;
        order = static_cast<long long>(pos) - 1;
    } else {
        pos = 1;
        if (pos < number.size() && number[pos] == '.') {
            ++pos;
            const std::size_t from = pos;
            while (pos < number.size() && number[pos] == '0')
                ++pos;
            if (pos == number.size() || !isDigit(number[pos]))
                return false; // zero
            order = -static_cast<long long>(pos - from) - 1;
        } else {
            return false;
        }
    }
    while (pos < number.size() && number[pos] != 'e' && number[pos] != 'E')
        ++pos;
    if (pos == number.size())
        return order >= 0;
    ++pos;
    const bool negative = number[pos] == '-';
    if (number[pos] == '-' || number[pos] == '+')
        ++pos;
    long long exponent = 0;
    for (; pos < number.size(); ++pos)
        if (exponent < 1'000'000'000)
            exponent = exponent * 10 + (number[pos] - '0');
    return order + (negative ? -exponent : exponent) >= 0;
}

// A whole number token as nlohmann may read it: null for one too large
// for a double.
std::string_view judgedNumber(std::string_view token, bool wellFormed) {
    if (!wellFormed)
        return token; // nlohmann's break, where it was
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(token.data(), token.data() + token.size(), value);
    // Out of range is too large or too small; a double underflows to 0.
    return read.ec == std::errc::result_out_of_range && atLeastOne(token) ? kNull : token;
}

} // namespace

void JsonTextMender::NumberGrammar::take(char c) {
    const bool digit = isDigit(c);
    const bool e = c == 'e' || c == 'E';
    switch (m_state) {
    case State::Start:
        m_state = c == '-'   ? State::Minus
                  : c == '0' ? State::Zero
                  : digit    ? State::Whole
                             : State::Wrong;
        break;
    case State::Minus:
        m_state = c == '0' ? State::Zero : digit ? State::Whole : State::Wrong;
        break;
    case State::Zero:
        m_state = c == '.' ? State::Point : e ? State::E : State::Wrong;
        break;
    case State::Whole:
        m_state = digit ? State::Whole : c == '.' ? State::Point : e ? State::E : State::Wrong;
        break;
    case State::Point:
    case State::Fraction:
        m_state = digit                             ? State::Fraction
                  : e && m_state == State::Fraction ? State::E
                                                    : State::Wrong;
        break;
    case State::E:
        m_state = c == '-' || c == '+' ? State::ExponentSign
                  : digit              ? State::Exponent
                                       : State::Wrong;
        break;
    case State::ExponentSign:
    case State::Exponent:
        m_state = digit ? State::Exponent : State::Wrong;
        break;
    case State::Wrong:
        break;
    }
}

bool JsonTextMender::NumberGrammar::complete() const {
    return m_state == State::Zero || m_state == State::Whole || m_state == State::Fraction ||
           m_state == State::Exponent;
}

std::string_view JsonTextMender::mend(std::string_view block, bool last) {
    m_out.clear();
    if (m_pending.empty()) {
        mendText(block, last);
    } else {
        // mendText makes m_pending anew: it reads from the joined copy.
        m_joined = std::move(m_pending);
        m_pending.clear();
        m_joined.append(block);
        mendText(m_joined, last);
    }
    return m_out;
}

void JsonTextMender::endLongNumber() {
    m_out.append(m_longNumber.complete() ? kNull : kNoNumber);
    m_inLongNumber = false;
}

std::size_t JsonTextMender::mendNumber(std::string_view text, bool last) {
    std::size_t end = 0;
    while (end < text.size() && end <= kLongestNumber && isNumberCharacter(text[end]))
        ++end;
    if (end > kLongestNumber) {
        m_longNumber = NumberGrammar();
        for (const char c : text.substr(0, end))
            m_longNumber.take(c);
        m_inLongNumber = true;
        return end;
    }
    if (end == text.size() && !last)
        return 0; // the number may go on in the next block
    NumberGrammar grammar;
    for (const char c : text.substr(0, end))
        grammar.take(c);
    m_out.append(judgedNumber(text.substr(0, end), grammar.complete()));
    return end;
}

std::size_t JsonTextMender::mendEscape(std::string_view text, bool last) {
    if (text.size() < 2 || (text[1] == 'u' && text.size() < 6)) {
        if (!last)
            return 0;
        m_out.append(text); // a cut escape is nlohmann's break
        return text.size();
    }
    const long code = escapeCode(text);
    if (code < 0 || !(isHighSurrogate(code) || isLowSurrogate(code))) {
        // Any other escape, a wrong one too, is nlohmann's to read.
        const std::size_t used = code < 0 ? 2 : 6;
        m_out.append(text.substr(0, used));
        return used;
    }
    if (isHighSurrogate(code)) {
        if (text.size() < 12 && !last)
            return 0; // its partner may follow in the next block
        if (isLowSurrogate(escapeCode(text.substr(6)))) {
            m_out.append(text.substr(0, 12));
            return 12;
        }
    }
    m_out.append(kReplacementEscape);
    return 6;
}

void JsonTextMender::mendText(std::string_view text, bool last) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (m_inLongNumber) {
            while (pos < text.size() && isNumberCharacter(text[pos]))
                m_longNumber.take(text[pos++]);
            if (pos < text.size() || last)
                endLongNumber();
            continue;
        }
        const std::size_t from = pos;
        if (!m_inString) {
            while (pos < text.size() && isPlainOutside(text[pos]))
                ++pos;
            m_out.append(text.substr(from, pos - from));
            if (pos == text.size())
                break;
            if (text[pos] == '"') {
                m_out.push_back('"');
                m_inString = true;
                ++pos;
                continue;
            }
            const std::size_t used = mendNumber(text.substr(pos), last);
            if (used == 0) {
                m_pending.assign(text.substr(pos));
                return;
            }
            pos += used;
            continue;
        }
        while (pos < text.size() && isPlainInString(text[pos]))
            ++pos;
        m_out.append(text.substr(from, pos - from));
        if (pos == text.size())
            break;
        const char c = text[pos];
        if (c == '"') {
            m_out.push_back('"');
            m_inString = false;
            ++pos;
        } else if (c == '\\') {
            const std::size_t used = mendEscape(text.substr(pos), last);
            if (used == 0) {
                m_pending.assign(text.substr(pos));
                return;
            }
            pos += used;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            if (c == '\n' || c == '\r') {
                m_out.push_back(c); // nlohmann's break, at its line
            } else {
                constexpr std::string_view kHex = "0123456789abcdef";
                m_out.append("\\u00");
                m_out.push_back(kHex[static_cast<unsigned char>(c) >> 4]);
                m_out.push_back(kHex[static_cast<unsigned char>(c) & 0xF]);
            }
            ++pos;
        } else {
            const Utf8Step step = utf8Step(text.substr(pos), last);
            if (step.kind == Utf8Step::Kind::Cut) {
                m_pending.assign(text.substr(pos));
                return;
            }
            m_out.append(step.kind == Utf8Step::Kind::Valid ? text.substr(pos, step.length)
                                                            : kReplacementUtf8);
            pos += step.length;
        }
    }
    if (last && m_inLongNumber)
        endLongNumber();
}

std::string_view MendedJsonBytes::next() {
    while (!m_ended) {
        const std::string_view block = m_source.next();
        m_ended = block.empty();
        const std::string_view text = m_mender.mend(block, m_ended);
        if (!text.empty())
            return text;
    }
    return {};
}

} // namespace tariff
