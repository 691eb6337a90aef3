#pragma once

#include <string>

namespace tariff {

class XlsxArchive;

// Where an XLSX file keeps what a bill is read from: the workbook found by
// the package's relationships (_rels/.rels), its first sheet by the
// workbook's <sheets> and its relationships, the shared strings and the
// styles; and whether its dates count from 1904. Part names are full
// ("xl/worksheets/sheet1.xml"); empty when the file has none.
struct XlsxBook {
    std::string sheet;
    std::string sharedStrings;
    std::string styles;
    bool date1904 = false;
};

// Throws BillError when the workbook names no sheet that is there.
XlsxBook xlsxBook(const XlsxArchive& archive);

} // namespace tariff
