/*
 * Runs a document through expat and hands each child of its root to a subclass. parse() pulls
 * blocks, mends bytes and then references, has the guard split the text into pieces and feeds
 * these to expat, which calls back started() and ended() as it goes. An exception from child() is
 * parked in m_failure until XML_Parse has returned.
 */
#include "core/call_log/xml_elements.h"

#include "core/call_log/byte_source.h"
#include "core/call_log/xml_bytes.h"
#include "core/call_log/xml_references.h"

#include <cstring>
#include <new>

namespace tariff {

ExpatParser::ExpatParser() : m_parser(XML_ParserCreate("UTF-8")) {
    if (m_parser == nullptr)
        throw std::bad_alloc();
}

ExpatParser::~ExpatParser() {
    XML_ParserFree(m_parser);
}

XmlChildReader::XmlChildReader(XML_Parser parser, const char* root, std::size_t longestToken)
    : m_parser(parser), m_root(root), m_guard(longestToken) {
    // Expat keeps this bare pointer for its callbacks, so the reader must outlive any parsing.
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &XmlChildReader::started, &XmlChildReader::ended);
}

bool XmlChildReader::parse(ByteSource& source, const std::function<void(std::string_view)>& seen) {
    XmlByteMender bytes;
    XmlReferenceMender references;
    for (bool last = false; !last;) {
        const std::string_view block = source.next();
        // The empty block still passes through the menders, which then release the tail they held
        // back.
        last = block.empty();
        const std::string_view text = references.mend(bytes.mend(block, last), last);
        if (seen)
            seen(text);
        const std::vector<std::string_view>& pieces = m_guard.feed(text, last);
        XML_Status status = XML_STATUS_OK;
        for (std::size_t k = 0; k < pieces.size() && status == XML_STATUS_OK; ++k)
            status = XML_Parse(m_parser, pieces[k].data(), static_cast<int>(pieces[k].size()),
                               last && k + 1 == pieces.size() ? 1 : 0);
        // Without this final call expat would never report a document that ends with elements
        // still open.
        if (last && pieces.empty())
            status = XML_Parse(m_parser, "", 0, 1);
        if (status != XML_STATUS_OK) {
            // A stop made by started() is an error status too, so a kept exception goes first.
            if (m_failure)
                std::rethrow_exception(m_failure);
            return false;
        }
    }
    return true;
}

void XMLCALL XmlChildReader::started(void* self, const XML_Char* name,
                                     const XML_Char** attributes) {
    auto& reader = *static_cast<XmlChildReader*>(self);
    // The depth before this element: 0 for the root, 1 for its children.
    const int depth = reader.m_depth++;
    // Asked of every element, in order, so that the guard's list keeps pace.
    reader.m_cutShort =
        reader.m_guard.cut(static_cast<std::uint64_t>(XML_GetCurrentByteIndex(reader.m_parser)));
    if (depth == 0 && std::strcmp(name, reader.m_root) != 0) {
        reader.m_wrongRoot = true;
        XML_StopParser(reader.m_parser, XML_FALSE);
        return;
    }
    if (depth != 1)
        return;
    try {
        reader.child(name, attributes);
    } catch (...) {
        reader.m_failure = std::current_exception();
        XML_StopParser(reader.m_parser, XML_FALSE);
    }
}

void XMLCALL XmlChildReader::ended(void* self, const XML_Char*) {
    --static_cast<XmlChildReader*>(self)->m_depth;
}

} // namespace tariff
