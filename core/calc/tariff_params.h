#pragma once

#include "core/calc/extended.h"
#include "core/calc/number_text.h"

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

// The caption (UTF-8) each group of parameters stands under. The
// calculator's window puts the general ones in no group box.
constexpr std::string_view paramGroupCaption(ParamGroup group) {
    switch (group) {
    case ParamGroup::General:
        return "Общие";
    case ParamGroup::Incoming:
        return "Входящая связь";
    case ParamGroup::Outgoing:
        return "Исходящая связь";
    }
    return {};
}

// One of the 13 inputs: everything the window, the cost model, the settings
// store and the report need to know about it. The window adds only where its
// row stands (window/form_layout).
struct ParamField {
    std::string_view name; // field name, also the settings key stem ("Curs_Value")
    ParamGroup group;
    std::string_view label;     // UTF-8
    std::string_view unitLabel; // UTF-8
    int decimals;
    NumberPattern displayFormat;
    int storedOrder; // place among the stored values: the order the settings file is read and
                     // written in
    DirectionTariff TariffParameters::*direction; // nullptr for the general ones
    Extended TariffParameters::*generalMember;    // used when direction is nullptr
    Extended DirectionTariff::*directionMember;

    Extended& valueIn(TariffParameters& p) const;
    Extended valueIn(const TariffParameters& p) const;
};

// In the window's order, which is also its Tab order: Curs, Ab, InTotal,
// InPoint, ... OutFree.
const std::array<ParamField, 13>& paramFields();

// The same fields in the order the settings file reads and writes them:
// Ab, Curs, InDay, ... OutFree.
const std::array<const ParamField*, 13>& storedParamFields();

// nullptr when no field has that name (matched exactly).
const ParamField* findParamField(std::string_view name);

} // namespace tariff
