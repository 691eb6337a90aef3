#pragma once

#include "calc/extended.h"
#include "calc/number_text.h"

#include <array>
#include <string_view>

namespace tariff {

// The terms of one direction of calls, incoming or outgoing.
struct DirectionTariff {
    Extended billingUnitSeconds = 0;
    Extended dayPrice = 0;   // dollars per billing unit
    Extended nightPrice = 0; // dollars per billing unit
    Extended nightShare = 0; // percent of the talk
    Extended graceShare = 0; // percent of the talk inside the free grace interval
};

struct TariffParameters {
    Extended exchangeRate = 0;  // rubles per dollar
    Extended monthlyFee = 0;    // dollars
    Extended incomingShare = 0; // percent of all talk
    DirectionTariff incoming;
    DirectionTariff outgoing;
};

enum class ParamGroup { General, Incoming, Outgoing };

// One of the 13 inputs: everything the window, the cost model and the
// settings store need to know about it.
struct ParamField {
    std::string_view name;      // field name, also the settings key stem
    ParamGroup group;
    std::string_view label;     // UTF-8
    std::string_view unitLabel; // UTF-8
    int decimals;
    NumberPattern displayFormat;
    DirectionTariff TariffParameters::*direction; // nullptr for the general ones
    Extended TariffParameters::*generalMember;     // used when direction is nullptr
    Extended DirectionTariff::*directionMember;

    Extended& valueIn(TariffParameters& p) const;
    Extended valueIn(const TariffParameters& p) const;
};

// In tab order: Curs, Ab, InTotal, InPoint, ... OutFree.
const std::array<ParamField, 13>& paramFields();

// nullptr when no field has that name (matched exactly).
const ParamField* findParamField(std::string_view name);

} // namespace tariff
