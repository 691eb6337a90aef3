#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// The columns of a CSV log that an entry is read from.
enum class CsvColumn : std::size_t { Start, Date, Time, Duration, Direction, Number, Sim };
inline constexpr std::size_t kCsvColumnCount = 7;

// The user's names for some of the columns, from "start=Дата,duration=Длит.,
// direction=Тип" (keys start, date, time, duration, direction, number, sim;
// names compared as foldedText compares them). Throws Error for a text that
// is not such a list.
struct CsvColumnChoice {
    std::array<std::string, kCsvColumnCount> names; // folded; empty: found by header names
};
CsvColumnChoice csvColumnChoice(std::string_view text);

// Where each column is in a header row: its index, or nothing.
struct CsvHeader {
    std::array<std::optional<std::size_t>, kCsvColumnCount> at;

    std::optional<std::size_t> operator[](CsvColumn c) const {
        return at[static_cast<std::size_t>(c)];
    }
    // A start column, or a date column and a time column.
    bool hasStart() const;
};

// What a row (its fields as UTF-8) says as a header: nothing when it names
// no start, date or time column (or, with a choice, lacks a column the
// user named); else the columns it has, the ones it lacks included as
// nothing. Header names: date/time/start/timestamp, "Дата", "Время",
// "Дата и время", duration/"Длительность"/"Продолжительность",
// type/direction/"Тип"/"Направление", number/"Номер", a unit after a comma
// or in brackets ("Длительность, сек") ignored.
std::optional<CsvHeader> csvHeader(const std::vector<std::string>& fields,
                                   const CsvColumnChoice& choice);

} // namespace tariff
