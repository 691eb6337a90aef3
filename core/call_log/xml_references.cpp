#include "core/call_log/xml_references.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace tariff {

namespace {

// The longest reference worth reading: "&#x" and 8 digits and ";" is more
// than any character needs; longer ones are left to expat to refuse.
constexpr std::size_t kLongestReference = 16;

struct Reference {
    std::uint32_t code = 0;
    std::size_t length = 0; // bytes from '&' to ';' inclusive
};

enum class Scan { Complete, Cut, NotOne };

// Reads "&#123;" or "&#x7B;" at the start of text.
Scan readReference(std::string_view text, Reference& ref) {
    std::size_t pos = 2;
    if (text.empty() || text[0] != '&')
        return Scan::NotOne; // a second half must follow at once
    if (text.size() < 2)
        return Scan::Cut;
    if (text[1] != '#')
        return Scan::NotOne;
    bool hex = false;
    if (pos < text.size() && (text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        ++pos;
    }
    std::uint64_t code = 0;
    const std::size_t digitsFrom = pos;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        code = code * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        if (pos >= kLongestReference)
            return Scan::NotOne;
    }
    // Every digit so far is within the longest reference, so its ";" may
    // be the next block's first byte.
    if (pos == text.size())
        return Scan::Cut;
    if (text[pos] != ';' || pos == digitsFrom)
        return Scan::NotOne;
    ref.code = code > 0x10FFFF ? 0x110000 : static_cast<std::uint32_t>(code);
    ref.length = pos + 1;
    return Scan::Complete;
}

bool isHighHalf(std::uint32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowHalf(std::uint32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The characters XML 1.0 allows.
bool isXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void appendReference(std::string& out, std::uint32_t code) {
    out += "&#";
    out += std::to_string(code);
    out += ';';
}

} // namespace

std::string_view XmlReferenceMender::mend(std::string_view block, bool last) {
    std::string_view text = block;
    if (!m_pending.empty()) {
        m_pending.append(block);
        text = m_pending;
    }
    m_out.clear();
    std::size_t done = 0; // bytes of text handled
    for (;;) {
        // An empty text may have no bytes at all to search.
        const void* found =
            done < text.size() ? std::memchr(text.data() + done, '&', text.size() - done) : nullptr;
        if (found == nullptr) {
            m_out.append(text.substr(done));
            done = text.size();
            break;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        Reference ref;
        const Scan scan = readReference(text.substr(at), ref);
        if (scan == Scan::Cut && !last) {
            m_out.append(text.substr(done, at - done));
            done = at;
            break;
        }
        if (scan != Scan::Complete || isXmlChar(ref.code)) {
            m_out.append(text.substr(done, at + 1 - done));
            done = at + 1;
            continue;
        }
        m_out.append(text.substr(done, at - done));
        std::size_t used = ref.length;
        std::uint32_t code = 0xFFFD;
        if (isHighHalf(ref.code)) {
            Reference second;
            const Scan next = readReference(text.substr(at + ref.length), second);
            if (!last && (next == Scan::Cut || at + ref.length == text.size())) {
                done = at; // the partner may be in the next block
                break;
            }
            if (next == Scan::Complete && isLowHalf(second.code)) {
                code = 0x10000 + ((ref.code - 0xD800) << 10) + (second.code - 0xDC00);
                used += second.length;
            }
        }
        appendReference(m_out, code);
        done = at + used;
    }
    // Built before it replaces m_pending, which text may be.
    std::string waiting(text.substr(done));
    m_pending = std::move(waiting);
    return m_out;
}

} // namespace tariff
