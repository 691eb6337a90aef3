#include "core/formats/comparison_formats.h"

#include "core/calc/number_text.h"
#include "core/compare/ranges_text.h"
#include "core/formats/csv_text.h"
#include "core/formats/levels_table_text.h"
#include "core/formats/safe_text.h"
#include "core/formats/usage_lines.h"
#include "core/tariff_file/tariff_file.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tariff {

namespace {

using Json = nlohmann::ordered_json;

// The pieces gathered into blocks of some 64 KiB for the sink: a thousand
// tariffs make half a million break-even lines.
class Blocks {
public:
    explicit Blocks(const OutputSink& sink) : m_sink(sink) {}

    Blocks& operator<<(std::string_view text) {
        m_block += text;
        if (m_block.size() >= kBlockSize)
            flush();
        return *this;
    }

    // What is gathered goes out; the last call of each output.
    void flush() {
        if (!m_block.empty())
            m_sink(m_block);
        m_block.clear();
    }

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    const OutputSink& m_sink;
    std::string m_block;
};

std::string dumped(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The number the text shows, so JSON and text agree to the last digit.
Json minutesJson(Extended minutes) {
    return std::strtod(minutesText(minutes, '.').c_str(), nullptr);
}

void writeLevelsTable(const TariffComparison& comparison, Currency currency, char decimalSeparator,
                      Blocks& out) {
    const LevelsTableText table(comparison, currency, decimalSeparator);
    const std::size_t all = table.tariffCount();
    out << table.heading(0, all) << "\n";
    for (std::size_t level = 0; level < comparison.levels().size(); ++level)
        out << table.row(level, 0, all) << "\n";
}

void writeBreakEvens(const TariffComparison& comparison, Currency currency, char decimalSeparator,
                     Blocks& out) {
    std::vector<std::string> names;
    names.reserve(comparison.tariffs().size());
    for (const ComparedTariff& tariff : comparison.tariffs())
        names.push_back(visibleText(tariff.name()));
    // A line per crossing, in order of minutes; a pair that never meets has one.
    comparison.forEachBreakEven(currency, [&](const BreakEven& pair) {
        if (pair.minutes.empty())
            out << breakEvenText(pair, names, decimalSeparator) << "\n";
        for (std::size_t k = 0; k < pair.minutes.size(); ++k)
            out << crossingText(pair, k, names, decimalSeparator) << "\n";
    });
}

// The tariffs whose terms the model leaves out, and those terms.
void writeLeftOutOfModel(const TariffComparison& comparison, Blocks& out) {
    bool any = false;
    for (const ComparedTariff& tariff : comparison.tariffs()) {
        if (tariff.leftOutOfModel().empty())
            continue;
        if (!any)
            out << "\n" << leftOutOfModelHeading() << "\n";
        any = true;
        out << leftOutOfModelLine(tariff, visibleText(tariff.name())) << "\n";
    }
}

// A record per count of a profile that is not zero, every tariff's column
// holding it: the levels' costs are those of that usage.
void writeProfileRecords(const UsageProfile& profile, std::size_t tariffCount, Blocks& out) {
    if (profile.smsParts == 0 && profile.megabytes == 0)
        return;
    for (const auto& [name, count] : {std::pair{"smsPartsPerMonth", profile.smsParts},
                                      std::pair{"megabytesPerMonth", profile.megabytes}}) {
        const std::string text = std::to_string(count);
        std::vector<std::string_view> fields{name};
        fields.insert(fields.end(), tariffCount, text);
        fields.insert(fields.end(), {std::string_view(), std::string_view()});
        out << csvRecord(fields);
    }
}

// The levels as CSV, with the usage's records when it is given.
void writeCsv(const TariffComparison& comparison, const UsageReport* usage, bool sharesFromLog,
              Currency currency, char decimalSeparator, const OutputSink& sink) {
    Blocks out(sink);
    const auto& tariffs = comparison.tariffs();
    if (usage != nullptr && usage->tariffs.size() != tariffs.size())
        usage = nullptr;
    std::vector<std::string> names;
    names.reserve(tariffs.size());
    for (const ComparedTariff& tariff : tariffs)
        names.push_back(csvUserText(tariff.name()));
    const std::string_view key = currencyKey(currency);
    std::vector<std::string_view> fields{"minutes"};
    fields.reserve(tariffs.size() + 3);
    fields.insert(fields.end(), names.begin(), names.end());
    fields.push_back("cheapest");
    fields.push_back("currency");
    out << csvRecord(fields);
    writeProfileRecords(comparison.profile(), tariffs.size(), out);

    std::vector<std::string> cells(tariffs.size());
    if (usage != nullptr) {
        const std::optional<std::size_t> cheapest = cheapestTariff(usage->tariffs, currency);
        for (const bool replay : {false, true}) {
            const std::string heading = myMinutesHeading(*usage, replay);
            fields.assign({heading});
            for (std::size_t t = 0; t < tariffs.size(); ++t) {
                cells[t] = pricedCostText(usage->tariffs[t], replay, currency, decimalSeparator);
                fields.push_back(cells[t]);
            }
            fields.push_back(replay && cheapest ? std::string_view(names[*cheapest])
                                                : std::string_view());
            fields.push_back(key);
            out << csvRecord(fields);
        }
        for (const TariffTerm* share : shareTerms()) {
            if (!sharesFromLog)
                break;
            fields.assign({share->share.csvName});
            for (std::size_t t = 0; t < tariffs.size(); ++t) {
                cells[t] = logShareText(usage->tariffs[t], *share);
                fields.push_back(cells[t]);
            }
            fields.insert(fields.end(), {std::string_view(), std::string_view()});
            out << csvRecord(fields);
        }
    }
    for (std::size_t level = 0; level < comparison.levels().size(); ++level) {
        const auto cheapest = comparison.cheapest(currency)[level];
        const std::string minutes = std::to_string(comparison.levels()[level]);
        fields.assign({minutes});
        for (std::size_t t = 0; t < tariffs.size(); ++t) {
            cells[t] = tariffs[t].cellText(level, currency, decimalSeparator);
            fields.push_back(cells[t]);
        }
        fields.push_back(cheapest ? std::string_view(names[*cheapest]) : std::string_view());
        fields.push_back(key);
        out << csvRecord(fields);
    }
    if (usage != nullptr) {
        out << csvRecord({""});
        for (const std::string& line : usageSummaryLines(*usage, decimalSeparator))
            out << csvRecord({line});
    }
    out.flush();
}

} // namespace

std::string_view leftOutOfModelHeading() {
    return "Стоимость по минутам в месяц не учитывает минимум тарификации, плату за соединение и "
           "бесплатные номера (для них нужны отдельные звонки):";
}

std::string leftOutOfModelLine(const ComparedTariff& tariff, std::string_view shownName) {
    std::string keys;
    for (const TariffTerm* term : tariff.leftOutOfModel())
        keys += (keys.empty() ? "" : ", ") + termKey(*term);
    return std::string(shownName) + ": " + keys + ".";
}

std::string usageProfileText(const UsageProfile& profile) {
    if (profile.smsParts == 0 && profile.megabytes == 0)
        return {};
    return "В месяц: " + std::to_string(profile.smsParts) + " частей SMS, " +
           std::to_string(profile.megabytes) + " МБ интернета";
}

void writeComparisonText(const TariffComparison& comparison, Currency currency,
                         char decimalSeparator, const OutputSink& sink) {
    {
        Blocks out(sink);
        out << LevelsTableText::title(currency) << "\n\n";
        writeLevelsTable(comparison, currency, decimalSeparator, out);
        out.flush();
    }
    writeComparisonNotes(comparison, currency, decimalSeparator, sink);
}

void writeComparisonNotes(const TariffComparison& comparison, Currency currency,
                          char decimalSeparator, const OutputSink& sink) {
    Blocks out(sink);
    bool failures = false;
    for (const ComparedTariff& tariff : comparison.tariffs()) {
        if (tariff.error()) {
            if (!failures)
                out << "\nОшибки расчёта:\n";
            failures = true;
            out << visibleText(tariff.name()) << ": " << *tariff.error() << ".\n";
        }
    }
    writeLeftOutOfModel(comparison, out);
    out << "\nСамый дешёвый тариф:\n";
    if (comparison.ranges(currency).empty())
        out << "нет тарифа без ошибок\n";
    else
        out << visibleText(cheapestRangesText(comparison, currency, decimalSeparator)) << "\n";
    out << "\nТочки безубыточности:\n";
    writeBreakEvens(comparison, currency, decimalSeparator, out);
    out.flush();
}

void writeComparisonCsv(const TariffComparison& comparison, Currency currency,
                        char decimalSeparator, const OutputSink& sink) {
    writeCsv(comparison, nullptr, false, currency, decimalSeparator, sink);
}

void writeComparisonCsvWithUsage(const TariffComparison& comparison, const UsageReport& usage,
                                 bool sharesFromLog, Currency currency, char decimalSeparator,
                                 const OutputSink& sink) {
    writeCsv(comparison, &usage, sharesFromLog, currency, decimalSeparator, sink);
}

void writeComparisonJson(const TariffComparison& comparison, Currency currency,
                         char decimalSeparator, const OutputSink& sink) {
    Blocks out(sink);
    const auto& tariffs = comparison.tariffs();
    std::vector<std::string> names;
    names.reserve(tariffs.size());
    for (const ComparedTariff& tariff : tariffs)
        names.push_back(dumped(Json(tariff.name())));

    out << "{\"levels\":" << dumped(Json(comparison.levels())) << ",\"tariffs\":[";
    for (std::size_t t = 0; t < tariffs.size(); ++t) {
        Json usd = Json::array();
        Json rub = Json::array();
        for (std::size_t level = 0; level < comparison.levels().size(); ++level) {
            usd.push_back(tariffs[t].cellText(level, Currency::usd, decimalSeparator));
            rub.push_back(tariffs[t].cellText(level, Currency::rub, decimalSeparator));
        }
        out << (t > 0 ? ",{" : "{") << "\"name\":" << names[t] << ",\"usd\":" << dumped(usd)
            << ",\"rub\":" << dumped(rub)
            << ",\"error\":" << (tariffs[t].error() ? dumped(Json(*tariffs[t].error())) : "null")
            << "}";
    }
    out << "],\"cheapest\":[";
    const auto& cheapest = comparison.cheapest(currency);
    for (std::size_t level = 0; level < cheapest.size(); ++level) {
        out << (level > 0 ? "," : "");
        out << (cheapest[level] ? std::string_view(names[*cheapest[level]]) : "null");
    }
    out << "],\"ranges\":[";
    const auto& ranges = comparison.ranges(currency);
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        out << (k > 0 ? ",{" : "{") << "\"from\":" << dumped(minutesJson(ranges[k].from))
            << ",\"to\":" << (ranges[k].to ? dumped(minutesJson(*ranges[k].to)) : "null")
            << ",\"tariff\":" << names[ranges[k].tariff] << "}";
    }
    out << "],\"breakEven\":[";
    bool first = true;
    // An entry per crossing, in order of minutes; a pair that never meets
    // has one with null minutes.
    const auto entry = [&](const BreakEven& pair, const std::string& minutes) {
        out << (first ? "{" : ",{") << "\"first\":" << names[pair.first]
            << ",\"second\":" << names[pair.second] << ",\"minutes\":" << minutes << "}";
        first = false;
    };
    comparison.forEachBreakEven(currency, [&](const BreakEven& pair) {
        if (pair.minutes.empty())
            entry(pair, "null");
        for (Extended minutes : pair.minutes)
            entry(pair, dumped(minutesJson(minutes)));
    });
    out << "]}\n";
    out.flush();
}

} // namespace tariff
