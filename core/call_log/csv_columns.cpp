#include "core/call_log/csv_columns.h"

#include "core/calc/error.h"
#include "core/call_log/folded_text.h"

#include <algorithm>

namespace tariff {

namespace {

struct HeaderName {
    std::string_view folded;
    CsvColumn column;
};

// Header names of call-log apps and operators' bills, folded.
constexpr std::array<HeaderName, 40> kHeaderNames = {{
    {"start", CsvColumn::Start},
    {"start time", CsvColumn::Start},
    {"timestamp", CsvColumn::Start},
    {"datetime", CsvColumn::Start},
    {"date/time", CsvColumn::Start},
    {"date time", CsvColumn::Start},
    {"date and time", CsvColumn::Start},
    {"дата и время", CsvColumn::Start},
    {"дата/время", CsvColumn::Start},
    {"дата и время звонка", CsvColumn::Start},
    {"дата и время вызова", CsvColumn::Start},
    {"начало", CsvColumn::Start},
    {"время начала", CsvColumn::Start},
    {"начало звонка", CsvColumn::Start},
    {"date", CsvColumn::Date},
    {"call date", CsvColumn::Date},
    {"дата", CsvColumn::Date},
    {"дата звонка", CsvColumn::Date},
    {"дата вызова", CsvColumn::Date},
    {"time", CsvColumn::Time},
    {"call time", CsvColumn::Time},
    {"время", CsvColumn::Time},
    {"время звонка", CsvColumn::Time},
    {"время вызова", CsvColumn::Time},
    {"duration", CsvColumn::Duration},
    {"длительность", CsvColumn::Duration},
    {"продолжительность", CsvColumn::Duration},
    {"длит", CsvColumn::Duration},
    {"type", CsvColumn::Direction},
    {"call type", CsvColumn::Direction},
    {"direction", CsvColumn::Direction},
    {"тип", CsvColumn::Direction},
    {"тип звонка", CsvColumn::Direction},
    {"тип вызова", CsvColumn::Direction},
    {"направление", CsvColumn::Direction},
    {"number", CsvColumn::Number},
    {"phone number", CsvColumn::Number},
    {"номер", CsvColumn::Number},
    {"номер телефона", CsvColumn::Number},
    {"subscription_id", CsvColumn::Sim},
}};

constexpr std::array<std::string_view, kCsvColumnCount> kChoiceKeys = {
    "start", "date", "time", "duration", "direction", "number", "sim"};

// "Длительность, сек" and "Duration (s)" as "длительность", "Длит." as "длит".
std::string headerWord(std::string_view field) {
    std::string word = foldedText(field);
    word = word.substr(0, std::min(word.find('('), word.find(',')));
    while (!word.empty() && (word.back() == ' ' || word.back() == '.'))
        word.pop_back();
    return word;
}

std::size_t slot(CsvColumn c) {
    return static_cast<std::size_t>(c);
}

} // namespace

CsvColumnChoice csvColumnChoice(std::string_view text) {
    CsvColumnChoice choice;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        const std::string key =
            equals == std::string_view::npos ? std::string() : foldedText(item.substr(0, equals));
        const auto known = std::find(kChoiceKeys.begin(), kChoiceKeys.end(), key);
        if (known == kChoiceKeys.end())
            throw Error("Столбцы указываются как start=…,duration=…,direction=… (также date, "
                        "time, number, sim)");
        const std::string name = foldedText(item.substr(equals + 1));
        if (name.empty())
            throw Error("Не указано название столбца " + key);
        choice.names[static_cast<std::size_t>(known - kChoiceKeys.begin())] = name;
    }
    return choice;
}

bool CsvHeader::hasStart() const {
    return at[slot(CsvColumn::Start)] || (at[slot(CsvColumn::Date)] && at[slot(CsvColumn::Time)]);
}

std::optional<CsvHeader> csvHeader(const std::vector<std::string>& fields,
                                   const CsvColumnChoice& choice) {
    CsvHeader header;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string folded = foldedText(fields[i]);
        const std::string word = headerWord(fields[i]);
        bool chosen = false;
        for (std::size_t c = 0; c < kCsvColumnCount; ++c) {
            if (!choice.names[c].empty() && choice.names[c] == folded && !header.at[c]) {
                header.at[c] = i;
                chosen = true;
            }
        }
        if (chosen)
            continue;
        for (const HeaderName& known : kHeaderNames) {
            const std::size_t c = slot(known.column);
            if (known.folded == word && choice.names[c].empty() && !header.at[c])
                header.at[c] = i;
        }
    }
    for (std::size_t c = 0; c < kCsvColumnCount; ++c)
        if (!choice.names[c].empty() && !header.at[c])
            return std::nullopt;
    // A lone date or time column holds the whole start.
    if (!header.at[slot(CsvColumn::Start)]) {
        const auto date = header.at[slot(CsvColumn::Date)];
        const auto time = header.at[slot(CsvColumn::Time)];
        if (date.has_value() != time.has_value()) {
            header.at[slot(CsvColumn::Start)] = date ? date : time;
            header.at[slot(CsvColumn::Date)].reset();
            header.at[slot(CsvColumn::Time)].reset();
        }
    }
    if (!header.hasStart())
        return std::nullopt;
    return header;
}

} // namespace tariff
