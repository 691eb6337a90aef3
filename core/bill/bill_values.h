#pragma once

#include "core/bill/bill_row.h"
#include "core/call_log/bill_columns.h"

#include <optional>
#include <string_view>

namespace tariff {

// A charge as bills write it: «4,00», «4.00», «-1,50», «1 234,56 руб.»,
// «0,5000», «12 р.», «$3.10». Nothing when it is no such amount or holds
// a fraction of a ten-thousandth.
std::optional<BillCharge> billCharge(std::string_view text);

// A duration or a volume for a row of this kind: «1:02» and «0:01:02»
// seconds; a number with its unit («350 Kb», «1,5 Мб», «2 шт.», «36 сек»,
// «2 мин»); a plain number in the unit of the unit column, else the one
// the heading names for the kind (calls: seconds, or minutes when the
// heading names minutes alone; data: Kb, else Мб; SMS and MMS: pieces). An
// empty cell is one piece for an SMS or an MMS, nothing for a fee. Nothing
// when it cannot be read, its unit does not fit the kind, or it is more
// than a row can hold (97 days, a terabyte, a thousand pieces).
enum class QuantityError { None, Unreadable, NoUnit, WrongUnit };
struct QuantityRead {
    BillQuantity quantity;
    QuantityError error = QuantityError::None;
};
QuantityRead billQuantity(std::string_view text, std::string_view unitCell, BillKind kind,
                          const HeadingUnits& heading);

} // namespace tariff
