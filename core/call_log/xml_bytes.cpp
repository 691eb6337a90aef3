#include "core/call_log/xml_bytes.h"

#include "core/call_log/folded_text.h"
#include "core/call_log/utf8_step.h"
#include "core/text/utf8_sequence.h"

#include <optional>

namespace tariff {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kDeclarationStart = "<?xml";
// Past this many bytes without its "?>" there is no declaration to wait for.
constexpr std::size_t kLongestDeclaration = 1024;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the declaration's encoding="…", "" when it names none.
std::string_view declaredEncoding(std::string_view declaration) {
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return {};
    std::size_t pos = key + std::string_view("encoding").size();
    while (pos < declaration.size() && isSpace(declaration[pos]))
        ++pos;
    if (pos == declaration.size() || declaration[pos] != '=')
        return {};
    ++pos;
    while (pos < declaration.size() && isSpace(declaration[pos]))
        ++pos;
    if (pos == declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\''))
        return {};
    const std::size_t end = declaration.find(declaration[pos], pos + 1);
    if (end == std::string_view::npos)
        return {};
    return declaration.substr(pos + 1, end - pos - 1);
}

// Whether expat reads the file that starts so as UTF-8: a declaration at its
// very start names its encoding, and without one a file is UTF-8 unless its
// first bytes are UTF-16's. Nothing while the start may still become either.
std::optional<bool> readAsUtf8(std::string_view start, bool complete) {
    if (start.size() < kUtf8Bom.size() && kUtf8Bom.starts_with(start) && !complete)
        return std::nullopt;
    if (start.starts_with(kUtf8Bom))
        start.remove_prefix(kUtf8Bom.size());
    if (start.empty())
        return complete ? std::optional(true) : std::nullopt;
    const auto first = static_cast<unsigned char>(start[0]);
    if (first == 0x00 || first == 0xFE || first == 0xFF)
        return false;
    if (!start.starts_with(kDeclarationStart))
        return kDeclarationStart.starts_with(start) && !complete ? std::nullopt
                                                                 : std::optional(true);
    // Only the first bytes decide, however many a block brings.
    const std::size_t end = start.substr(0, kLongestDeclaration).find("?>");
    if (end == std::string_view::npos)
        return complete || start.size() >= kLongestDeclaration ? std::optional(true) : std::nullopt;
    const std::string_view encoding = declaredEncoding(start.substr(0, end));
    return encoding.empty() || foldedText(encoding) == "utf-8";
}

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
    if (m_encoding == Encoding::Unknown) {
        m_pending.append(block);
        const std::optional<bool> utf8 = readAsUtf8(m_pending, last);
        if (!utf8)
            return {};
        m_encoding = *utf8 ? Encoding::Utf8 : Encoding::Other;
        m_joined = std::move(m_pending);
        m_pending.clear();
        return m_encoding == Encoding::Other ? std::string_view(m_joined)
                                             : mendUtf8(m_joined, last);
    }
    if (m_encoding == Encoding::Other)
        return block;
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
