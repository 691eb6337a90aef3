#include "core/call_log/call_type.h"

#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

struct TypeCase {
    std::string name;
    std::string text;
    std::string kind; // "in", "out", a skip kind's key, or "" for no type
};

std::string kindText(const std::optional<CallType>& type) {
    if (!type)
        return "";
    if (type->answered)
        return type->direction == CallDirection::Incoming ? "in" : "out";
    return std::string(skipKindKey(type->skip));
}

class CallTypeTest : public testing::TestWithParam<TypeCase> {};

TEST_P(CallTypeTest, NamesTheKind) {
    EXPECT_EQ(kindText(callType(GetParam().text)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    CodesAndWords, CallTypeTest,
    testing::Values(
        TypeCase{"Code1", "1", "in"}, TypeCase{"Code2", "2", "out"},
        TypeCase{"Code3", "3", "missed"}, TypeCase{"Code4", "4", "voicemail"},
        TypeCase{"Code5", "5", "rejected"}, TypeCase{"Code6", "6", "blocked"},
        TypeCase{"Code7AnsweredElsewhere", "7", "other"}, TypeCase{"Code9", "9", "other"},
        TypeCase{"Code0", "0", "other"}, TypeCase{"Code21", "21", "other"},
        TypeCase{"Padded", "02", "out"}, TypeCase{"Incoming", "Incoming", "in"},
        TypeCase{"In", "IN", "in"}, TypeCase{"Outgoing", "outgoing", "out"},
        TypeCase{"Out", "Out", "out"}, TypeCase{"Vhodyashchiy", "Входящий", "in"},
        TypeCase{"VhodyashchiyCaps", "ВХОДЯЩИЙ", "in"},
        TypeCase{"VhodyashchiyVyzov", "входящий вызов", "in"}, TypeCase{"Vh", "Вх.", "in"},
        TypeCase{"Iskhodyashchiy", "Исходящий", "out"}, TypeCase{"Iskh", "исх.", "out"},
        TypeCase{"Missed", "Missed", "missed"}, TypeCase{"Propushchenny", "Пропущенный", "missed"},
        TypeCase{"Otklonyonny", "Отклонённый", "rejected"},
        TypeCase{"Rejected", "rejected", "rejected"}, TypeCase{"Blocked", "blocked", "blocked"},
        TypeCase{"Voicemail", "Voicemail", "voicemail"}, TypeCase{"Sms", "SMS", "other"},
        TypeCase{"Internet", "Интернет", "other"}, TypeCase{"Empty", "", ""},
        TypeCase{"Blank", "  ", ""}),
    CaseName());

} // namespace
} // namespace tariff
