#include "core/usage/input_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

TEST(InputKind, EachFileIsToldByItsContent) {
    const struct {
        const char* head;
        InputKind kind;
    } cases[] = {
        {"<?xml version='1.0' ?>\n<smses count=\"3\">\n<sms", InputKind::SmsBackup},
        {"\xEF\xBB\xBF<!-- backup -->\n<smses>", InputKind::SmsBackup},
        {"<smses/>", InputKind::SmsBackup},
        {"<?xml version='1.0' ?>\n<calls count=\"3\">", InputKind::CallLog},
        {"<?xml version='1.0' ?>\n<smsesx>", InputKind::CallLog},
        {"<?xml version='1.0' ?>\n<sm", InputKind::CallLog},
        {"[{\"date\": 1788242400000}]", InputKind::CallLog},
        {"[\n  {\"date\": 1788242400000}", InputKind::CallLog},
        {"[]", InputKind::CallLog},
        {"{\"calls\": []}", InputKind::CallLog},
        {"Date,Time,Duration,Type\n", InputKind::CallLog},
        {"", InputKind::CallLog},
        {"[Минутный]\nAb_Value=3\n", InputKind::TariffFile},
        {"\xEF\xBB\xBF\r\n[Tariff]\r\n", InputKind::TariffFile},
        {"; my tariffs\n\n[Ночной]\n", InputKind::TariffFile},
        {"[\"name\"]", InputKind::TariffFile},
        // An operator's bill: its SMS and data rows are no calls.
        {"%PDF-1.4\n", InputKind::Bill},
        {"PK\x03\x04\x14\x00", InputKind::Bill},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", InputKind::Bill},
        {"Детализация;;\nДата;Время;Номер;Услуга;Длительность/Объем (мин.:сек./Kb/шт.);"
         "Стоимость руб. без НДС\n01.09.2026;09:00:00;<--79000000001;sms i;1;0\n",
         InputKind::Bill},
        {"Дата;Время;Номер;Длительность, мин:сек;Тип\n", InputKind::CallLog},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inputKindOf(c.head), c.kind) << c.head;
}

// UTF-16 of either byte order (what Windows tools write), told by its text;
// the head may end inside a unit.
TEST(InputKind, Utf16FilesAreToldByTheirText) {
    using namespace std::string_literals;
    const struct {
        std::string head;
        InputKind kind;
    } cases[] = {
        {"\xFF\xFE<\0s\0m\0s\0e\0s\0 \0c\0"s, InputKind::SmsBackup},
        {"\xFE\xFF\0<\0s\0m\0s\0e\0s\0>"s, InputKind::SmsBackup},
        {"\xFF\xFE<\0c\0a\0l\0l\0s\0>\0"s, InputKind::CallLog},
        {"\xFF\xFE[\0\x1C\x04\x38\x04]\0\n"s, InputKind::TariffFile}, // [Ми]
        {"\xFE\xFF\0[\0{"s, InputKind::CallLog},
        {"\xFF\xFE"s, InputKind::CallLog},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inputKindOf(c.head), c.kind) << testing::PrintToString(c.head);
}

// The logs come first: from the first tariff file on, every file is one
// and is not looked at.
TEST(InputKind, TheFirstTariffFileEndsTheLogs) {
    using enum InputKind;
    const std::vector<std::string> files = {"calls", "sms", "calls", "ini", "calls", "sms"};
    std::vector<std::string> looked;
    const auto kinds = usageInputKinds(files, [&looked](const std::string& file) {
        looked.push_back(file);
        return file == "sms" ? SmsBackup : file == "ini" ? TariffFile : CallLog;
    });
    EXPECT_EQ(kinds, (std::vector<InputKind>{CallLog, SmsBackup, CallLog, TariffFile, TariffFile,
                                             TariffFile}));
    EXPECT_EQ(looked, (std::vector<std::string>{"calls", "sms", "calls", "ini"}));
}

} // namespace
} // namespace tariff
