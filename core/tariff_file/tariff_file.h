#pragma once

#include "core/calc/error.h"
#include "core/files/file_identity.h"
#include "core/tariff/named_tariff.h"
#include "core/tariff/tariff_terms.h"

#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// Tariff files: INI files in the settings file's dialect, one key per term
// of the term table (termKey). A section holding any of the calculator's
// "<Field>_Value" keys is a tariff named after the section; the window's own
// section is named after the file instead, so the window's settings file is
// a one-tariff file as it is. The calculator's inputs are read as the window
// restores and then reads them (storedFieldValue): a missing or
// unconvertible value is 0. Every other term is optional: a missing one
// keeps its default, and one that cannot be read keeps it too and is named
// in a notice.
//
// What the calculator's own reading of its file does not do, a tariff file's
// reader does, so that no tariff of a file is lost:
// - a section's "DecimalSeparator" key gives the separator of its values
//   (files the comparison writes record "."); without it the reader's
//   separator is used, and a value that converts only with the other
//   separator is read with that one;
// - a later section with an earlier one's name is read too, renamed as the
//   comparison window renames a second tariff of one name ("A (2)");
// - UTF-16 with a byte-order mark and, when the bytes are not UTF-8,
//   Windows-1251 are read; lines may end in LF, CR LF or CR alone.

// The key that holds a term in a tariff's section: an input's as the
// calculator's settings file keeps it ("Curs_Value"), any other term's name.
std::string termKey(const TariffTerm& term);

// What reading a tariff file gives.
struct TariffFileContents {
    std::vector<NamedTariff> tariffs; // in file order, names unique and valid

    // What the reader had to mend or guess to read the file, each a Russian
    // sentence with its full stop and without the file's name. The command
    // line prints each on standard error after the file's name; the window
    // shows them.
    std::vector<std::string> notices;

    // The file holds something a comparison does not own and would not
    // write back (the calculator's own section, sections or keys that are
    // not a tariff's, a key given twice, lines that are not INI): saving a
    // comparison over it would lose them.
    bool hasForeignContent = false;

    // Of the file read; zero for contents not read from a file.
    FileIdentity identity;
};

// A file read without error that holds no tariff: «В файле нет ни одного
// тарифа».
class NoTariffError : public Error {
public:
    NoTariffError();
};

// The contents of an INI text, any bytes. fileStem names the window's
// section. Never throws for what the bytes hold; gives no tariff when there
// is none.
TariffFileContents tariffFileContents(std::string_view bytes, std::string_view fileStem,
                                      char decimalSeparator);

// The file's name without folder and extension: "/a/tariff.INI" -> "tariff".
std::string tariffFileStem(const std::string& path);

// Throws FileError when the file cannot be read: 2 "File not found" when it
// does not exist, else the code its system error maps to (5 for a folder or
// a file without read permission). Throws NoTariffError when it holds no
// tariff.
TariffFileContents readTariffFile(const std::string& path, char decimalSeparator);

} // namespace tariff
