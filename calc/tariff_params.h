#pragma once

#include "calc/extended.h"
#include "calc/number_text.h"

#include <array>
#include <string_view>

namespace tariff {

struct TDirectionTariff {
    Extended Point = 0; // billing unit, seconds
    Extended Day = 0;   // day price per unit, dollars
    Extended Night = 0; // night price per unit, dollars
    Extended NightProc = 0; // share of night talk, percent
    Extended Free = 0;  // share inside the free grace interval, percent
};

struct TTariffParams {
    Extended Rate = 0;  // rubles per dollar
    Extended Fee = 0;   // monthly fee, dollars
    Extended Total = 0; // share of incoming talk, percent
    TDirectionTariff Incoming;
    TDirectionTariff Outgoing;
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
    TDirectionTariff TTariffParams::*direction; // nullptr for the general ones
    Extended TTariffParams::*generalMember;     // used when direction is nullptr
    Extended TDirectionTariff::*directionMember;

    Extended& valueIn(TTariffParams& p) const;
    Extended valueIn(const TTariffParams& p) const;
};

// In tab order: Curs, Ab, InTotal, InPoint, ... OutFree.
const std::array<ParamField, 13>& paramFields();

// nullptr when no field has that name (matched exactly).
const ParamField* findParamField(std::string_view name);

} // namespace tariff
