#include "core/call_log/xml_bytes.h"

#include "core/call_log/utf8_step.h"
#include "core/text/utf8_sequence.h"

#include <utility>

namespace tariff {

namespace {

// A byte that is copied as it is: printable ASCII and the three control
// characters XML allows.
bool isPlain(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u < 0x80) || c == '\t' || c == '\n' || c == '\r';
}

bool isXmlCharacter(char32_t c) {
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

std::string_view XmlByteMender::mend(std::string_view block, bool last) {
    if (m_pending.empty())
        return mendUtf8(block, last);
    // mendUtf8 makes m_pending anew: it reads from the joined copy.
    m_joined = std::move(m_pending);
    m_pending.clear();
    m_joined.append(block);
    return mendUtf8(m_joined, last);
}

bool XmlByteMender::kept(const Utf8Step& step) {
    return step.kind == Utf8Step::Kind::Valid && step.code >= 0x80 && isXmlCharacter(step.code);
}

std::string_view XmlByteMender::mendUtf8(std::string_view text, bool last) {
    // Most blocks need nothing mended: given back as they are, not copied.
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (isPlain(text[pos])) {
            ++pos;
            continue;
        }
        const Utf8Step step = utf8Step(text.substr(pos), last);
        if (!kept(step))
            break;
        pos += step.length;
    }
    if (pos == text.size())
        return text;
    // text is a block or m_joined, never m_out.
    m_out.assign(text.substr(0, pos));
    while (pos < text.size()) {
        const std::size_t from = pos;
        while (pos < text.size() && isPlain(text[pos]))
            ++pos;
        m_out.append(text.substr(from, pos - from));
        if (pos == text.size())
            break;
        if (text[pos] == '\0') {
            ++pos;
            continue;
        }
        const Utf8Step step = utf8Step(text.substr(pos), last);
        if (step.kind == Utf8Step::Kind::Cut) {
            m_pending.assign(text.substr(pos));
            break;
        }
        m_out.append(kept(step) ? text.substr(pos, step.length) : kReplacementUtf8);
        pos += step.length;
    }
    return m_out;
}

} // namespace tariff
