#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tariff::fuzz {

// A broken property ends the run the way a crash does, so that libFuzzer
// keeps the input and the replay test fails on it.
inline void require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (holds)
        return;
    const std::string message =
        "broken: " + std::string(property) + "\n  " + std::string(detail) + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::abort();
}

} // namespace tariff::fuzz
