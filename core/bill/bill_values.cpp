#include "core/bill/bill_values.h"

#include "core/call_log/call.h"
#include "core/call_log/call_time.h"
#include "core/call_log/folded_text.h"

#include <array>
#include <cstdint>
#include <string>

namespace tariff {

namespace {

// Spaces that group digits: the ASCII one, no-break and narrow no-break.
constexpr std::array<std::string_view, 4> kGroupSpaces = {" ", "\xC2\xA0", "\xE2\x80\xAF",
                                                          "\xE2\x80\x89"};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '"'))
        s.remove_suffix(1);
    return s;
}

// The bytes of a grouping space at text[at], 0 for none.
std::size_t groupSpaceAt(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c != ' ' && c != '\xC2' && c != '\xE2')
        return 0;
    for (const std::string_view space : kGroupSpaces)
        if (text.substr(at).starts_with(space))
            return space.size();
    return 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with one decimal separator, "," or ".", and grouping spaces, as a
// number of 10^-decimals; nothing for anything else, for more than 15
// whole digits or for a non-zero digit past `decimals`.
std::optional<std::uint64_t> exactDecimal(std::string_view text, int decimals) {
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;
    int wholeDigits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t space = groupSpaceAt(text, i); space > 0) {
            if (point || wholeDigits == 0)
                return std::nullopt;
            i += space;
            continue;
        }
        const char c = text[i++];
        if (c == ',' || c == '.') {
            if (point || wholeDigits == 0)
                return std::nullopt;
            point = true;
        } else if (!isDigit(c)) {
            return std::nullopt;
        } else if (!point) {
            if (++wholeDigits > 15)
                return std::nullopt;
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (fractionDigits < decimals) {
            fraction = fraction * 10 + static_cast<std::uint64_t>(c - '0');
            ++fractionDigits;
        } else if (c != '0') {
            return std::nullopt;
        }
    }
    if (wholeDigits == 0 || (point && fractionDigits == 0))
        return std::nullopt;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    for (int i = fractionDigits; i < decimals; ++i)
        fraction *= 10;
    return whole * scale + fraction;
}

// Where the number of «350 Kb» or «1,5Мб» ends.
std::size_t numberEnd(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (isDigit(text[i]) || text[i] == ',' || text[i] == '.') {
            end = ++i;
            continue;
        }
        const std::size_t space = groupSpaceAt(text, i);
        if (space == 0)
            break;
        i += space;
    }
    return end;
}

struct UnitWord {
    std::string_view folded;
    BillUnit unit;
    std::uint64_t times; // of the unit
};

// Units bills write after a number or in a unit column, folded and without
// a final dot.
constexpr auto kUnitWords = std::to_array<UnitWord>({
    {"kb", BillUnit::Kilobytes, 1},
    {"кб", BillUnit::Kilobytes, 1},
    {"кбайт", BillUnit::Kilobytes, 1},
    {"килобайт", BillUnit::Kilobytes, 1},
    {"mb", BillUnit::Kilobytes, 1024},
    {"мб", BillUnit::Kilobytes, 1024},
    {"мбайт", BillUnit::Kilobytes, 1024},
    {"мегабайт", BillUnit::Kilobytes, 1024},
    {"gb", BillUnit::Kilobytes, 1024 * 1024},
    {"гб", BillUnit::Kilobytes, 1024 * 1024},
    {"гбайт", BillUnit::Kilobytes, 1024 * 1024},
    {"шт", BillUnit::Pieces, 1},
    {"pcs", BillUnit::Pieces, 1},
    {"sms", BillUnit::Pieces, 1},
    {"смс", BillUnit::Pieces, 1},
    {"сек", BillUnit::Seconds, 1},
    {"с", BillUnit::Seconds, 1},
    {"sec", BillUnit::Seconds, 1},
    {"s", BillUnit::Seconds, 1},
    {"мин", BillUnit::Seconds, 60},
    {"min", BillUnit::Seconds, 60},
});

std::optional<UnitWord> unitWord(std::string_view text) {
    std::string folded = foldedText(text);
    while (!folded.empty() && (folded.back() == '.' || folded.back() == ' '))
        folded.pop_back();
    for (const UnitWord& known : kUnitWords)
        if (folded == known.folded)
            return known;
    return std::nullopt;
}

