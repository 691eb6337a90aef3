#include "core/document/tariff_looks.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tariff {
namespace {

using Looks = std::vector<std::optional<std::size_t>>;

std::vector<NamedTariff> withLooks(const Looks& looks) {
    std::vector<NamedTariff> tariffs(looks.size());
    for (std::size_t i = 0; i < looks.size(); ++i)
        tariffs[i].look = looks[i];
    return tariffs;
}

Looks looksOf(const std::vector<NamedTariff>& tariffs) {
    Looks looks;
    for (const NamedTariff& tariff : tariffs)
        looks.push_back(tariff.look);
    return looks;
}

// count looks from first on, then the rest of a list.
Looks counting(std::size_t first, std::size_t count, Looks then = {}) {
    Looks looks;
    for (std::size_t i = 0; i < count; ++i)
        looks.push_back((first + i) % kLookCount);
    looks.insert(looks.end(), then.begin(), then.end());
    return looks;
}

TEST(TariffLooks, AnOpenedFileKeepsItsLooksAndTheOthersTakeTheFreeOnes) {
    const std::optional<std::size_t> none;
    const struct {
        const char* name;
        Looks file;
        Looks opened;
    } cases[] = {
        {"no looks: the places'", {none, none, none}, {0, 1, 2}},
        {"past the last look: from the first again", Looks(102), counting(0, 100, {0, 1})},
        {"a file's looks kept, the others the lowest free", {5, none, 0, none}, {5, 1, 0, 2}},
        {"a look given twice: the second tariff takes another", {3, 3, none}, {3, 0, 1}},
        {"every look held: the one held least", counting(0, 100, {none, none}),
         counting(0, 100, {0, 1})},
        {"past the looks there are", {kLookCount, none}, {0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<NamedTariff> tariffs = withLooks(c.file);
        TariffLooks looks;
        looks.adopt(tariffs);
        EXPECT_EQ(looksOf(tariffs), c.opened) << c.name;
    }
}

// What a comparison's life gives the newcomers: a look never given yet, and
// once all have been, the one held least.
TEST(TariffLooks, ARemovedTariffsLookComesBackOnlyWhenAllHaveBeenGiven) {
    const struct {
        const char* name;
        std::size_t opened;               // tariffs of a file without looks
        std::vector<std::size_t> removed; // places, one after another
        std::size_t added;
        Looks looks;
    } cases[] = {
        {"added to three", 3, {}, 2, {0, 1, 2, 3, 4}},
        {"the second removed: not its look", 4, {1}, 1, {0, 2, 3, 4}},
        {"all removed: still new looks", 2, {0, 0}, 2, {2, 3}},
        {"look 7 of a hundred removed: it comes back",
         100,
         {7},
         2,
         counting(0, 7, counting(8, 92, {7, 0}))},
        {"the second of three removed, 98 added: the last takes it again",
         3,
         {1},
         98,
         counting(0, 1, counting(2, 98, {1}))},
    };
    for (const auto& c : cases) {
        std::vector<NamedTariff> tariffs(c.opened);
        TariffLooks looks;
        looks.adopt(tariffs);
        for (std::size_t place : c.removed)
            tariffs.erase(tariffs.begin() + static_cast<std::ptrdiff_t>(place));
        std::vector<NamedTariff> added(c.added);
        added.front().look = 0; // what a newcomer brings counts for nothing
        looks.give(tariffs, added);
        tariffs.insert(tariffs.end(), added.begin(), added.end());
        EXPECT_EQ(looksOf(tariffs), c.looks) << c.name;
    }
}

TEST(TariffLooks, LooksBackFromAnUndoCountAsGiven) {
    std::vector<NamedTariff> tariffs(2);
    TariffLooks looks;
    looks.adopt(tariffs); // 0, 1
    looks.note(withLooks({0, 1, 2, 3}));
    std::vector<NamedTariff> added(1);
    looks.give(tariffs, added);
    EXPECT_EQ(added[0].look, 4u);
    looks.clear();
    looks.give(tariffs, added);
    EXPECT_EQ(added[0].look, 0u) << "a new comparison has given none";
}

TEST(TariffLooks, ByPlaceWhenAFileWithoutLooksWouldGiveTheSame) {
    EXPECT_TRUE(TariffLooks::byPlace({}));
    EXPECT_TRUE(TariffLooks::byPlace(withLooks({0, 1, 2})));
    EXPECT_TRUE(TariffLooks::byPlace(withLooks(counting(0, 100, {0, 1}))));
    EXPECT_FALSE(TariffLooks::byPlace(withLooks({0, 2})));
    EXPECT_FALSE(TariffLooks::byPlace(withLooks({1, 0})));
    EXPECT_FALSE(TariffLooks::byPlace(withLooks({0, std::nullopt})));
}

} // namespace
} // namespace tariff
