#include "core/bill/xlsx_xml.h"

#include "core/bill/bill_reading.h"
#include "core/bill/bill_texts.h"
#include "core/bill/xlsx_archive.h"

#include <cstring>

namespace tariff {

namespace {

std::string_view localName(const char* name) {
    const std::string_view whole(name);
    const std::size_t colon = whole.rfind(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

} // namespace

XlsxXml::XlsxXml(Handler& handler) : m_handler(handler) {
    XML_SetUserData(m_parser.get(), this);
    XML_SetElementHandler(m_parser.get(), &XlsxXml::started, &XlsxXml::ended);
    XML_SetCharacterDataHandler(m_parser.get(), &XlsxXml::characters);
}

const char* XlsxXml::attribute(const char** attributes, std::string_view name) {
    for (const char** a = attributes; a != nullptr && *a != nullptr; a += 2)
        if (localName(a[0]) == name)
            return a[1];
    return nullptr;
}

void XlsxXml::feed(std::string_view block) {
    parse(block, false);
}

void XlsxXml::finish() {
    parse({}, true);
}

void XlsxXml::parse(std::string_view block, bool last) {
    const std::vector<std::string_view>& pieces = m_guard.feed(block, last);
    XML_Status status = XML_STATUS_OK;
    for (std::size_t k = 0; k < pieces.size() && status == XML_STATUS_OK; ++k)
        status = XML_Parse(m_parser.get(), pieces[k].data(), static_cast<int>(pieces[k].size()),
                           last && k + 1 == pieces.size() ? 1 : 0);
    if (last && pieces.empty())
        status = XML_Parse(m_parser.get(), "", 0, 1);
    if (status == XML_STATUS_OK)
        return;
    if (m_failure)
        std::rethrow_exception(m_failure);
    throw BillError(bill_text::at(0, 1, bill_text::kBrokenXlsx));
}

void XMLCALL XlsxXml::started(void* self, const XML_Char* name, const XML_Char** attributes) {
    auto& xml = *static_cast<XlsxXml*>(self);
    // Asked of every element, in order, so that the guard's list keeps pace.
    xml.m_guard.cut(static_cast<std::uint64_t>(XML_GetCurrentByteIndex(xml.m_parser.get())));
    try {
        xml.m_handler.start(localName(name), attributes);
    } catch (...) {
        xml.m_failure = std::current_exception();
        XML_StopParser(xml.m_parser.get(), XML_FALSE);
    }
}

void XMLCALL XlsxXml::ended(void* self, const XML_Char* name) {
    auto& xml = *static_cast<XlsxXml*>(self);
    try {
        xml.m_handler.end(localName(name));
    } catch (...) {
        xml.m_failure = std::current_exception();
        XML_StopParser(xml.m_parser.get(), XML_FALSE);
    }
}

void XMLCALL XlsxXml::characters(void* self, const XML_Char* text, int length) {
    auto& xml = *static_cast<XlsxXml*>(self);
    try {
        xml.m_handler.text(std::string_view(text, static_cast<std::size_t>(length)));
    } catch (...) {
        xml.m_failure = std::current_exception();
        XML_StopParser(xml.m_parser.get(), XML_FALSE);
    }
}

void readXlsxPart(const XlsxArchive& archive, const std::string& part, XlsxXml::Handler& handler) {
    if (part.empty())
        return;
    XlsxXml xml(handler);
    if (archive.read(part, [&](std::string_view block) { xml.feed(block); }))
        xml.finish();
}

} // namespace tariff
