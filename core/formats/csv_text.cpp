#include "core/formats/csv_text.h"

#include "core/formats/safe_text.h"

namespace tariff {

namespace {

void appendField(std::string& record, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        record += field;
        return;
    }
    record += '"';
    for (char c : field) {
        if (c == '"')
            record += '"';
        record += c;
    }
    record += '"';
}

} // namespace

std::string csvRecord(const std::vector<std::string_view>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += ',';
        appendField(record, fields[i]);
    }
    record += "\r\n";
    return record;
}

std::string csvUserText(std::string_view text) {
    std::string field = validUtf8(text);
    constexpr std::string_view kFormulaStarts = "=+-@\t\r";
    if (!field.empty() && kFormulaStarts.find(field.front()) != std::string_view::npos)
        field.insert(field.begin(), '\'');
    return field;
}

} // namespace tariff
