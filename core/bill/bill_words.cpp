#include "core/bill/bill_words.h"

#include "core/call_log/folded_text.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tariff {

namespace {

using What = ServiceWords::What;

struct Stem {
    std::string_view start; // a word beginning so, folded
    What what;
};

// The first word of a service that begins with one of these says what it
// is: «Пакет SMS» and «Опция «Интернет»» are fees, «Исходящий вызов
// абоненту» a call.
constexpr auto kStems = std::to_array<Stem>({
    {"абон", What::Fee},         {"плата", What::Fee},     {"ежемесячн", What::Fee},
    {"ежедневн", What::Fee},     {"опци", What::Fee},      {"пакет", What::Fee},
    {"подписк", What::Fee},      {"fee", What::Fee},       {"option", What::Fee},
    {"subscription", What::Fee}, {"package", What::Fee},   {"mms", What::Mms},
    {"ммс", What::Mms},          {"sms", What::Sms},       {"смс", What::Sms},
    {"сообщен", What::Sms},      {"message", What::Sms},   {"gprs", What::Data},
    {"интернет", What::Data},    {"internet", What::Data}, {"data", What::Data},
    {"трафик", What::Data},      {"данных", What::Data},   {"вызов", What::Call},
    {"звонок", What::Call},      {"телеф", What::Call},    {"голос", What::Call},
    {"разговор", What::Call},    {"voice", What::Call},    {"call", What::Call},
});

bool isWordByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The words of a folded text: letters and digits; everything else parts
// them («исх.вызов», «sms_o», «sms-пакет»).
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && !isWordByte(text[at]))
            ++at;
        const std::size_t from = at;
        while (at < text.size() && isWordByte(text[at]))
            ++at;
        if (at > from)
            words.push_back(text.substr(from, at - from));
    }
    return words;
}

BillDirection wordDirection(std::string_view word) {
    if (word.starts_with("исх") || word.starts_with("outgo") || word == "out" || word == "o" ||
        word == "mo")
        return BillDirection::Outgoing;
    if (word.starts_with("вх") || word.starts_with("входящ") || word.starts_with("incom") ||
        word == "in" || word == "i" || word == "mt")
        return BillDirection::Incoming;
    return BillDirection::Unknown;
}

BillDirection directionOf(const std::vector<std::string_view>& words) {
    for (const std::string_view word : words)
        if (const BillDirection d = wordDirection(word); d != BillDirection::Unknown)
            return d;
    return BillDirection::Unknown;
}

} // namespace

std::optional<ServiceWords> serviceWords(std::string_view service) {
    const std::string folded = foldedText(service);
    const std::vector<std::string_view> words = wordsOf(folded);
    for (const std::string_view word : words)
        for (const Stem& stem : kStems)
            if (word.starts_with(stem.start))
                return ServiceWords{stem.what, directionOf(words)};
    // «Исх.» or «Вх.» alone: a call in that direction.
    if (const BillDirection d = directionOf(words); d != BillDirection::Unknown)
        return ServiceWords{What::Call, d};
    return std::nullopt;
}

bool isSubscriptionFee(std::string_view service) {
    const std::string folded = foldedText(service);
    const std::vector<std::string_view> words = wordsOf(folded);
    if (words.empty())
        return false;
    if (words.front().starts_with("абон") || words.front().starts_with("subscription"))
        return true;
    // «Ежемесячная плата», but not «Ежемесячная плата за опцию».
    return words.size() == 2 &&
           (words[0].starts_with("ежемесячн") || words[0].starts_with("ежедневн") ||
            words[0] == "monthly" || words[0] == "daily") &&
           (words[1] == "плата" || words[1] == "fee");
}

BillDirection directionWords(std::string_view text) {
    const std::string folded = foldedText(text);
    return directionOf(wordsOf(folded));
}

BillDirection takeDirectionMark(std::string_view& number) {
    while (!number.empty() && (number.front() == ' ' || number.front() == '\t'))
        number.remove_prefix(1);
    if (number.starts_with("<--")) {
        number.remove_prefix(3);
        return BillDirection::Incoming;
    }
    if (number.starts_with("-->")) {
        number.remove_prefix(3);
        return BillDirection::Outgoing;
    }
    return BillDirection::Unknown;
}

BillKind billKind(const std::optional<ServiceWords>& words, BillDirection column,
                  BillDirection mark) {
    if (!words)
        return BillKind::Other;
    BillDirection direction = words->direction;
    if (direction == BillDirection::Unknown)
        direction = column != BillDirection::Unknown ? column : mark;
    const bool out = direction == BillDirection::Outgoing;
    switch (words->what) {
    case What::Fee:
        return BillKind::Fee;
    case What::Mms:
        return BillKind::Mms;
    case What::Data:
        return BillKind::Data;
    case What::Sms:
        if (direction == BillDirection::Unknown)
            return BillKind::Other;
        return out ? BillKind::OutgoingSms : BillKind::IncomingSms;
    case What::Call:
        if (direction == BillDirection::Unknown)
            return BillKind::Other;
        return out ? BillKind::OutgoingCall : BillKind::IncomingCall;
    }
    return BillKind::Other;
}

} // namespace tariff
