#include "calc/tariff_params.h"

namespace tariff {

namespace {

constexpr ParamField general(std::string_view name, ParamGroup group, std::string_view label,
                             std::string_view unitLabel, int decimals,
                             Extended TariffParameters::*member) {
    return {name,    group,  label,  unitLabel, decimals, NumberPattern::required(decimals),
            nullptr, member, nullptr};
}

constexpr ParamField direction(std::string_view name, DirectionTariff TariffParameters::*side,
                               std::string_view label, std::string_view unitLabel, int decimals,
                               Extended DirectionTariff::*member) {
    const ParamGroup group =
        side == &TariffParameters::incoming ? ParamGroup::Incoming : ParamGroup::Outgoing;
    return {name, group,   label, unitLabel, decimals, NumberPattern::required(decimals),
            side, nullptr, member};
}

constexpr std::string_view kRoubles = "руб.";
constexpr std::string_view kDollars = "$";
constexpr std::string_view kPercent = "%";
constexpr std::string_view kSeconds = "сек.";
constexpr std::string_view kDayPrice = "Дневной тариф (за е.т.)";
constexpr std::string_view kNightPrice = "Ночной тариф (за е.т.)";
constexpr std::string_view kNightShare = "Ночных разговоров";
constexpr std::string_view kFreeShare = "Разговоров в пределах защитного интервала";

constexpr auto kIn = &TariffParameters::incoming;
constexpr auto kOut = &TariffParameters::outgoing;

// Tab order of the window. The display format follows the decimal places.
constexpr std::array<ParamField, 13> kFields = {
    general("Curs", ParamGroup::General, "Курс доллара", kRoubles, 1, &TariffParameters::exchangeRate),
    general("Ab", ParamGroup::General, "Абонентская плата", kDollars, 1, &TariffParameters::monthlyFee),
    general("InTotal", ParamGroup::Incoming, "Всего входящих звонков", kPercent, 0,
            &TariffParameters::incomingShare),
    direction("InPoint", kIn, "Единица тарификации (е.т.)", kSeconds, 0, &DirectionTariff::billingUnitSeconds),
    direction("InDay", kIn, kDayPrice, kDollars, 4, &DirectionTariff::dayPrice),
    direction("InNight", kIn, kNightPrice, kDollars, 4, &DirectionTariff::nightPrice),
    direction("InNightProc", kIn, kNightShare, kPercent, 0, &DirectionTariff::nightShare),
    direction("InFree", kIn, kFreeShare, kPercent, 0, &DirectionTariff::graceShare),
    // The outgoing billing-unit label has no parentheses.
    direction("OutPoint", kOut, "Единица тарификации е.т.", kSeconds, 0, &DirectionTariff::billingUnitSeconds),
    direction("OutDay", kOut, kDayPrice, kDollars, 4, &DirectionTariff::dayPrice),
    direction("OutNight", kOut, kNightPrice, kDollars, 4, &DirectionTariff::nightPrice),
    direction("OutNightProc", kOut, kNightShare, kPercent, 0, &DirectionTariff::nightShare),
    direction("OutFree", kOut, kFreeShare, kPercent, 0, &DirectionTariff::graceShare),
};

} // namespace

Extended& ParamField::valueIn(TariffParameters& p) const {
    return direction != nullptr ? (p.*direction).*directionMember : p.*generalMember;
}

Extended ParamField::valueIn(const TariffParameters& p) const {
    return direction != nullptr ? (p.*direction).*directionMember : p.*generalMember;
}

const std::array<ParamField, 13>& paramFields() {
    return kFields;
}

const ParamField* findParamField(std::string_view name) {
    for (const ParamField& field : kFields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

} // namespace tariff
