#include "core/tariff_file/tariff_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tariff {
namespace {

TEST(TariffNames, BaseIsWhatASectionNameCanHold) {
    const struct {
        const char* wanted;
        const char* base;
    } cases[] = {
        {"Старт", "Старт"},   {"  Старт\t", "Старт"},
        {"a]b", "ab"},        {"two\nlines\r\n", "two lines"},
        {"[x]", "[x"},        {"", "Тариф"},
        {" ] ", "Тариф"},     {"TForm1", "Тариф"}, // the calculator's own section
        {"tform1 ", "Тариф"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tariffNameBase(c.wanted), c.base) << c.wanted;
}

TEST(TariffNames, ATakenNameGetsTheFirstFreeNumber) {
    const std::set<std::string> taken = {"A", "A (2)", "b"};
    auto isTaken = [&](std::string_view name) { return taken.contains(std::string(name)); };
    EXPECT_EQ(uniqueTariffName("A", isTaken), "A (3)");
    EXPECT_EQ(uniqueTariffName("b", isTaken), "b (2)");
    EXPECT_EQ(uniqueTariffName("c", isTaken), "c");
    EXPECT_EQ(uniqueTariffName("", isTaken), "Тариф");
}

TEST(TariffNames, ASetGivesEachNameOnceWithoutRegardToCase) {
    TariffNames names;
    std::vector<std::string> given;
    for (const char* wanted : {"A", "a", "A (3)", "A", "a", "B", "", "Тариф"})
        given.push_back(names.insertUnique(wanted));
    EXPECT_EQ(given, (std::vector<std::string>{"A", "a (2)", "A (3)", "A (4)", "a (5)", "B",
                                               "Тариф", "Тариф (2)"}));
    EXPECT_TRUE(names.contains("a (4)"));
    EXPECT_FALSE(names.contains("A (6)"));
    EXPECT_FALSE(names.insert("b"));
    EXPECT_TRUE(names.insert("C"));
}

TEST(TariffNames, EveryNameIsFoundAfterTheSetHasGrown) {
    TariffNames names;
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(names.insert("Тариф T" + std::to_string(i))) << i;
    EXPECT_TRUE(names.insert("")); // no name is no free slot
    EXPECT_FALSE(names.insert(""));
    for (int i = 0; i < 5000; ++i) {
        EXPECT_TRUE(names.contains("Тариф t" + std::to_string(i))) << i;
        EXPECT_FALSE(names.contains("Тариф T" + std::to_string(i) + "x")) << i;
    }
    EXPECT_EQ(names.insertUnique("Тариф t7"), "Тариф t7 (2)");
}

} // namespace
} // namespace tariff
