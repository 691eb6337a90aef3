#include "core/call_log/call_log_xml.h"

#include "core/call_log/byte_source.h"
#include "core/call_log/call_log_builder.h"
#include "core/call_log/call_log_texts.h"
#include "core/call_log/xml_bytes.h"
#include "core/call_log/xml_references.h"
#include "core/call_log/xml_token_guard.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <memory>

namespace tariff {

namespace {

struct ExpatParser {
    // The text comes as UTF-8 whatever the file was in (LogStart decodes
    // the rest), so a declaration naming another encoding is passed over.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    ~ExpatParser() { XML_ParserFree(parser); }
};

class XmlCallReader {
public:
    XmlCallReader(XML_Parser parser, CallLogBuilder& builder, XmlTokenGuard& guard)
        : m_parser(parser), m_builder(builder), m_guard(guard) {}

    static void XMLCALL started(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<XmlCallReader*>(self)->start(name, attributes);
    }
    static void XMLCALL ended(void* self, const XML_Char*) {
        --static_cast<XmlCallReader*>(self)->m_depth;
    }

    bool notCallLog() const { return m_notCallLog; }
    // What a handler could not throw through expat's C frames.
    void rethrow() const {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    void start(const XML_Char* name, const XML_Char** attributes) {
        const int depth = m_depth++;
        if (depth == 0 && std::strcmp(name, "calls") != 0) {
            m_notCallLog = true;
            XML_StopParser(m_parser, XML_FALSE);
            return;
        }
        const bool cut = m_guard.cut(static_cast<std::uint64_t>(XML_GetCurrentByteIndex(m_parser)));
        if (depth != 1 || std::strcmp(name, "call") != 0)
            return;
        LogEntry entry;
        entry.line = XML_GetCurrentLineNumber(m_parser) + m_guard.blankLines();
        if (cut)
            return addUnreadable(entry.line, call_log_text::kTooLong);
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
            const std::string_view key = a[0];
            const std::string_view value = a[1];
            if (key == "date")
                entry.start = value;
            else if (key == "duration")
                entry.duration = value;
            else if (key == "type")
                entry.type = value;
            else if (key == "number")
                entry.number = value;
            else if (key == "subscription_id")
                entry.sim = value, entry.hasSim = true;
        }
        try {
            m_builder.add(entry);
        } catch (...) {
            m_failure = std::current_exception();
            XML_StopParser(m_parser, XML_FALSE);
        }
    }
    void addUnreadable(std::uint64_t line, std::string_view why) {
        try {
            m_builder.addUnreadable(line, why);
        } catch (...) {
            m_failure = std::current_exception();
            XML_StopParser(m_parser, XML_FALSE);
        }
    }

    XML_Parser m_parser;
    CallLogBuilder& m_builder;
    XmlTokenGuard& m_guard;
    int m_depth = 0;
    bool m_notCallLog = false;
    std::exception_ptr m_failure;
};

// The lines of the text read so far, whatever blocks it comes in: a line
// ends at LF, CR LF or a lone CR. Expat counts a CR at a block's end only
// once it sees what follows, so its count at the end depends on the blocks.
class LineCount {
public:
    void add(std::string_view text) {
        for (const char c : text) {
            if (c == '\r' || (c == '\n' && !m_afterCr))
                ++m_breaks;
            m_afterCr = c == '\r';
        }
    }
    std::uint64_t line() const { return m_breaks + 1; }

private:
    std::uint64_t m_breaks = 0;
    bool m_afterCr = false;
};

} // namespace

std::uint64_t readXmlCallLog(ByteSource& source, CallLogBuilder& builder,
                             std::size_t longestToken) {
    ExpatParser expat;
    if (expat.parser == nullptr)
        throw std::bad_alloc();
    XmlTokenGuard guard(longestToken);
    XmlCallReader reader(expat.parser, builder, guard);
    XML_SetUserData(expat.parser, &reader);
    XML_SetElementHandler(expat.parser, &XmlCallReader::started, &XmlCallReader::ended);
    XmlByteMender bytes;
    XmlReferenceMender references;
    LineCount lines;
    for (bool last = false; !last;) {
        const std::string_view block = source.next();
        last = block.empty();
        const std::string_view mended = references.mend(bytes.mend(block, last), last);
        lines.add(mended);
        const std::vector<std::string_view>& pieces = guard.feed(mended, last);
        XML_Status status = XML_STATUS_OK;
        for (std::size_t k = 0; k < pieces.size() && status == XML_STATUS_OK; ++k)
            status = XML_Parse(expat.parser, pieces[k].data(), static_cast<int>(pieces[k].size()),
                               last && k + 1 == pieces.size() ? 1 : 0);
        if (last && pieces.empty())
            status = XML_Parse(expat.parser, "", 0, 1);
        if (status == XML_STATUS_OK)
            continue;
        reader.rethrow();
        const std::uint64_t line = XML_GetCurrentLineNumber(expat.parser) + guard.blankLines();
        if (reader.notCallLog())
            throw CallLogError(call_log_text::atLine(line, call_log_text::kNotCallLog), line);
        builder.brokenAt(line, call_log_text::kBrokenXml);
        return line;
    }
    return lines.line();
}

} // namespace tariff
