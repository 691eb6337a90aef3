#include "core/bill/xlsx_book.h"

#include "core/bill/bill_reading.h"
#include "core/bill/bill_texts.h"
#include "core/bill/xlsx_archive.h"
#include "core/bill/xlsx_xml.h"

#include <optional>
#include <vector>

namespace tariff {

namespace {

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

class Relationships : public XlsxXml::Handler {
public:
    void start(std::string_view name, const char** attributes) override {
        if (name != "Relationship")
            return;
        const char* id = XlsxXml::attribute(attributes, "Id");
        const char* type = XlsxXml::attribute(attributes, "Type");
        const char* target = XlsxXml::attribute(attributes, "Target");
        if (id != nullptr && type != nullptr && target != nullptr)
            m_found.push_back({id, type, target});
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::vector<Relationship> m_found;
};

class Workbook : public XlsxXml::Handler {
public:
    void start(std::string_view name, const char** attributes) override {
        if (name == "sheet" && m_firstSheet.empty()) {
            if (const char* id = XlsxXml::attribute(attributes, "id"))
                m_firstSheet = id;
        } else if (name == "workbookPr") {
            const char* value = XlsxXml::attribute(attributes, "date1904");
            m_date1904 = value != nullptr &&
                         (std::string_view(value) == "1" || std::string_view(value) == "true");
        }
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::string m_firstSheet;
    bool m_date1904 = false;
};

std::vector<Relationship> relationships(const XlsxArchive& archive, const std::string& name) {
    Relationships found;
    readXlsxPart(archive, name, found);
    return std::move(found.m_found);
}

// A target relative to the folder of the part that names it, or from the
// package's root when it starts with "/".
std::string partName(const std::string& folder, const std::string& target) {
    if (target.starts_with('/'))
        return target.substr(1);
    std::string name = folder + target;
    // "xl/worksheets/../sharedStrings.xml"
    for (std::size_t up = name.find("/../"); up != std::string::npos; up = name.find("/../")) {
        const std::size_t before = up == 0 ? std::string::npos : name.rfind('/', up - 1);
        name.erase(before == std::string::npos ? 0 : before + 1,
                   up + 4 - (before == std::string::npos ? 0 : before + 1));
    }
    return name;
}

std::string folderOf(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

bool endsWith(const std::string& text, std::string_view end) {
    return std::string_view(text).ends_with(end);
}

} // namespace

XlsxBook xlsxBook(const XlsxArchive& archive) {
    std::string workbook = "xl/workbook.xml";
    for (const Relationship& r : relationships(archive, "_rels/.rels"))
        if (endsWith(r.type, "/officeDocument"))
            workbook = partName("", r.target);
    Workbook book;
    readXlsxPart(archive, workbook, book);
    const std::string folder = folderOf(workbook);
    const std::string rels = folder + "_rels/" + workbook.substr(folder.size()) + ".rels";
    XlsxBook found;
    found.date1904 = book.m_date1904;
    for (const Relationship& r : relationships(archive, rels)) {
        if (r.id == book.m_firstSheet && endsWith(r.type, "/worksheet"))
            found.sheet = partName(folder, r.target);
        else if (endsWith(r.type, "/sharedStrings"))
            found.sharedStrings = partName(folder, r.target);
        else if (endsWith(r.type, "/styles"))
            found.styles = partName(folder, r.target);
    }
    if (found.sheet.empty() || !archive.has(found.sheet))
        throw BillError(bill_text::at(0, 1, bill_text::kNoSheet));
    return found;
}

} // namespace tariff
