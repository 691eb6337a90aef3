#pragma once

#include <string>

namespace tariff::test {

// A tariff file's section: all talk outgoing at a flat price per minute.
inline std::string flatSection(const std::string& name, const std::string& fee,
                               const std::string& perMinute, const std::string& rate = "30") {
    return "[" + name + "]\nAb_Value=" + fee + "\nCurs_Value=" + rate +
           "\nInPoint_Value=60\nOutPoint_Value=60\n" + "OutDay_Value=" + perMinute + "\n";
}

// 10 + 0.09 m and 21 + 0.05 m: equal at 275 minutes. "Broken" has no
// billing unit.
inline const std::string kTwoAndABrokenIni =
    flatSection("A", "10", "0.09") + flatSection("B", "21", "0.05") + "[Broken]\nAb_Value=1\n";

// `count` tariffs that all differ, for outputs of any size: the comparison
// of n tariffs holds n (n - 1) / 2 break-even times.
inline std::string manyTariffsIni(int count) {
    std::string ini;
    for (int i = 0; i < count; ++i)
        ini += flatSection("T" + std::to_string(i), std::to_string(i % 97),
                           "0." + std::to_string(1000 + (i * 37) % 1000).substr(1));
    return ini;
}

} // namespace tariff::test
