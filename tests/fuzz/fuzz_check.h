#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tariff::fuzz {

// A broken property ends the run the way a crash does, so that libFuzzer
// keeps the input and the replay test fails on it.
inline void require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %.*s\n  %.*s\n", static_cast<int>(property.size()),
                 property.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

} // namespace tariff::fuzz
