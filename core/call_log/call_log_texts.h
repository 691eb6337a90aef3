#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tariff {

// What the importers say about a log, in Russian. None of them ever holds
// a number or a name from the log; the caller adds the file's name.
namespace call_log_text {

inline constexpr std::string_view kNoStart = "не прочитано время начала звонка";
inline constexpr std::string_view kImpossibleStart = "невозможная дата начала звонка";
inline constexpr std::string_view kNoDuration = "не прочитана длительность звонка";
inline constexpr std::string_view kNoType = "не прочитан тип звонка";
inline constexpr std::string_view kTooLong = "запись длиннее 1 МБ, она не прочитана";
inline constexpr std::string_view kShortRow = "в строке меньше столбцов, чем в заголовке";
inline constexpr std::string_view kUnclosedQuote = "кавычка, открывшая поле, не закрыта";
inline constexpr std::string_view kLongLine = "строка длиннее мегабайта";
inline constexpr std::string_view kUnknownDateOrder =
    "по датам не понять, день или месяц записан первым: укажите --date-order dmy или mdy";
inline constexpr std::string_view kBrokenXml = "файл XML повреждён, дальше он не прочитан";
inline constexpr std::string_view kBrokenJson = "файл JSON повреждён, дальше он не прочитан";
inline constexpr std::string_view kEmpty = "файл пуст";
inline constexpr std::string_view kNotCallLog = "это не журнал звонков";
// Files that are plainly something else.
inline constexpr std::string_view kPdf = "это документ PDF, а не журнал звонков";
inline constexpr std::string_view kXlsx =
    "это таблица Excel (XLSX), а не журнал звонков; сохраните её в Excel как CSV";
inline constexpr std::string_view kZip =
    "это архив ZIP, а не журнал звонков; распакуйте его и откройте журнал из архива";
inline constexpr std::string_view kGzip =
    "это архив gzip, а не журнал звонков; распакуйте его и откройте журнал из архива";
inline constexpr std::string_view kHtml = "это страница HTML, а не журнал звонков";
// A CSV whose header names a charge and a service: its SMS and data rows
// are no calls.
inline constexpr std::string_view kBill =
    "это детализация счёта оператора, а не журнал звонков: звонки, SMS и интернет из "
    "детализации пока не учитываются; дайте журнал звонков телефона";
inline constexpr std::string_view kSmsBackup = "это резервная копия SMS, а не журнал звонков";
inline constexpr std::string_view kNoCalls = "в журнале нет ни одного звонка";
inline constexpr std::string_view kNoAnsweredCall =
    "в журнале нет ни одного состоявшегося звонка с разговором";
inline constexpr std::string_view kNoHeader =
    "не найдена строка заголовка со столбцами даты, длительности и направления звонка";
inline constexpr std::string_view kNoStartColumn = "нет столбца с датой и временем звонка";
inline constexpr std::string_view kNoDurationColumn = "нет столбца с длительностью звонка";
inline constexpr std::string_view kNoDirectionColumn = "нет столбца с направлением звонка";

// An XML log that declares a code page the C library does not know (its
// name is the file's, not said).
inline constexpr std::string_view kUnknownEncoding =
    "файл записан в кодировке, которую программа не читает (она названа в его первой строке, "
    "encoding=\"…\"); сохраните его в UTF-8";

// "строка 12: …"
inline std::string atLine(std::uint64_t line, std::string_view text) {
    return "строка " + std::to_string(line) + ": " + std::string(text);
}

} // namespace call_log_text
} // namespace tariff
