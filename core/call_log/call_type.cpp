#include "core/call_log/call_type.h"

#include "core/call_log/folded_text.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace tariff {

namespace {

CallType answered(CallDirection direction) {
    return {true, direction, SkipKind::Other};
}

CallType skipped(SkipKind kind) {
    return {false, CallDirection::Incoming, kind};
}

struct TypeWord {
    std::string_view start; // a word beginning so names the type
    CallType type;
};

// Beginnings of the words logs and bills use, folded ("исх." and
// "исходящий вызов" both start with "исх").
const std::array<TypeWord, 18> kTypeWords = {{
    {"incoming", answered(CallDirection::Incoming)},
    {"вход", answered(CallDirection::Incoming)},
    {"вх", answered(CallDirection::Incoming)},
    {"outgoing", answered(CallDirection::Outgoing)},
    {"исх", answered(CallDirection::Outgoing)},
    {"missed", skipped(SkipKind::Missed)},
    {"пропущ", skipped(SkipKind::Missed)},
    {"непринят", skipped(SkipKind::Missed)},
    {"voicemail", skipped(SkipKind::Voicemail)},
    {"голосов", skipped(SkipKind::Voicemail)},
    {"rejected", skipped(SkipKind::Rejected)},
    {"declined", skipped(SkipKind::Rejected)},
    {"отклон", skipped(SkipKind::Rejected)},
    {"сброш", skipped(SkipKind::Rejected)},
    {"blocked", skipped(SkipKind::Blocked)},
    {"заблок", skipped(SkipKind::Blocked)},
    {"блок", skipped(SkipKind::Blocked)},
    {"answered elsewhere", skipped(SkipKind::Other)},
}};

// Beginnings of the words that say an entry is no call, folded.
constexpr std::array<std::string_view, 12> kNoCallWords = {
    "sms", "short message", "text message", "mms",  "multimedia message", "message",
    "смс", "сообщение",     "data",         "gprs", "интернет",           "internet"};

// Beginnings of what an export's Service says of the operator's calls.
constexpr std::array<std::string_view, 4> kOperatorServices = {"phone", "телефон", "cellular",
                                                               "сотов"};

bool startsWithAny(std::string_view word, std::span<const std::string_view> starts) {
    return std::any_of(starts.begin(), starts.end(),
                       [&](std::string_view start) { return word.starts_with(start); });
}

std::optional<CallType> codeType(std::string_view text) {
    if (text.size() != 1)
        return skipped(SkipKind::Other);
    switch (text[0]) {
    case '1':
        return answered(CallDirection::Incoming);
    case '2':
        return answered(CallDirection::Outgoing);
    case '3':
        return skipped(SkipKind::Missed);
    case '4':
        return skipped(SkipKind::Voicemail);
    case '5':
        return skipped(SkipKind::Rejected);
    case '6':
        return skipped(SkipKind::Blocked);
    default:
        return skipped(SkipKind::Other);
    }
}

} // namespace

std::optional<CallType> callType(std::string_view text) {
    const std::string word = foldedText(text);
    if (word.empty())
        return std::nullopt;
    if (word.find_first_not_of("0123456789") == std::string::npos) {
        const std::size_t digits = word.find_first_not_of('0');
        return codeType(digits == std::string::npos ? "0" : std::string_view(word).substr(digits));
    }
    if (word == "in")
        return answered(CallDirection::Incoming);
    if (word == "out")
        return answered(CallDirection::Outgoing);
    for (const TypeWord& known : kTypeWords)
        if (word.starts_with(known.start))
            return known.type;
    return skipped(SkipKind::Other);
}

bool readsAsDirection(std::string_view text) {
    const auto type = callType(text);
    return type && (type->answered || type->skip != SkipKind::Other);
}

bool namesNoCall(std::string_view kind) {
    return startsWithAny(foldedText(kind), kNoCallWords);
}

bool isOperatorService(std::string_view service) {
    const std::string word = foldedText(service);
    return word.empty() || startsWithAny(word, kOperatorServices);
}

} // namespace tariff
