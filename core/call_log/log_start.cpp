#include "core/call_log/log_start.h"

#include "core/call_log/call_log.h"
#include "core/call_log/call_log_texts.h"

#include <algorithm>
#include <cctype>

namespace tariff {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// Enough of a file's start to tell the kinds of file below apart.
constexpr std::size_t kMagic = 8;

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(),
                      [](char a, char b) { return lower(a) == lower(b); });
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads until `bytes` holds at least `size` bytes or the source ends.
void readUpTo(ByteSource& source, std::string& bytes, std::size_t size) {
    while (bytes.size() < size) {
        const std::string_view block = source.next();
        if (block.empty())
            return;
        bytes.append(block);
    }
}

// What a file's first bytes say it is when it is plainly no log: archives
// and documents keep a mark in their first bytes.
std::optional<std::string_view> otherFile(ByteSource& source, std::string& raw) {
    if (raw.starts_with("%PDF-"))
        return call_log_text::kPdf;
    if (raw.starts_with("\x1F\x8B"))
        return call_log_text::kGzip;
    if (raw.starts_with("PK\x03\x04") || raw.starts_with("PK\x05\x06")) {
        // An Excel workbook is a ZIP archive whose parts lie in "xl/"; the
        // first parts' names are in its first bytes.
        readUpTo(source, raw, LogStart::kPrefix);
        return raw.find("xl/") != std::string::npos ? call_log_text::kXlsx : call_log_text::kZip;
    }
    return std::nullopt;
}

std::uint64_t lineBreaksIn(std::string_view text) {
    std::uint64_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')))
            ++breaks;
    return breaks;
}

// Where the XML prolog's declaration, comments, instructions and blank space
// end within the prefix: at the doctype or the first element.
std::size_t prologEnd(std::string_view prefix) {
    std::size_t pos = 0;
    for (;;) {
        while (pos < prefix.size() && isSpace(prefix[pos]))
            ++pos;
        const std::string_view rest = prefix.substr(pos);
        std::string_view close;
        if (rest.starts_with("<!--"))
            close = "-->";
        else if (rest.starts_with("<?"))
            close = "?>";
        else
            return pos;
        const std::size_t end = rest.find(close, 2);
        if (end == std::string_view::npos)
            return prefix.size();
        pos += end + close.size();
    }
}

// What the first markup past the prolog says an XML or HTML file is when it
// is no call log: a web page, or the same app's backup of text messages.
std::optional<std::string_view> otherDocument(std::string_view markup) {
    if (startsWithNoCase(markup, "<!doctype html"))
        return call_log_text::kHtml;
    if (!markup.starts_with('<'))
        return std::nullopt;
    std::size_t end = 1;
    while (end < markup.size() && !isSpace(markup[end]) && markup[end] != '>' && markup[end] != '/')
        ++end;
    const std::string_view root = markup.substr(1, end - 1);
    if (root.size() == 4 && startsWithNoCase(root, "html"))
        return call_log_text::kHtml;
    if (root == "smses")
        return call_log_text::kSmsBackup;
    return std::nullopt;
}

// The encoding an XML declaration at the prefix's start names, "" when it
// names none or is not one.
std::string declaredEncoding(std::string_view prefix) {
    if (!prefix.starts_with("<?xml") || prefix.size() < 6 || !isSpace(prefix[5]))
        return "";
    const std::size_t end = prefix.find("?>");
    if (end == std::string_view::npos)
        return "";
    const std::string_view declaration = prefix.substr(0, end);
    std::size_t pos = declaration.find("encoding");
    if (pos == std::string_view::npos)
        return "";
    pos += 8;
    const auto skipSpace = [&] {
        while (pos < declaration.size() && isSpace(declaration[pos]))
            ++pos;
    };
    skipSpace();
    if (pos >= declaration.size() || declaration[pos] != '=')
        return "";
    ++pos;
    skipSpace();
    if (pos >= declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\''))
        return "";
    const char quote = declaration[pos++];
    const std::size_t close = declaration.find(quote, pos);
    if (close == std::string_view::npos)
        return "";
    const std::string_view name = declaration.substr(pos, close - pos);
    // XML's EncName: a letter, then letters, digits, '.', '_' and '-'.
    const bool wellFormed =
        !name.empty() && name.size() <= 40 && std::isalpha(static_cast<unsigned char>(name[0])) &&
        std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
        });
    return wellFormed ? std::string(name) : "";
}

