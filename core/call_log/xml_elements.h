#pragma once

#include "core/call_log/xml_token_guard.h"

#include <expat.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

namespace tariff {

class ByteSource;

// expat's parser, freed with its owner, reading UTF-8 whatever a declaration
// says (LogStart decodes the rest). Throws std::bad_alloc when expat has no
// memory for it.
class ExpatParser {
public:
    ExpatParser();
    ~ExpatParser();
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;
    XML_Parser get() const { return m_parser; }

private:
    XML_Parser m_parser;
};

// What the backup readers share: a document whose root must be one element
// (<calls>, <smses>) and whose entries are the root's children. Set as the
// parser's element handler, it stops the parser at another root and hands
// each child of the root to child(); what child() throws is kept, since it
// cannot pass expat's C frames, and thrown again by parse(). Expat is given
// whole markup only (XmlTokenGuard): a child whose start tag is longer than
// longestToken comes without its attributes, cutShort() then true.
class XmlChildReader {
public:
    XmlChildReader(XML_Parser parser, const char* root,
                   std::size_t longestToken = XmlTokenGuard::kLongestToken);
    virtual ~XmlChildReader() = default;
    XmlChildReader(const XmlChildReader&) = delete;
    XmlChildReader& operator=(const XmlChildReader&) = delete;

    // Gives the parser the source's blocks with their bad bytes and their
    // references mended (XmlByteMender, XmlReferenceMender), each mended text shown to `seen`
    // first. True at the document's end; false where expat stopped (a break, or another root:
    // wrongRoot), its line then in stoppedLine().
    bool parse(ByteSource& source, const std::function<void(std::string_view)>& seen = {});
    bool wrongRoot() const { return m_wrongRoot; }
    std::uint64_t stoppedLine() const { return line(); }

protected:
    virtual void child(const XML_Char* name, const XML_Char** attributes) = 0;
    XML_Parser parser() const { return m_parser; }
    // The line of the element being reported, counted from the file's first.
    std::uint64_t line() const { return XML_GetCurrentLineNumber(m_parser) + m_guard.blankLines(); }
    // Within child(): whether its start tag was too long to be given.
    bool cutShort() const { return m_cutShort; }

private:
    static void XMLCALL started(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL ended(void* self, const XML_Char*);

    XML_Parser m_parser;
    const char* m_root;
    XmlTokenGuard m_guard;
    int m_depth = 0;
    bool m_cutShort = false;
    bool m_wrongRoot = false;
    std::exception_ptr m_failure;
};

} // namespace tariff
