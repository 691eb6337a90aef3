#pragma once

#include "core/call_log/xml_elements.h"
#include "core/call_log/xml_token_guard.h"

#include <exception>
#include <string>
#include <string_view>

namespace tariff {

class XlsxArchive;

// One XML part of an XLSX file, fed a block at a time to expat (through the
// token guard, so that a long token costs no more than a short one). Names
// come without their prefix («x:row» is «row»). What a handler throws is
// thrown again by feed(); a break throws BillError (kBrokenXlsx).
class XlsxXml {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void start(std::string_view name, const char** attributes) = 0;
        virtual void end(std::string_view name) = 0;
        virtual void text(std::string_view text) = 0;
    };

    explicit XlsxXml(Handler& handler);
    void feed(std::string_view block);
    void finish();

    // An attribute's value by its name without prefix; nothing: nullptr.
    static const char* attribute(const char** attributes, std::string_view name);

private:
    void parse(std::string_view block, bool last);
    static void XMLCALL started(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL ended(void* self, const XML_Char* name);
    static void XMLCALL characters(void* self, const XML_Char* text, int length);

    Handler& m_handler;
    ExpatParser m_parser;
    XmlTokenGuard m_guard;
    std::exception_ptr m_failure;
};

// Gives a part of the archive to handler; nothing for a part it lacks or
// an empty name.
void readXlsxPart(const XlsxArchive& archive, const std::string& part, XlsxXml::Handler& handler);

} // namespace tariff
