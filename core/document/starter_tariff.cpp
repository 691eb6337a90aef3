#include "core/document/starter_tariff.h"

#include "core/tariff/tariff_terms.h"

#include <string_view>
#include <utility>

namespace tariff {

NamedTariff starterTariff() {
    TariffParameters params;
    params.exchangeRate = 90;
    params.monthlyFee = 450;
    params.incomingShare = 50;
    // Billed by the minute both ways; incoming calls free, as is usual; the
    // minutes past the package at 2 rubles each, day and night.
    params.incoming.billingUnitSeconds = 60;
    params.outgoing.billingUnitSeconds = 60;
    params.outgoing.dayPrice = 2;
    params.outgoing.nightPrice = 2;
    NamedTariff tariff({}, params);
    // 500 minutes, 100 SMS and 20 GB a month; past them 2 rubles an SMS
    // and 100 rubles each started gigabyte.
    for (const auto& [name, value] : {std::pair<std::string_view, Extended>{"Currency", kRub},
                                      {"OutPackageMinutes", 500},
                                      {"PackageSms", 100},
                                      {"SmsPrice", 2},
                                      {"PackageMegabytes", 20 * 1024},
                                      {"DataStepMegabytes", 1024},
                                      {"DataStepPrice", 100}})
        tariffTerm(name).setIn(tariff, value);
    return tariff;
}

} // namespace tariff
