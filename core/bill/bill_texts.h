#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tariff {

// What the bill readers say, in Russian. None of them holds a number or a
// name from the bill; the caller adds the file's name.
namespace bill_text {

inline constexpr std::string_view kNoStart = "не прочитаны дата и время";
inline constexpr std::string_view kImpossibleStart = "невозможная дата";
inline constexpr std::string_view kNoQuantity = "не прочитана длительность или объём";
inline constexpr std::string_view kNoUnit = "не указана единица объёма";
inline constexpr std::string_view kWrongUnit =
    "единица длительности или объёма не подходит к услуге";
inline constexpr std::string_view kNoCharge = "не прочитана стоимость";
inline constexpr std::string_view kShortRow = "в строке меньше столбцов, чем в заголовке";
inline constexpr std::string_view kNoHeader =
    "не найдена строка заголовка детализации со столбцами даты, услуги и стоимости";
inline constexpr std::string_view kEmpty = "файл пуст";
inline constexpr std::string_view kNotBill = "это не детализация счёта";
inline constexpr std::string_view kXls =
    "это таблица Excel старого формата (XLS); сохраните её в Excel как XLSX или CSV";
inline constexpr std::string_view kBrokenXlsx = "файл XLSX повреждён, дальше он не прочитан";
inline constexpr std::string_view kNoSheet = "в файле XLSX нет листа с таблицей";
inline constexpr std::string_view kTooManyTexts =
    "в файле XLSX больше 64 МБ разных текстов, такой файл не читается";
inline constexpr std::string_view kBrokenPdf =
    "файл PDF повреждён или защищён паролем, он не прочитан";
inline constexpr std::string_view kScan =
    "это скан детализации без текстового слоя: программа читает только PDF с текстом; "
    "возьмите у оператора детализацию в PDF с текстом, XLSX или CSV";

// "строка 12: …", "страница 2, строка 12: …".
inline std::string at(std::uint32_t page, std::uint64_t line, std::string_view text) {
    std::string where = page == 0 ? std::string() : "страница " + std::to_string(page) + ", ";
    return where + "строка " + std::to_string(line) + ": " + std::string(text);
}

} // namespace bill_text
} // namespace tariff
