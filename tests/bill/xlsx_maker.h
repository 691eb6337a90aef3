#pragma once

#include "tests/support/temp_folder.h"

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tariff::test {

using XlsxParts = std::vector<std::pair<std::string, std::string>>;

// A ZIP archive of these parts (libzip writes it in a temporary folder).
inline std::string zipBytes(const XlsxParts& parts) {
    const TempFolder folder;
    const std::string path = folder.file("book.xlsx");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        throw std::runtime_error("zip_open");
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("zip_file_add");
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close");
    return readBytes(path);
}

inline const char* const kXmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// A workbook of one sheet, as Excel lays it out: the sheet's rows (the
// <sheetData> inside), the shared strings' <si> items, the cell styles'
// number formats (numFmtId of each <xf>, custom codes from 164).
inline std::string xlsxBytes(const std::string& rows, const std::string& sharedItems,
                             const std::vector<int>& xfFormats = {0},
                             const std::string& customFormats = "",
                             const std::string& workbookPr = "") {
    std::string xfs;
    for (const int id : xfFormats)
        xfs += "<xf numFmtId=\"" + std::to_string(id) + "\" fontId=\"0\"/>";
    const std::string ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return zipBytes({
        {"_rels/.rels", std::string(kXmlHead) +
                            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                            "relationships\"><Relationship Id=\"rId1\" Type=\"" +
                            ns + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         std::string(kXmlHead) +
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"" +
             ns + "\">" + workbookPr +
             "<sheets><sheet name=\"Детализация\" sheetId=\"1\" r:id=\"rId1\"/>"
             "<sheet name=\"Итоги\" sheetId=\"2\" r:id=\"rId4\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         std::string(kXmlHead) +
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
             "relationships\"><Relationship Id=\"rId4\" Type=\"" +
             ns +
             "/worksheet\" Target=\"worksheets/sheet2.xml\"/><Relationship Id=\"rId1\" Type=\"" +
             ns +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
             ns +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" +
             ns + "/styles\" Target=\"/xl/styles.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         std::string(kXmlHead) +
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
             "<sheetData>" +
             rows + "</sheetData></worksheet>"},
        {"xl/worksheets/sheet2.xml",
         std::string(kXmlHead) +
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
             "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Итого</t></is></c></row>"
             "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml",
         std::string(kXmlHead) +
             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
             sharedItems + "</sst>"},
        {"xl/styles.xml",
         std::string(kXmlHead) +
             "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
             (customFormats.empty() ? "" : "<numFmts>" + customFormats + "</numFmts>") +
             "<cellStyleXfs><xf numFmtId=\"0\"/></cellStyleXfs><cellXfs>" + xfs +
             "</cellXfs></styleSheet>"},
    });
}

} // namespace tariff::test
