#pragma once

#include <string>
#include <string_view>

namespace tariff {

// The names under which the window keeps its values: one section named after
// the window's class, one key per field, the field's name and "_Value".
inline constexpr std::string_view kSettingsSection = "TForm1";
inline constexpr std::string_view kValueKeySuffix = "_Value";

// In each section of a tariff file: the decimal separator its values are
// written with, so the file reads the same under any locale.
inline constexpr std::string_view kDecimalSeparatorKey = "DecimalSeparator";

inline std::string valueKey(std::string_view fieldName) {
    return std::string(fieldName) + std::string(kValueKeySuffix);
}

} // namespace tariff