// The unit a plain number of this kind has by the heading.
std::optional<UnitWord> headingUnit(BillKind kind, const HeadingUnits& heading) {
    switch (kind) {
    case BillKind::OutgoingCall:
    case BillKind::IncomingCall:
        return UnitWord{"", BillUnit::Seconds, heading.minutes ? 60u : 1u};
    case BillKind::Data:
        if (heading.kilobytes)
            return UnitWord{"", BillUnit::Kilobytes, 1};
        if (heading.megabytes)
            return UnitWord{"", BillUnit::Kilobytes, 1024};
        return std::nullopt;
    case BillKind::OutgoingSms:
    case BillKind::IncomingSms:
    case BillKind::Mms:
        return UnitWord{"", BillUnit::Pieces, 1};
    case BillKind::Fee:
    case BillKind::Other:
        if (heading.pieces)
            return UnitWord{"", BillUnit::Pieces, 1};
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<BillUnit> unitOfKind(BillKind kind) {
    switch (kind) {
    case BillKind::OutgoingCall:
    case BillKind::IncomingCall:
        return BillUnit::Seconds;
    case BillKind::Data:
        return BillUnit::Kilobytes;
    case BillKind::OutgoingSms:
    case BillKind::IncomingSms:
    case BillKind::Mms:
        return BillUnit::Pieces;
    case BillKind::Fee:
    case BillKind::Other:
        return std::nullopt;
    }
    return std::nullopt;
}

// The most one row can hold: a call under 97 days (as a call log's), a
// terabyte, a thousand messages. Past them a cell holds something else (a
// number that strayed into the column).
std::uint64_t mostOf(BillUnit unit) {
    switch (unit) {
    case BillUnit::Seconds:
        return Call::kLongestTalk;
    case BillUnit::Kilobytes:
        return std::uint64_t{1} << 30;
    case BillUnit::Pieces:
        return 1000;
    case BillUnit::None:
        break;
    }
    return 0;
}

QuantityRead failed(QuantityError error) {
    return {BillQuantity{}, error};
}

} // namespace

std::optional<BillCharge> billCharge(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (text.starts_with('-') || text.starts_with("\xE2\x88\x92")) { // U+2212
        negative = true;
        text.remove_prefix(text.starts_with('-') ? 1 : 3);
    }
    if (text.starts_with('$'))
        text.remove_prefix(1);
    const std::size_t end = numberEnd(text);
    std::string_view rest = trimmed(text.substr(end));
    if (!rest.empty()) {
        std::string folded = foldedText(rest);
        while (!folded.empty() && folded.back() == '.')
            folded.pop_back();
        if (folded != "руб" && folded != "р" && folded != "rub" && folded != "₽" &&
            folded != "usd" && folded != "$")
            return std::nullopt;
    }
    const auto value = exactDecimal(trimmed(text.substr(0, end)), 4);
    if (!value)
        return std::nullopt;
    const auto scaled = static_cast<std::int64_t>(*value);
    return BillCharge{negative ? -scaled : scaled};
}

QuantityRead billQuantity(std::string_view text, std::string_view unitCell, BillKind kind,
                          const HeadingUnits& heading) {
    text = trimmed(text);
    const std::optional<BillUnit> wanted = unitOfKind(kind);
    if (text.empty()) {
        if (wanted == BillUnit::Pieces)
            return {BillQuantity{BillUnit::Pieces, 1000}, QuantityError::None};
        if (!wanted)
            return {BillQuantity{}, QuantityError::None};
        return failed(QuantityError::Unreadable);
    }
    std::optional<UnitWord> unit;
    std::uint64_t thousandths = 0;
    if (text.find(':') != std::string_view::npos) {
        const auto seconds = callTalkSeconds(text);
        if (!seconds)
            return failed(QuantityError::Unreadable);
        unit = UnitWord{"", BillUnit::Seconds, 1};
        thousandths = std::uint64_t{*seconds} * 1000;
    } else {
        const std::size_t end = numberEnd(text);
        const auto value = exactDecimal(trimmed(text.substr(0, end)), 3);
        if (!value)
            return failed(QuantityError::Unreadable);
        thousandths = *value;
        const std::string_view suffix = trimmed(text.substr(end));
        if (!suffix.empty()) {
            unit = unitWord(suffix);
            if (!unit)
                return failed(QuantityError::Unreadable);
        } else if (!trimmed(unitCell).empty()) {
            unit = unitWord(unitCell);
            if (!unit)
                return failed(QuantityError::NoUnit);
        } else {
            unit = headingUnit(kind, heading);
            if (!unit)
                return wanted ? failed(QuantityError::NoUnit)
                              : QuantityRead{BillQuantity{}, QuantityError::None};
        }
    }
    if (wanted && unit->unit != *wanted)
        return failed(QuantityError::WrongUnit);
    if (thousandths > UINT64_MAX / unit->times / 1024)
        return failed(QuantityError::Unreadable);
    const BillQuantity quantity{unit->unit, thousandths * unit->times};
    if (quantity.whole() > mostOf(unit->unit))
        return failed(QuantityError::Unreadable);
    return {quantity, QuantityError::None};
}

} // namespace tariff
