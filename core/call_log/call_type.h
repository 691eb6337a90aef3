#pragma once

#include "core/call_log/call.h"

#include <optional>
#include <string_view>

namespace tariff {

// What an entry's type says: an answered call in a direction, or the kind
// it is skipped as.
struct CallType {
    bool answered = false;
    CallDirection direction = CallDirection::Incoming; // when answered
    SkipKind skip = SkipKind::Other;                   // when not
};

// Android's type codes (1 incoming, 2 outgoing, 3 missed, 4 voicemail,
// 5 rejected, 6 blocked; 7, answered elsewhere, and any other code: Other)
// or a word in English or Russian ("incoming", "out", "Входящий", "исх.",
// "пропущенный"); a word that names no call (an SMS row of a bill) is
// Other. Nothing for an empty text.
std::optional<CallType> callType(std::string_view text);

} // namespace tariff
