#include "core/bill/xlsx_cells.h"

#include "core/bill/bill_reading.h"
#include "core/bill/bill_texts.h"
#include "core/bill/xlsx_archive.h"
#include "core/bill/xlsx_xml.h"

#include <charconv>
#include <cstdlib>
#include <map>

namespace tariff {

namespace {

// Text cut to a length on a character's start.
void appendCut(std::string& to, std::string_view text, std::size_t room) {
    if (text.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut);
    }
    to.append(text);
}

// <si>, or an inline string's <is>: the text of its <t> elements, those of
// a phonetic run <rPh> aside.
class StringText {
public:
    void start(std::string_view name) {
        if (name == "rPh")
            m_phonetic = true;
        else if (name == "t" && !m_phonetic)
            m_inText = true;
    }
    void end(std::string_view name) {
        if (name == "rPh")
            m_phonetic = false;
        else if (name == "t")
            m_inText = false;
    }
    void text(std::string_view text, std::string& to, std::size_t from) {
        if (m_inText)
            appendCut(to, text,
                      XlsxSharedStrings::kLongestText -
                          std::min(to.size() - from, XlsxSharedStrings::kLongestText));
    }

private:
    bool m_phonetic = false;
    bool m_inText = false;
};

class SharedStringsXml : public XlsxXml::Handler {
public:
    SharedStringsXml(std::string& text, std::vector<std::size_t>& ends)
        : m_text(text), m_ends(ends) {}

    void start(std::string_view name, const char**) override {
        if (name == "si") {
            m_inItem = true;
            m_from = m_text.size();
        } else if (m_inItem) {
            m_string.start(name);
        }
    }
    void end(std::string_view name) override {
        if (name == "si") {
            m_inItem = false;
            if (m_text.size() > XlsxSharedStrings::kMostBytes)
                throw BillError(bill_text::at(0, 1, bill_text::kTooManyTexts));
            m_ends.push_back(m_text.size());
        } else if (m_inItem) {
            m_string.end(name);
        }
    }
    void text(std::string_view text) override {
        if (m_inItem)
            m_string.text(text, m_text, m_from);
    }

private:
    std::string& m_text;
    std::vector<std::size_t>& m_ends;
    StringText m_string;
    bool m_inItem = false;
    std::size_t m_from = 0;
};

// Excel's built-in number formats that are dates and times.
XlsxNumberFormat builtInFormat(unsigned id) {
    if (id >= 14 && id <= 17)
        return XlsxNumberFormat::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return XlsxNumberFormat::Time;
    if (id == 22)
        return XlsxNumberFormat::DateTime;
    return XlsxNumberFormat::Plain;
}

std::optional<unsigned> whole(const char* text) {
    if (text == nullptr)
        return std::nullopt;
    unsigned value = 0;
    const std::string_view s(text);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

class StylesXml : public XlsxXml::Handler {
public:
    void start(std::string_view name, const char** attributes) override {
        if (name == "numFmt") {
            const auto id = whole(XlsxXml::attribute(attributes, "numFmtId"));
            const char* code = XlsxXml::attribute(attributes, "formatCode");
            if (id && code != nullptr)
                m_codes[*id] = numberFormatOfCode(code);
        } else if (name == "cellXfs") {
            m_inCellXfs = true;
        } else if (name == "xf" && m_inCellXfs) {
            m_ids.push_back(whole(XlsxXml::attribute(attributes, "numFmtId")).value_or(0));
        }
    }
    void end(std::string_view name) override {
        if (name == "cellXfs")
            m_inCellXfs = false;
    }
    void text(std::string_view) override {}

    std::vector<XlsxNumberFormat> formats() const {
        std::vector<XlsxNumberFormat> found;
        for (const unsigned id : m_ids) {
            const auto code = m_codes.find(id);
            found.push_back(code != m_codes.end() ? code->second : builtInFormat(id));
        }
        return found;
    }

private:
    std::map<unsigned, XlsxNumberFormat> m_codes;
    std::vector<unsigned> m_ids;
    bool m_inCellXfs = false;
};

class SheetXml : public XlsxXml::Handler {
public:
    SheetXml(const XlsxSharedStrings& strings, const XlsxStyles& styles,
             const XlsxSheet::RowSink& sink)
        : m_strings(strings), m_styles(styles), m_sink(sink) {}

    void start(std::string_view name, const char** attributes) override {
        if (name == "row") {
            const auto r = whole(XlsxXml::attribute(attributes, "r"));
            m_row = r && *r > m_row ? *r : m_row + 1;
            m_cells.clear();
            m_nextColumn = 0;
        } else if (name == "c") {
            startCell(attributes);
        } else if (m_inCell && name == "v") {
            m_inValue = true;
        } else if (m_inCell && name == "is") {
            m_inInline = true;
        } else if (m_inInline) {
            m_string.start(name);
        }
    }
    void end(std::string_view name) override {
        if (name == "row") {
            m_sink(m_row, m_cells);
        } else if (name == "c") {
            endCell();
        } else if (name == "v") {
            m_inValue = false;
        } else if (name == "is") {
            m_inInline = false;
        } else if (m_inInline) {
            m_string.end(name);
        }
    }
    void text(std::string_view text) override {
        if (m_inValue)
            appendCut(m_value, text,
                      XlsxSharedStrings::kLongestText -
                          std::min(m_value.size(), XlsxSharedStrings::kLongestText));
        else if (m_inInline)
            m_string.text(text, m_value, 0);
    }

private:
    void startCell(const char** attributes) {
        m_inCell = true;
        m_value.clear();
        // One pass over a cell's few attributes: a sheet has millions.
        const char* reference = nullptr;
        const char* type = nullptr;
        const char* style = nullptr;
        for (const char** a = attributes; a != nullptr && *a != nullptr; a += 2) {
            const std::string_view name = a[0];
            if (name == "r")
                reference = a[1];
            else if (name == "t")
                type = a[1];
            else if (name == "s")
                style = a[1];
        }
        const std::optional<std::size_t> column =
            reference != nullptr ? xlsxColumn(reference) : std::optional(m_nextColumn);
        m_column = column.value_or(XlsxSheet::kMostColumns);
        m_nextColumn = m_column + 1;
        m_type = type == nullptr ? "n" : type;
        m_style = whole(style).value_or(0);
    }

    void endCell() {
        m_inCell = false;
        if (m_column >= XlsxSheet::kMostColumns)
            return;
        XlsxCell cell;
        if (m_type == "s") {
            const auto index = whole(m_value.c_str());
            cell.type = XlsxCell::Type::Text;
            cell.text = index ? std::string(m_strings[*index]) : std::string();
        } else if (m_type == "inlineStr" || m_type == "str" || m_type == "d") {
            cell.type = XlsxCell::Type::Text;
            cell.text = m_value;
        } else if (m_type == "e") {
            // "#DIV/0!": a value the bill did not compute, never an empty cell.
            cell.type = XlsxCell::Type::Error;
            cell.text = m_value;
        } else if (m_type == "b") {
            cell.type = XlsxCell::Type::Text;
            cell.text = m_value;
        } else if (!m_value.empty()) {
            cell.type = XlsxCell::Type::Number;
            cell.format = m_styles[m_style];
            cell.text = m_value;
        }
        if (m_cells.size() <= m_column)
            m_cells.resize(m_column + 1);
        m_cells[m_column] = std::move(cell);
    }

    const XlsxSharedStrings& m_strings;
    const XlsxStyles& m_styles;
    const XlsxSheet::RowSink& m_sink;
    std::vector<XlsxCell> m_cells;
    std::uint64_t m_row = 0;
    std::size_t m_nextColumn = 0;
    std::size_t m_column = 0;
    std::string m_type;
    std::size_t m_style = 0;
    std::string m_value;
    StringText m_string;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_inInline = false;
};

} // namespace

void XlsxSharedStrings::read(const XlsxArchive& archive, const std::string& part) {
    SharedStringsXml xml(m_text, m_ends);
    readXlsxPart(archive, part, xml);
}

std::string_view XlsxSharedStrings::operator[](std::size_t index) const {
    if (index >= m_ends.size())
        return {};
    const std::size_t from = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_text).substr(from, m_ends[index] - from);
}

