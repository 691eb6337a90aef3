#include "core/call_log/call_log_xml.h"

#include "core/call_log/byte_source.h"
#include "core/call_log/call_log_builder.h"
#include "core/call_log/call_log_texts.h"
#include "core/call_log/xml_elements.h"

#include <cstring>

namespace tariff {

namespace {

class XmlCallReader : public XmlChildReader {
public:
    XmlCallReader(XML_Parser parser, CallLogBuilder& builder, std::size_t longestToken)
        : XmlChildReader(parser, "calls", longestToken), m_builder(builder) {}

private:
    void child(const XML_Char* name, const XML_Char** attributes) override {
        if (std::strcmp(name, "call") != 0)
            return;
        LogEntry entry;
        entry.line = line();
        if (cutShort())
            return m_builder.addUnreadable(entry.line, call_log_text::kTooLong);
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
        m_builder.add(entry);
    }

    CallLogBuilder& m_builder;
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
    XmlCallReader reader(expat.get(), builder, longestToken);
    LineCount lines;
    if (reader.parse(source, [&lines](std::string_view text) { lines.add(text); }))
        return lines.line();
    const std::uint64_t line = reader.stoppedLine();
    if (reader.wrongRoot())
        throw CallLogError(call_log_text::atLine(line, call_log_text::kNotCallLog), line);
    builder.brokenAt(line, call_log_text::kBrokenXml);
    return line;
}

} // namespace tariff
