#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// The columns of a CSV log that an entry is read from. Kind is a second
// column named as a direction is ("Type" beside "Direction" in a phone's
// export): one of the two holds the direction, the other what the entry is
// (a voice call, a short message).
enum class CsvColumn : std::size_t {
    Start,
    Date,
    Time,
    Duration,
    Direction,
    Number,
    Sim,
    End,
    Service,
    Kind
};
inline constexpr std::size_t kCsvColumnCount = 10;

// The user's names for some of the columns, from "start=Дата,duration=Длит.,
// direction=Тип" (keys start, date, time, duration, direction, number, sim,
// end, service; a name in double quotes may hold a comma, "" a quote).
// Throws Error for a text that is not such a list or names a key twice.
struct CsvColumnChoice {
    std::array<std::string, kCsvColumnCount> names; // folded; empty: found by header names
    std::array<std::string, kCsvColumnCount> given; // as typed, for messages
};
CsvColumnChoice csvColumnChoice(std::string_view text);

// The text csvColumnChoice reads back as these columns' headings (a column
// without one is left out, Kind has no key): each name in double quotes,
// its quotes doubled, so a comma in it is no separator.
std::string csvColumnsText(const std::array<std::string, kCsvColumnCount>& headings);

// Where each column is in a header row: its index, or nothing.
struct CsvHeader {
    std::array<std::optional<std::size_t>, kCsvColumnCount> at;
    // The names, as the user typed them, of the columns the user named that
    // the row lacks.
    std::vector<std::string> missingChoices;

    std::optional<std::size_t> operator[](CsvColumn c) const {
        return at[static_cast<std::size_t>(c)];
    }
    // A start column, or a date column and a time column.
    bool hasStart() const;
};

// What a row (its fields as UTF-8) says as a header: nothing when it names
// no column at all; else the columns it has, the ones it lacks as nothing.
// A column the user named is the field of that name, else the field of
// that name once a unit after a comma or in brackets is taken off both
// ("Сек" finds "Сек, с"); the others are found by their usual names:
// date/time/start/timestamp, "Дата", "Время", "Дата и время",
// duration/"Длительность"/"Продолжительность",
// type/direction/"Тип"/"Направление", end/"Окончание", service,
// number/"Номер", a unit ("Длительность, сек") ignored.
std::optional<CsvHeader> csvHeader(const std::vector<std::string>& fields,
                                   const CsvColumnChoice& choice);

} // namespace tariff
