#include "core/bill/bill_values.h"
#include "core/bill/bill_words.h"

#include "tests/bill/bill_printing.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

// Each kind word a bill writes, with the direction a column or the
// number's mark adds, and the kind the row is.
TEST(BillWords, EachServiceWordTellsTheKind) {
    const struct {
        const char* service;
        const char* directionColumn;
        const char* number;
        BillKind kind;
    } cases[] = {
        {"Исх. вызов", "", "", BillKind::OutgoingCall},
        {"Исходящий вызов на номера абонентов МТС", "", "", BillKind::OutgoingCall},
        {"Вх. вызов", "", "", BillKind::IncomingCall},
        {"Входящий звонок", "", "", BillKind::IncomingCall},
        {"Телеф.", "", "-->79161234567", BillKind::OutgoingCall},
        {"Телеф.", "", "<--79161234567", BillKind::IncomingCall},
        {"Телеф.", "", " <-- 8 (916) 123-45-67", BillKind::IncomingCall},
        {"Телеф.", "", "79161234567", BillKind::Other}, // no direction: never a call
        {"Телеф.", "Исходящий", "", BillKind::OutgoingCall},
        {"Телеф.", "вх.", "-->79161234567", BillKind::IncomingCall}, // the column first
        {"Voice call", "Outgoing", "", BillKind::OutgoingCall},
        {"call", "in", "", BillKind::IncomingCall},
        {"Outgoing call", "", "", BillKind::OutgoingCall},
        {"Incoming call", "", "", BillKind::IncomingCall},
        {"Исх.", "", "", BillKind::OutgoingCall},
        {"sms o", "", "", BillKind::OutgoingSms},
        {"sms i", "", "", BillKind::IncomingSms},
        {"SMS O", "", "<--79161234567", BillKind::OutgoingSms}, // the words first
        {"SMS", "", "-->79161234567", BillKind::OutgoingSms},
        {"SMS", "", "", BillKind::Other},
        {"Исходящее SMS", "", "", BillKind::OutgoingSms},
        {"Входящее СМС", "", "", BillKind::IncomingSms},
        {"Сообщение", "Incoming", "", BillKind::IncomingSms},
        {"mms", "", "-->79161234567", BillKind::Mms},
        {"MMS исх.", "", "", BillKind::Mms},
        {"GPRS", "", "", BillKind::Data},
        {"Интернет", "", "", BillKind::Data},
        {"мобильный интернет", "", "", BillKind::Data},
        {"Mobile data", "", "", BillKind::Data},
        {"Передача данных", "", "", BillKind::Data},
        {"Абонентская плата", "", "", BillKind::Fee},
        {"Абон. плата", "", "", BillKind::Fee},
        {"Ежедневная плата за тариф", "", "", BillKind::Fee},
        {"Опция «Безлимитный интернет»", "", "", BillKind::Fee},
        {"Пакет SMS", "", "", BillKind::Fee},
        {"Monthly fee", "", "", BillKind::Fee},
        {"Option", "", "", BillKind::Fee},
        {"Роуминг", "", "", BillKind::Other},
        {"", "", "", BillKind::Other},
        {"Прочее", "Исходящий", "", BillKind::Other},
    };
    for (const auto& c : cases) {
        std::string_view number = c.number;
        const BillDirection mark = takeDirectionMark(number);
        EXPECT_EQ(
            billKindKey(billKind(serviceWords(c.service), directionWords(c.directionColumn), mark)),
            billKindKey(c.kind))
            << c.service << " / " << c.directionColumn << " / " << c.number;
    }
}

TEST(BillWords, TheMarkIsTakenOffTheNumber) {
    std::string_view in = "<--79161234567";
    EXPECT_EQ(takeDirectionMark(in), BillDirection::Incoming);
    EXPECT_EQ(in, "79161234567");
    std::string_view out = " -->+7 916";
    EXPECT_EQ(takeDirectionMark(out), BillDirection::Outgoing);
    EXPECT_EQ(out, "+7 916");
    std::string_view none = "-79161234567";
    EXPECT_EQ(takeDirectionMark(none), BillDirection::Unknown);
    EXPECT_EQ(none, "-79161234567");
}

