#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// The columns of an operator's detailed bill («детализация») that a row is
// read from. They live beside the call log's columns: a CSV call log that
// turns out to be a bill is refused by the call-log reader by these names.
enum class BillColumn : std::size_t {
    Start, // date and time in one column
    Date,  // or apart
    Time,
    Service,   // «Услуга», «Тип», «Вид услуги»: what the row is
    Direction, // «Направление», when apart from the service
    Number,    // the other party; only classified, never kept
    Quantity,  // «Длительность/Объем (мин.:сек./Kb/шт.)»
    Unit,      // «Ед. изм.», when apart from the quantity
    Charge     // «Стоимость», «Сумма»
};
inline constexpr std::size_t kBillColumnCount = 9;

// The units a quantity heading names, in brackets or after a comma:
// «(мин.:сек./Kb/шт.)», «, сек», «(Мб)».
struct HeadingUnits {
    bool seconds = false;
    bool minutes = false; // minutes alone, without seconds
    bool kilobytes = false;
    bool megabytes = false;
    bool pieces = false;
};

struct BillHeader {
    std::array<std::optional<std::size_t>, kBillColumnCount> at;
    HeadingUnits units; // of the quantity column

    std::optional<std::size_t> operator[](BillColumn c) const {
        return at[static_cast<std::size_t>(c)];
    }
    std::size_t columns() const; // how many were found
};

// What a row of headings (UTF-8) says as a bill's header: nothing unless it
// names a date (or a start), a charge, and a service or a direction. Each
// heading is the longest known name it starts with («Стоимость руб. без
// НДС» is a charge, «Дата и время» a start, «Дата» a date), folded.
std::optional<BillHeader> billHeader(const std::vector<std::string>& headings);

} // namespace tariff