// Whether an 8-bit file's declared encoding is read as it is: UTF-8 and its
// subset ASCII, and the 16- and 32-bit encodings that such a file cannot
// really be in.
bool readAsUtf8(std::string_view name) {
    for (const std::string_view same : {"utf-8", "utf8", "us-ascii", "ascii"})
        if (name.size() == same.size() && startsWithNoCase(name, same))
            return true;
    for (const std::string_view wide : {"utf-16", "utf-32", "ucs-2", "ucs-4", "utf16", "utf32"})
        if (startsWithNoCase(name, wide))
            return true;
    return false;
}

} // namespace

LogStart::LogStart(ByteSource& source) {
    std::string raw;
    readUpTo(source, raw, kMagic);
    if (const auto other = otherFile(source, raw))
        throw CallLogError(call_log_text::atLine(1, *other), 1);
    // UTF-16 by its byte-order mark, or an XML log without one by its "<"
    // with a zero byte beside it.
    std::optional<bool> bigEndian;
    if (raw.starts_with(kUtf16LeMark)) {
        bigEndian = false;
        raw.erase(0, 2);
    } else if (raw.starts_with(kUtf16BeMark)) {
        bigEndian = true;
        raw.erase(0, 2);
    } else if (raw.size() >= 4 && raw[0] == '<' && raw[1] == '\0' && raw[3] == '\0') {
        bigEndian = false;
    } else if (raw.size() >= 4 && raw[0] == '\0' && raw[1] == '<' && raw[2] == '\0') {
        bigEndian = true;
    }
    m_raw.emplace(std::move(raw), source);
    ByteSource* text = &*m_raw;
    if (bigEndian) {
        m_utf16 = true;
        m_decoded.emplace(*m_raw, utf16Decoder(*bigEndian));
        text = &*m_decoded;
    }
    readPastBlanks(*text);
    if (m_prefix.empty())
        throw CallLogError(call_log_text::atLine(1, call_log_text::kEmpty), 1);
    switch (m_prefix[0]) {
    case '<':
        m_format = LogFormat::Xml;
        break;
    case '[':
    case '{':
        m_format = LogFormat::Json;
        break;
    default:
        m_format = LogFormat::Csv;
    }
    m_replayed.emplace(m_lineBreaks, std::move(m_prefix), *text);
    m_text = &*m_replayed;
    if (m_format == LogFormat::Xml)
        checkXmlStart();
}

void LogStart::readPastBlanks(ByteSource& text) {
    std::string start;
    readUpTo(text, start, kUtf8Mark.size());
    std::string_view piece = start;
    if (!m_utf16 && piece.starts_with(kUtf8Mark)) {
        m_utf8Mark = true;
        piece.remove_prefix(kUtf8Mark.size());
    }
    bool afterCr = false;
    for (;;) {
        // Blank space is counted in line breaks, never kept.
        std::size_t i = 0;
        for (; i < piece.size() && isSpace(piece[i]); ++i) {
            if (piece[i] == '\r' || (piece[i] == '\n' && !afterCr))
                ++m_lineBreaks;
            afterCr = piece[i] == '\r';
        }
        if (i < piece.size()) {
            m_prefix.assign(piece.substr(i));
            break;
        }
        piece = text.next();
        if (piece.empty())
            return;
    }
    readUpTo(text, m_prefix, kPrefix);
}

void LogStart::checkXmlStart() {
    const std::string_view prefix = m_replayed->peeked();
    const std::size_t at = prologEnd(prefix);
    if (const auto other = otherDocument(prefix.substr(at))) {
        const std::uint64_t line = m_lineBreaks + lineBreaksIn(prefix.substr(0, at)) + 1;
        if (*other != call_log_text::kSmsBackup)
            throw CallLogError(call_log_text::atLine(line, *other), line);
        m_smsBackupLine = line; // decoded as a log is, for the reader of SMS
    }
    if (m_utf16 || m_utf8Mark)
        return; // the mark tells the encoding, whatever the declaration says
    const std::string encoding = declaredEncoding(prefix);
    if (encoding.empty() || readAsUtf8(encoding))
        return;
    auto decoder = codePageDecoder(encoding);
    if (!decoder) {
        const std::uint64_t line = m_lineBreaks + 1;
        throw CallLogError(call_log_text::atLine(line, call_log_text::kUnknownEncoding), line);
    }
    m_converted.emplace(*m_replayed, std::move(decoder));
    m_text = &*m_converted;
}

} // namespace tariff
