#include "core/call_log/bill_columns.h"

#include "core/call_log/folded_text.h"

#include <algorithm>

namespace tariff {

namespace {

struct BillHeading {
    std::string_view folded;
    BillColumn column;
};

// The headings of Russian operators' details (MTS, Beeline, MegaFon, Tele2)
// and their English exports, folded.
constexpr auto kBillHeadings = std::to_array<BillHeading>({
    {"дата и время", BillColumn::Start},
    {"дата/время", BillColumn::Start},
    {"дата и время начала", BillColumn::Start},
    {"время начала", BillColumn::Start},
    {"начало", BillColumn::Start},
    {"date and time", BillColumn::Start},
    {"date/time", BillColumn::Start},
    {"datetime", BillColumn::Start},
    {"start time", BillColumn::Start},
    {"start", BillColumn::Start},
    {"дата", BillColumn::Date},
    {"date", BillColumn::Date},
    {"время", BillColumn::Time},
    {"time", BillColumn::Time},
    {"услуга", BillColumn::Service},
    {"вид услуги", BillColumn::Service},
    {"тип услуги", BillColumn::Service},
    {"наименование услуги", BillColumn::Service},
    {"описание услуги", BillColumn::Service},
    {"описание", BillColumn::Service},
    {"тип", BillColumn::Service},
    {"тип вызова", BillColumn::Service},
    {"service", BillColumn::Service},
    {"type", BillColumn::Service},
    {"description", BillColumn::Service},
    {"направление", BillColumn::Direction},
    {"direction", BillColumn::Direction},
    {"номер", BillColumn::Number},
    {"номер абонента", BillColumn::Number},
    {"номер телефона", BillColumn::Number},
    {"абонент", BillColumn::Number},
    {"собеседник", BillColumn::Number},
    {"number", BillColumn::Number},
    {"phone number", BillColumn::Number},
    {"длительность", BillColumn::Quantity},
    {"длительность/объем", BillColumn::Quantity},
    {"длительность/объем/количество", BillColumn::Quantity},
    {"продолжительность", BillColumn::Quantity},
    {"объем", BillColumn::Quantity},
    {"количество", BillColumn::Quantity},
    {"кол-во", BillColumn::Quantity},
    {"длит", BillColumn::Quantity},
    {"duration", BillColumn::Quantity},
    {"duration/volume", BillColumn::Quantity},
    {"volume", BillColumn::Quantity},
    {"quantity", BillColumn::Quantity},
    {"ед. изм", BillColumn::Unit},
    {"ед.изм", BillColumn::Unit},
    {"единица", BillColumn::Unit},
    {"единица измерения", BillColumn::Unit},
    {"unit", BillColumn::Unit},
    {"стоимость", BillColumn::Charge},
    {"сумма", BillColumn::Charge},
    {"к оплате", BillColumn::Charge},
    {"списано", BillColumn::Charge},
    {"charge", BillColumn::Charge},
    {"amount", BillColumn::Charge},
    {"cost", BillColumn::Charge},
});

std::size_t slot(BillColumn c) {
    return static_cast<std::size_t>(c);
}

// A name ends where the heading ends or goes on with its unit or a note.
bool endsName(std::string_view rest) {
    return rest.empty() || rest.front() == ' ' || rest.front() == ',' || rest.front() == '(' ||
           rest.front() == '.' || rest.front() == '/' || rest.front() == ':' || rest.front() == '*';
}

std::optional<BillColumn> headingColumn(const std::string& folded) {
    std::optional<BillColumn> found;
    std::size_t longest = 0;
    for (const BillHeading& known : kBillHeadings) {
        if (known.folded.size() > longest && std::string_view(folded).starts_with(known.folded) &&
            endsName(std::string_view(folded).substr(known.folded.size()))) {
            found = known.column;
            longest = known.folded.size();
        }
    }
    return found;
}

// «(мин.:сек./Kb/шт.)» names seconds (with minutes), kilobytes and pieces.
HeadingUnits unitsOf(std::string_view folded) {
    HeadingUnits units;
    const std::size_t from = std::min(folded.find('('), folded.find(','));
    if (from == std::string_view::npos)
        return units;
    const std::string_view named = folded.substr(from);
    const auto has = [&](std::string_view word) {
        return named.find(word) != std::string_view::npos;
    };
    units.seconds = has("сек") || has("sec") || has("(с)") || has(", с");
    units.minutes = !units.seconds && has("мин");
    units.kilobytes = has("kb") || has("кб") || has("кбайт");
    units.megabytes = has("мб") || has("mb") || has("мбайт");
    units.pieces = has("шт") || has("pcs");
    return units;
}

} // namespace

std::size_t BillHeader::columns() const {
    return static_cast<std::size_t>(
        std::count_if(at.begin(), at.end(), [](const auto& a) { return a.has_value(); }));
}

std::optional<BillHeader> billHeader(const std::vector<std::string>& headings) {
    BillHeader header;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        // «Объём» folds to «объем».
        const std::string folded = foldedText(headings[i]);
        const std::optional<BillColumn> column = headingColumn(folded);
        if (!column || header.at[slot(*column)])
            continue;
        header.at[slot(*column)] = i;
        if (*column == BillColumn::Quantity)
            header.units = unitsOf(folded);
    }
    // A lone date or time column holds the whole start.
    if (!header[BillColumn::Start] &&
        header[BillColumn::Date].has_value() != header[BillColumn::Time].has_value()) {
        header.at[slot(BillColumn::Start)] =
            header[BillColumn::Date] ? header[BillColumn::Date] : header[BillColumn::Time];
        header.at[slot(BillColumn::Date)].reset();
        header.at[slot(BillColumn::Time)].reset();
    }
    const bool dated = header[BillColumn::Start] || header[BillColumn::Date];
    const bool told = header[BillColumn::Service] || header[BillColumn::Direction];
    if (!dated || !header[BillColumn::Charge] || !told)
        return std::nullopt;
    return header;
}

} // namespace tariff
