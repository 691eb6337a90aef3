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

// Whether a text reads as a call's direction or outcome (an answered call's
// direction, missed, voicemail, rejected, blocked) rather than as anything
// else ("Voice call").
bool readsAsDirection(std::string_view text);

// Whether what a column of kinds says ("Short message", "SMS", "MMS",
// "Data") makes an entry no call at all; anything else may be a call.
bool namesNoCall(std::string_view kind);

// Whether an iPhone export's Service says the operator carried the call
// ("Phone", or nothing said) rather than an app ("WhatsApp Audio",
// "FaceTime Video", "Teams Video").
bool isOperatorService(std::string_view service);

} // namespace tariff
