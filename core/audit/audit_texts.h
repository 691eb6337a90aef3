#pragma once

#include <string>
#include <string_view>

namespace tariff {

// What the audit says of a row's likely cause, in Russian.
namespace audit_text {

inline constexpr std::string_view kFreeNumber = "оплачен звонок на номер, бесплатный по тарифу";
inline constexpr std::string_view kWholeMinutes =
    "звонок посчитан по целым минутам, а тариф считает посекундно";
inline std::string wholeMinutesNotUnit(long long unitSeconds) {
    return "звонок посчитан по целым минутам, а единица тарифа — " + std::to_string(unitSeconds) +
           " с";
}
inline std::string minimumLeftOut(long long seconds) {
    return "звонок посчитан без минимальной длительности тарифа (" + std::to_string(seconds) +
           " с)";
}
inline std::string minimumMadeUp(long long seconds) {
    return "звонку посчитана минимальная длительность " + std::to_string(seconds) +
           " с, которой в тарифе нет";
}
inline constexpr std::string_view kNoConnectionFee = "не взята плата за соединение";
inline constexpr std::string_view kDayPriceAtNight =
    "звонок в ночные часы тарифа посчитан по дневной цене";
inline constexpr std::string_view kNightPriceByDay = "дневной звонок посчитан по ночной цене";
inline constexpr std::string_view kCallPastPackage =
    "звонок посчитан сверх пакета, а в пакете минут ещё оставались минуты";
inline constexpr std::string_view kCallInPackage =
    "звонок посчитан в пакете, а пакет минут уже израсходован";
inline constexpr std::string_view kSmsPastPackage =
    "SMS посчитано сверх пакета, а в пакете SMS ещё оставались сообщения";
inline constexpr std::string_view kSmsInPackage =
    "SMS посчитано в пакете, а пакет SMS уже израсходован";
inline std::string smsParts(unsigned long long parts) {
    const unsigned long long last = parts % 10;
    const bool teen = parts % 100 >= 11 && parts % 100 <= 14;
    const char* word = !teen && last == 1                ? " часть"
                       : !teen && last >= 2 && last <= 4 ? " части"
                                                         : " частей";
    return "SMS посчитано как " + std::to_string(parts) + word;
}
inline constexpr std::string_view kDataPastPackage =
    "интернет посчитан сверх пакета, а в пакете ещё оставались мегабайты";
inline constexpr std::string_view kDataInPackage =
    "интернет посчитан в пакете, а пакет интернета уже израсходован";

} // namespace audit_text
} // namespace tariff
