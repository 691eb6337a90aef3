#include "core/call_log/csv_heading_texts.h"

#include <cstddef>
#include <string_view>

namespace tariff {

namespace {

// A heading is shown up to this many bytes, and this many headings.
constexpr std::size_t kLongestShownHeading = 60;
constexpr std::size_t kMostShownHeadings = 40;

// The text cut after at most `bytes` bytes, at a character's start.
std::string cut(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes)
        return std::string(text);
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return std::string(text.substr(0, bytes)) + "…";
}

std::string quotedList(const std::vector<std::string>& names) {
    std::string text;
    std::size_t shown = 0;
    for (const std::string& name : names) {
        if (name.empty())
            continue;
        if (shown == kMostShownHeadings)
            return text + ", …";
        text += (shown++ == 0 ? "«" : ", «") + cut(name, kLongestShownHeading) + "»";
    }
    return text;
}

} // namespace

std::vector<std::string> chosenNames(const CsvColumnChoice& choice) {
    std::vector<std::string> names;
    for (const std::string& given : choice.given)
        if (!given.empty())
            names.push_back(given);
    return names;
}

std::string missingHeadingsText(const std::vector<std::string>& missing,
                                const std::vector<std::string>& headings) {
    const bool one = missing.size() == 1;
    return std::string(one ? "нет столбца " : "нет столбцов ") + quotedList(missing) +
           (one ? ", названного" : ", названных") +
           " в --columns; столбцы в строке заголовка: " + quotedList(headings);
}

std::string noChosenHeadingText(const std::vector<std::string>& chosen) {
    return "не найдена строка заголовка со столбцами, названными в --columns: " +
           quotedList(chosen);
}

} // namespace tariff
