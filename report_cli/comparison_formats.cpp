#include "report_cli/comparison_formats.h"

#include "calc/number_text.h"
#include "compare/ranges_text.h"
#include "report_cli/csv_text.h"
#include "report_cli/safe_text.h"
#include "results/text_columns.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace tariff {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kColumnWidth = 11;

int costColumn(Currency currency) {
    return currency == Currency::usd ? 1 : 2;
}

std::string dumped(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The number the text shows, so JSON and text agree to the last digit.
Json minutesJson(Extended minutes) {
    return std::strtod(minutesText(minutes, '.').c_str(), nullptr);
}

std::string withoutTrailingSpaces(std::string line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string levelsTable(const TariffComparison& comparison, Currency currency) {
    const auto& tariffs = comparison.tariffs();
    std::vector<std::string> names; // as shown, so the columns line up
    std::vector<std::size_t> widths;
    for (const ComparedTariff& tariff : tariffs) {
        names.push_back(visibleText(tariff.name));
        widths.push_back(std::max(kColumnWidth, characterCount(names.back())));
    }
    const ResultTable headings = [] {
        ResultTable table;
        table.fillHeadings();
        return table;
    }();

    std::string text;
    std::string line = rightAligned(headings.cell(0, 0), kColumnWidth);
    for (std::size_t t = 0; t < tariffs.size(); ++t)
        line += ' ' + rightAligned(names[t], widths[t]);
    text += withoutTrailingSpaces(line) + '\n';
    for (int row = 1; row <= TariffComparison::kLevels; ++row) {
        const auto cheapest = comparison.cheapest()[static_cast<std::size_t>(row - 1)];
        line = rightAligned(headings.cell(0, row), kColumnWidth);
        for (std::size_t t = 0; t < tariffs.size(); ++t) {
            line += ' ';
            line += rightAligned(tariffs[t].table.cell(costColumn(currency), row), widths[t] - 1);
            line += cheapest == t ? '*' : ' ';
        }
        text += withoutTrailingSpaces(line) + '\n';
    }
    return text;
}

std::string rangesInWords(const TariffComparison& comparison, char decimalSeparator) {
    if (comparison.ranges().empty())
        return "нет тарифа без ошибок\n";
    return visibleText(cheapestRangesText(comparison, decimalSeparator)) + '\n';
}

std::string breakEvenTable(const TariffComparison& comparison, char decimalSeparator) {
    std::vector<std::string> names;
    for (const ComparedTariff& tariff : comparison.tariffs())
        names.push_back(visibleText(tariff.name));
    std::string text;
    for (const BreakEven& pair : comparison.breakEvens()) {
        text += names[pair.first] + " — " + names[pair.second] + ": ";
        text += pair.minutes ? minutesText(*pair.minutes, decimalSeparator) + " мин"
                             : std::string("не пересекаются");
        text += '\n';
    }
    return text;
}

} // namespace

std::string comparisonText(const TariffComparison& comparison, Currency currency,
                           char decimalSeparator) {
    std::string text = "Стоимость, ";
    text += currency == Currency::usd ? "USD/мес." : "руб./мес.";
    text += " (* — самый дешёвый тариф)\n\n";
    text += levelsTable(comparison, currency);

    bool failures = false;
    for (const ComparedTariff& tariff : comparison.tariffs()) {
        if (tariff.error) {
            if (!failures)
                text += "\nОшибки расчёта:\n";
            failures = true;
            text += visibleText(tariff.name) + ": " + *tariff.error + ".\n";
        }
    }
    text += "\nСамый дешёвый тариф:\n";
    text += rangesInWords(comparison, decimalSeparator);
    text += "\nТочки безубыточности:\n";
    text += breakEvenTable(comparison, decimalSeparator);
    return text;
}

std::string comparisonCsv(const TariffComparison& comparison, Currency currency) {
    const auto& tariffs = comparison.tariffs();
    std::vector<std::string> names;
    for (const ComparedTariff& tariff : tariffs)
        names.push_back(csvUserText(tariff.name));
    std::vector<std::string_view> fields{"minutes"};
    fields.insert(fields.end(), names.begin(), names.end());
    fields.push_back("cheapest");
    std::string csv = csvRecord(fields);
    for (int row = 1; row <= TariffComparison::kLevels; ++row) {
        const auto cheapest = comparison.cheapest()[static_cast<std::size_t>(row - 1)];
        const std::string minutes =
            std::to_string(comparison.levels()[static_cast<std::size_t>(row - 1)]);
        fields.assign({minutes});
        for (const ComparedTariff& tariff : tariffs)
            fields.push_back(tariff.table.cell(costColumn(currency), row));
        fields.push_back(cheapest ? std::string_view(names[*cheapest]) : std::string_view());
        csv += csvRecord(fields);
    }
    return csv;
}

// Written piece by piece: a thousand tariffs make half a million break-even
// pairs, too many to hold as one document.
std::string comparisonJson(const TariffComparison& comparison) {
    const auto& tariffs = comparison.tariffs();
    std::vector<std::string> names;
    names.reserve(tariffs.size());
    for (const ComparedTariff& tariff : tariffs)
        names.push_back(dumped(Json(tariff.name)));

    std::string json = "{\"levels\":" + dumped(Json(comparison.levels())) + ",\"tariffs\":[";
    for (std::size_t t = 0; t < tariffs.size(); ++t) {
        Json usd = Json::array();
        Json rub = Json::array();
        for (int row = 1; row <= TariffComparison::kLevels; ++row) {
            usd.push_back(tariffs[t].table.cell(1, row));
            rub.push_back(tariffs[t].table.cell(2, row));
        }
        json += t > 0 ? ",{" : "{";
        json += "\"name\":" + names[t] + ",\"usd\":" + dumped(usd) + ",\"rub\":" + dumped(rub) +
                ",\"error\":" + (tariffs[t].error ? dumped(Json(*tariffs[t].error)) : "null") + "}";
    }
    json += "],\"cheapest\":[";
    for (std::size_t level = 0; level < comparison.cheapest().size(); ++level) {
        const auto cheapest = comparison.cheapest()[level];
        json += level > 0 ? "," : "";
        json += cheapest ? names[*cheapest] : "null";
    }
    json += "],\"ranges\":[";
    for (std::size_t k = 0; k < comparison.ranges().size(); ++k) {
        const CheapestRange& range = comparison.ranges()[k];
        json += k > 0 ? ",{" : "{";
        json += "\"from\":" + dumped(minutesJson(range.from)) +
                ",\"to\":" + (range.to ? dumped(minutesJson(*range.to)) : "null") +
                ",\"tariff\":" + names[range.tariff] + "}";
    }
    json += "],\"breakEven\":[";
    bool first = true;
    for (const BreakEven& pair : comparison.breakEvens()) {
        json += first ? "{" : ",{";
        first = false;
        json += "\"first\":" + names[pair.first] + ",\"second\":" + names[pair.second] +
                ",\"minutes\":" + (pair.minutes ? dumped(minutesJson(*pair.minutes)) : "null") +
                "}";
    }
    json += "]}\n";
    return json;
}

} // namespace tariff
