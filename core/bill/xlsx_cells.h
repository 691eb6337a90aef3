#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

class XlsxArchive;

// The texts an XLSX sheet's cells share (sharedStrings.xml): each <si>'s
// runs joined, phonetic runs left out, each cut to kLongestText bytes, held
// one after the other. Throws BillError past kMostBytes in all.
class XlsxSharedStrings {
public:
    static constexpr std::size_t kLongestText = 1024;
    static constexpr std::size_t kMostBytes = std::size_t{64} << 20;

    void read(const XlsxArchive& archive, const std::string& part);
    // Nothing for an index past the last.
    std::string_view operator[](std::size_t index) const;
    std::size_t size() const { return m_ends.size(); }

private:
    std::string m_text;
    std::vector<std::size_t> m_ends;
};

// What a cell's number means by its style's number format.
enum class XlsxNumberFormat : std::uint8_t { Plain, Date, Time, DateTime };

// The number format of each cell style (styles.xml: cellXfs and numFmts).
class XlsxStyles {
public:
    void read(const XlsxArchive& archive, const std::string& part);
    XlsxNumberFormat operator[](std::size_t style) const;

private:
    std::vector<XlsxNumberFormat> m_formats;
};

// The format a number format code says: a date with y or d, a time with h
// or s (outside quotes, brackets other than [h] [m] [s], and escapes).
XlsxNumberFormat numberFormatOfCode(std::string_view code);

// One cell as the sheet holds it.
struct XlsxCell {
    enum class Type : std::uint8_t { Empty, Text, Number, Error };
    Type type = Type::Empty;
    // A text's UTF-8, a number's digits as written, an error's code ("#N/A").
    XlsxNumberFormat format = XlsxNumberFormat::Plain; // of a number
    std::string text;
};

// The rows of a sheet, streamed: each <row> with its number (r, else one
// past the last) and its cells by their column letters (r="C7", else the
// next column), the first kMostColumns of them; a shared string's or an
// inline string's text.
class XlsxSheet {
public:
    static constexpr std::size_t kMostColumns = 64;
    using RowSink = std::function<void(std::uint64_t row, std::span<const XlsxCell> cells)>;
    static void read(const XlsxArchive& archive, const std::string& part,
                     const XlsxSharedStrings& strings, const XlsxStyles& styles,
                     const RowSink& sink);
};

// The column of a cell reference: «A7» 0, «AB12» 27; nothing past kMostColumns
// or for no letters.
std::optional<std::size_t> xlsxColumn(std::string_view reference);

} // namespace tariff
