#pragma once

#include <QString>

#include <string_view>

namespace tariff {

// A UTF-8 text of the layout and the parameter tables as a QString.
inline QString qtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace tariff
