#include "core/calc/tariff_params.h"

namespace tariff {

namespace {

constexpr ParamField general(std::string_view name, ParamGroup group, std::string_view label,
                             std::string_view unitLabel, int decimals, int storedOrder,
                             Extended TariffParameters::*member) {
    return {name,        group,   label,  unitLabel, decimals, NumberPattern::required(decimals),
            storedOrder, nullptr, member, nullptr};
}

constexpr ParamField direction(std::string_view name, DirectionTariff TariffParameters::*side,
                               std::string_view label, std::string_view unitLabel, int decimals,
                               int storedOrder, Extended DirectionTariff::*member) {
    const ParamGroup group =
        side == &TariffParameters::incoming ? ParamGroup::Incoming : ParamGroup::Outgoing;
    return {name,        group, label,   unitLabel, decimals, NumberPattern::required(decimals),
            storedOrder, side,  nullptr, member};
}

constexpr std::string_view kRubles = "руб.";
constexpr std::string_view kDollars = "$";
constexpr std::string_view kPercent = "%";
constexpr std::string_view kSeconds = "сек.";
constexpr std::string_view kDayPrice = "Дневной тариф (за е.т.)";
constexpr std::string_view kNightPrice = "Ночной тариф (за е.т.)";
constexpr std::string_view kNightShare = "Ночных разговоров";
constexpr std::string_view kFreeShare = "Разговоров в пределах защитного интервала";

constexpr auto kIn = &TariffParameters::incoming;
constexpr auto kOut = &TariffParameters::outgoing;

// The window's order. The display format follows the decimal places; the
// stored order is that of the settings file, which has always differed.
// clang-format off
constexpr std::array<ParamField, 13> kFields = {
    // name, group or side, label, unit label, decimals, place among the stored values, member
    general("Curs",         ParamGroup::General,  "Курс доллара", kRubles, 1, 1, &TariffParameters::exchangeRate),
    general("Ab",           ParamGroup::General,  "Абонентская плата", kDollars, 1, 0, &TariffParameters::monthlyFee),
    general("InTotal",      ParamGroup::Incoming, "Всего входящих звонков", kPercent, 0, 5, &TariffParameters::incomingShare),
    direction("InPoint",      kIn,  "Единица тарификации (е.т.)", kSeconds, 0, 4, &DirectionTariff::billingUnitSeconds),
    direction("InDay",        kIn,  kDayPrice,   kDollars, 4, 2, &DirectionTariff::dayPrice),
    direction("InNight",      kIn,  kNightPrice, kDollars, 4, 3, &DirectionTariff::nightPrice),
    direction("InNightProc",  kIn,  kNightShare, kPercent, 0, 6, &DirectionTariff::nightShare),
    direction("InFree",       kIn,  kFreeShare,  kPercent, 0, 7, &DirectionTariff::graceShare),
    // The outgoing billing-unit label has no parentheses.
    direction("OutPoint",     kOut, "Единица тарификации е.т.", kSeconds, 0, 11, &DirectionTariff::billingUnitSeconds),
    direction("OutDay",       kOut, kDayPrice,   kDollars, 4, 8, &DirectionTariff::dayPrice),
    direction("OutNight",     kOut, kNightPrice, kDollars, 4, 9, &DirectionTariff::nightPrice),
    direction("OutNightProc", kOut, kNightShare, kPercent, 0, 10, &DirectionTariff::nightShare),
    direction("OutFree",      kOut, kFreeShare,  kPercent, 0, 12, &DirectionTariff::graceShare),
};
// clang-format on

constexpr std::array<const ParamField*, 13> inStoredOrder() {
    std::array<const ParamField*, 13> fields{};
    for (const ParamField& field : kFields)
        fields.at(static_cast<std::size_t>(field.storedOrder)) = &field;
    return fields;
}

// Fails to compile when two fields claim one place (one place is left null).
constexpr std::array<const ParamField*, 13> kStoredFields = inStoredOrder();
static_assert([] {
    for (const ParamField* field : kStoredFields)
        if (field == nullptr)
            return false;
    return true;
}());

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

const std::array<const ParamField*, 13>& storedParamFields() {
    return kStoredFields;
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
