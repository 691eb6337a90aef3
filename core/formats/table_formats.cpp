#include "core/formats/table_formats.h"

#include "core/formats/csv_text.h"
#include "core/results/report_layout.h"

#include <nlohmann/json.hpp>

namespace tariff {

namespace {

std::string dumped(const nlohmann::ordered_json& json) {
    // A name that is not UTF-8 is shown with replacement characters rather
    // than refused.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

std::string tableText(const ResultTable& table) {
    return reportLines(table, "\n");
}

std::string tableCsv(const ResultTable& table) {
    std::string csv = csvRecord({"minutes", "usd", "rub"});
    for (int row = 1; row < table.rowCount(); ++row)
        csv += csvRecord({table.cell(0, row), table.cell(1, row), table.cell(2, row)});
    return csv;
}

std::string tableJson(const std::string& name, const ResultTable& table,
                      const std::optional<std::string>& error) {
    nlohmann::ordered_json json;
    json["name"] = name;
    json["levels"] = table.minutes();
    auto column = [&](int c) {
        auto texts = nlohmann::ordered_json::array();
        for (int row = 1; row < table.rowCount(); ++row)
            texts.push_back(table.cell(c, row));
        return texts;
    };
    json["usd"] = column(1);
    json["rub"] = column(2);
    json["error"] = error ? nlohmann::ordered_json(*error) : nlohmann::ordered_json(nullptr);
    return dumped(json) + "\n";
}

} // namespace tariff
