#pragma once

#include "core/compare/currency.h"

#include <QString>

namespace tariff {

// The calculator's column heading for it: "USD/мес." or "руб./мес.".
QString currencyHeading(Currency currency);

} // namespace tariff