void XlsxStyles::read(const XlsxArchive& archive, const std::string& part) {
    StylesXml xml;
    readXlsxPart(archive, part, xml);
    m_formats = xml.formats();
}

XlsxNumberFormat XlsxStyles::operator[](std::size_t style) const {
    return style < m_formats.size() ? m_formats[style] : XlsxNumberFormat::Plain;
}

XlsxNumberFormat numberFormatOfCode(std::string_view code) {
    bool date = false;
    bool time = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            const std::string_view inside =
                code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            // [h]:mm:ss is elapsed time; [Red], [$-419] are no part of it.
            if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 's' ||
                                    inside[0] == 'S' || inside[0] == 'm' || inside[0] == 'M'))
                time = true;
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == 'y' || c == 'Y' || c == 'd' || c == 'D') {
            date = true;
        } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
            time = true;
        } else if (c == ';') {
            break; // the format of positive numbers is enough
        }
    }
    if (date && time)
        return XlsxNumberFormat::DateTime;
    return date ? XlsxNumberFormat::Date : time ? XlsxNumberFormat::Time : XlsxNumberFormat::Plain;
}

void XlsxSheet::read(const XlsxArchive& archive, const std::string& part,
                     const XlsxSharedStrings& strings, const XlsxStyles& styles,
                     const RowSink& sink) {
    SheetXml xml(strings, styles, sink);
    readXlsxPart(archive, part, xml);
}

std::optional<std::size_t> xlsxColumn(std::string_view reference) {
    std::size_t column = 0;
    std::size_t letters = 0;
    for (const char c : reference) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z')
            break;
        column = column * 26 + static_cast<std::size_t>(upper - 'A' + 1);
        if (++letters > 3)
            return std::nullopt;
    }
    if (letters == 0 || column > XlsxSheet::kMostColumns)
        return std::nullopt;
    return column - 1;
}

} // namespace tariff
