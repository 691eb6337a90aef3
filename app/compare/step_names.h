#pragma once

#include <QString>

#include <string_view>

namespace tariff {

// What each undo step is called where the window names it: «Отменить:
// изменение цены», «Повторить: удаление тарифа».
namespace stepName {
inline constexpr const char* kAddTariff = "добавление тарифа";
inline constexpr const char* kAddTariffs = "добавление тарифов";
inline constexpr const char* kDuplicateTariff = "дублирование тарифа";
inline constexpr const char* kRemoveTariff = "удаление тарифа";
inline constexpr const char* kRenameTariff = "переименование тарифа";
inline constexpr const char* kMoveTariff = "перемещение тарифа";
} // namespace stepName

// The step of an edit of one field of a tariff, by its term's name ("OutDay",
// "NightStart", "DailyFee"): «изменение цены», «изменение «Плата в день»».
QString fieldEditName(std::string_view field);

} // namespace tariff