TEST(BillValues, ChargesAreExact) {
    const struct {
        const char* text;
        const char* charge;
    } cases[] = {
        {"4,00", "4.00"},
        {"4.00", "4.00"},
        {"4", "4.00"},
        {"0", "0.00"},
        {"-1,50", "-1.50"},
        {"−2,25", "-2.25"},
        {"1 234,56", "1234.56"},
        {"1\xC2\xA0"
         "234,56",
         "1234.56"},
        {"12 руб.", "12.00"},
        {"3,5 р.", "3.50"},
        {"$3.10", "3.10"},
        {"0,1694", "0.1694"},
        {"1,50000", "1.50"},
        {" \"7,00\" ", "7.00"},
        {"0,12345", "none"},
        {"4,0,0", "none"},
        {"abc", "none"},
        {",5", "none"},
        {"4,", "none"},
        {"5 евро", "none"},
        {"1234567890123456", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::chargeText(billCharge(c.text)), c.charge) << c.text;
}

TEST(BillValues, QuantitiesByTheirUnitOrTheHeading) {
    HeadingUnits mts; // «(мин.:сек./Kb/шт.)»
    mts.seconds = true;
    mts.kilobytes = true;
    mts.pieces = true;
    HeadingUnits megabytes;
    megabytes.megabytes = true;
    HeadingUnits minutes;
    minutes.minutes = true;
    const HeadingUnits none;
    const struct {
        const char* text;
        const char* unitCell;
        BillKind kind;
        HeadingUnits heading;
        const char* quantity; // or the error
    } cases[] = {
        {"1:05", "", BillKind::OutgoingCall, mts, "65 s"},
        {"0:01:05", "", BillKind::IncomingCall, mts, "65 s"},
        {"2:00:01", "", BillKind::OutgoingCall, none, "7201 s"},
        {"65", "", BillKind::OutgoingCall, mts, "65 s"},
        {"65", "", BillKind::OutgoingCall, none, "65 s"},
        {"2", "", BillKind::OutgoingCall, minutes, "120 s"},
        {"36 сек", "", BillKind::OutgoingCall, none, "36 s"},
        {"2 мин", "", BillKind::OutgoingCall, none, "120 s"},
        {"65", "сек.", BillKind::OutgoingCall, none, "65 s"},
        {"2048", "", BillKind::Data, mts, "2048 KB"},
        {"0,35", "", BillKind::Data, mts, "0.350 KB"},
        {"350 Kb", "", BillKind::Data, none, "350 KB"},
        {"1,5 Мб", "", BillKind::Data, mts, "1536 KB"},
        {"1,5Mb", "", BillKind::Data, none, "1536 KB"},
        {"2", "", BillKind::Data, megabytes, "2048 KB"},
        {"1", "ГБ", BillKind::Data, none, "1048576 KB"},
        {"300", "Кбайт", BillKind::Data, none, "300 KB"},
        {"1", "", BillKind::OutgoingSms, mts, "1 pc"},
        {"2 шт.", "", BillKind::OutgoingSms, none, "2 pc"},
        {"", "", BillKind::IncomingSms, none, "1 pc"},
        {"", "", BillKind::Mms, mts, "1 pc"},
        {"", "", BillKind::Fee, mts, "-"},
        {"1", "", BillKind::Fee, none, "-"},
        {"1", "", BillKind::Other, mts, "1 pc"},
        {"300", "", BillKind::Data, none, "no unit"},
        {"300", "попугаев", BillKind::Data, none, "no unit"},
        {"", "", BillKind::OutgoingCall, mts, "unreadable"},
        {"", "", BillKind::Data, mts, "unreadable"},
        {"abc", "", BillKind::OutgoingCall, mts, "unreadable"},
        {"1:65", "", BillKind::OutgoingCall, mts, "unreadable"},
        {"10 Kb", "", BillKind::OutgoingCall, mts, "wrong unit"},
        {"1:05", "", BillKind::Data, mts, "wrong unit"},
        {"5 сек", "", BillKind::OutgoingSms, mts, "wrong unit"},
        // A number strayed into the column is no quantity.
        {"8388607", "", BillKind::OutgoingCall, mts, "8388607 s"},
        {"8388608", "", BillKind::OutgoingCall, mts, "unreadable"},
        {"79161234567", "", BillKind::IncomingCall, mts, "unreadable"},
        {"9161234567", "", BillKind::Data, mts, "unreadable"},
        {"1024", "ГБ", BillKind::Data, none, "1073741824 KB"},
        {"1000", "", BillKind::OutgoingSms, mts, "1000 pc"},
        {"1001", "", BillKind::OutgoingSms, mts, "unreadable"},
    };
    for (const auto& c : cases) {
        const QuantityRead read = billQuantity(c.text, c.unitCell, c.kind, c.heading);
        const std::string got = read.error == QuantityError::None
                                    ? test::quantityText(read.quantity)
                                : read.error == QuantityError::NoUnit    ? "no unit"
                                : read.error == QuantityError::WrongUnit ? "wrong unit"
                                                                         : "unreadable";
        EXPECT_EQ(got, c.quantity) << c.text << " / " << c.unitCell;
    }
}

TEST(BillValues, AStartedUnitCountsWhole) {
    EXPECT_EQ((BillQuantity{BillUnit::Kilobytes, 350}.whole()), 1u);
    EXPECT_EQ((BillQuantity{BillUnit::Kilobytes, 2048500}.whole()), 2049u);
    EXPECT_EQ((BillQuantity{BillUnit::Seconds, 65000}.whole()), 65u);
}

} // namespace
} // namespace tariff
