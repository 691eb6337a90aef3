#include "core/document/comparison_document.h"

#include "core/document/tariff_looks.h"
#include "tests/document/comparison_document_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::ComparisonDocumentTest;
using test::kNone;
using test::namesOf;

enum class Command { add, duplicate, remove, up, down, moveBy, rename, values };

struct Step {
    Command command;
    std::size_t index = 0;
    const char* text = "";
};

std::size_t run(ComparisonDocument& doc, const Step& step) {
    switch (step.command) {
    case Command::add:
        return doc.addTariff();
    case Command::duplicate:
        return doc.duplicate(step.index);
    case Command::remove:
        return doc.remove(step.index);
    case Command::up:
        return doc.move(step.index, -1);
    case Command::down:
        return doc.move(step.index, 1);
    case Command::moveBy:
        return doc.move(step.index, std::stoi(step.text));
    case Command::rename:
        doc.rename(step.index, step.text);
        return step.index;
    case Command::values: {
        TariffParameters params = step.index < doc.tariffs().size()
                                      ? doc.tariffs()[step.index].params
                                      : TariffParameters{};
        params.monthlyFee = std::stold(step.text);
        doc.setValues(step.index, params);
        return step.index;
    }
    }
    return kNone;
}

TEST_F(ComparisonDocumentTest, CommandsOnAnOpenedComparison) {
    using enum Command;
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> names;
        std::size_t shown; // what the last command returned
        bool modified;
    } cases[] = {
        {"opened as it is", {}, {"A", "B", "C"}, kNone, false},
        {"add", {{add}}, {"A", "B", "C", "Тариф 4"}, 3, true},
        {"add twice", {{add}, {add}}, {"A", "B", "C", "Тариф 4", "Тариф 5"}, 4, true},
        {"add after a rename to the next default name",
         {{rename, 2, "Тариф 4"}, {add}},
         {"A", "B", "Тариф 4", "Тариф 4 (2)"},
         3,
         true},
        {"duplicate A", {{duplicate, 0}}, {"A", "A (2)", "B", "C"}, 1, true},
        {"duplicate A twice",
         {{duplicate, 0}, {duplicate, 0}},
         {"A", "A (3)", "A (2)", "B", "C"},
         1,
         true},
        {"duplicate the copy",
         {{duplicate, 0}, {duplicate, 1}},
         {"A", "A (2)", "A (2) (2)", "B", "C"},
         2,
         true},
        {"duplicate the last", {{duplicate, 2}}, {"A", "B", "C", "C (2)"}, 3, true},
        {"rename to an existing name", {{rename, 1, "A"}}, {"A", "A (2)", "C"}, 1, true},
        {"rename to an existing name in other letters' case",
         {{rename, 1, "a"}},
         {"A", "a (2)", "C"},
         1,
         true},
        {"rename to its own name", {{rename, 0, "A"}}, {"A", "B", "C"}, 0, false},
        {"rename to its own name in other case", {{rename, 0, "a"}}, {"a", "B", "C"}, 0, true},
        {"rename mended", {{rename, 0, "  X]\n1 "}}, {"X 1", "B", "C"}, 0, true},
        {"rename to nothing", {{rename, 0, ""}}, {"Тариф", "B", "C"}, 0, true},
        {"rename to the calculator's section",
         {{rename, 0, "TForm1"}},
         {"Тариф", "B", "C"},
         0,
         true},
        {"remove the first", {{remove, 0}}, {"B", "C"}, 0, true},
        {"remove the last", {{remove, 2}}, {"A", "B"}, 1, true},
        {"remove all", {{remove, 0}, {remove, 0}, {remove, 0}}, {}, kNone, true},
        {"remove beyond the end", {{remove, 3}}, {"A", "B", "C"}, kNone, false},
        {"the first up", {{up, 0}}, {"A", "B", "C"}, 0, false},
        {"the last down", {{down, 2}}, {"A", "B", "C"}, 2, false},
        {"the first down", {{down, 0}}, {"B", "A", "C"}, 1, true},
        {"the last up", {{up, 2}}, {"A", "C", "B"}, 1, true},
        {"down and back up", {{down, 0}, {up, 1}}, {"A", "B", "C"}, 0, true},
        {"move beyond the end", {{up, 3}}, {"A", "B", "C"}, kNone, false},
        {"the first to the end", {{moveBy, 0, "2"}}, {"B", "C", "A"}, 2, true},
        {"the last to the start", {{moveBy, 2, "-2"}}, {"C", "A", "B"}, 0, true},
        {"the second past the end", {{moveBy, 1, "2"}}, {"A", "B", "C"}, 1, false},
        {"the second past the start", {{moveBy, 1, "-2"}}, {"A", "B", "C"}, 1, false},
        {"by no place", {{moveBy, 1, "0"}}, {"A", "B", "C"}, 1, false},
        {"values as they are", {{values, 1, "2"}}, {"A", "B", "C"}, 1, false},
        {"values changed", {{values, 1, "2.5"}}, {"A", "B", "C"}, 1, true},
    };
    for (const auto& c : cases) {
        ComparisonDocument doc = opened();
        std::size_t shown = kNone;
        for (const Step& step : c.steps)
            shown = run(doc, step);
        EXPECT_EQ(namesOf(doc.tariffs()), c.names) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(doc.modified(), c.modified) << c.name;
    }
}

TEST_F(ComparisonDocumentTest, ANewTariffStartsFromTheCalculatorsOrTheStarterValues) {
    ComparisonDocument doc = document();
    EXPECT_EQ(doc.addTariff(), 0u);
    EXPECT_EQ(doc.tariffs()[0].params.outgoing.billingUnitSeconds, 60);
    EXPECT_EQ(doc.tariffs()[0].params.monthlyFee, 450);

    NamedTariff calculator("TForm1", {}, {});
    calculator.params.monthlyFee = 7;
    // Zero billing units: the calculator's tariff cannot be priced.
    EXPECT_EQ(doc.addTariff(calculator), 1u);
    EXPECT_EQ(doc.tariffs()[1].params.monthlyFee, 450);
    doc.remove(1);

    calculator.params.incoming.billingUnitSeconds = 1;
    calculator.params.outgoing.billingUnitSeconds = 1;
    calculator.terms.incomingGraceSeconds = 3;
    EXPECT_EQ(doc.addTariff(calculator), 1u);
    EXPECT_EQ(namesOf(doc.tariffs()), (std::vector<std::string>{"Тариф 1", "Тариф 2"}));
    EXPECT_EQ(doc.tariffs()[1].params.monthlyFee, 7);
    EXPECT_EQ(doc.tariffs()[1].terms, calculator.terms);
}

TEST_F(ComparisonDocumentTest, EarlierTariffsComeBackAsTheyWere) {
    ComparisonDocument doc = opened();
    const std::vector<NamedTariff> before = doc.tariffs();
    doc.remove(1);
    doc.rename(0, "Z");
    doc.setTariffs(before);
    EXPECT_EQ(namesOf(doc.tariffs()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(doc.tariffs()[1].params.monthlyFee, 2);
    EXPECT_TRUE(doc.modified());
    doc.setModified(false);
    EXPECT_FALSE(doc.modified());
}

std::vector<std::size_t> looksOf(const std::vector<NamedTariff>& tariffs) {
    std::vector<std::size_t> looks;
    for (const NamedTariff& tariff : tariffs)
        looks.push_back(tariff.look.value_or(kNone));
    return looks;
}

// A, B and C of a file without looks have those of their places; whatever
// comes and goes around a tariff, it keeps its own (TariffLooks has the
// rules, table by table).
TEST_F(ComparisonDocumentTest, EachTariffKeepsItsLookForItsLifeInTheComparison) {
    using enum Command;
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::size_t> looks;
    } cases[] = {
        {"opened", {}, {0, 1, 2}},
        {"the first removed", {{remove, 0}}, {1, 2}},
        {"moved", {{down, 0}, {up, 2}}, {1, 2, 0}},
        {"a duplicate", {{duplicate, 0}}, {0, 3, 1, 2}},
        {"removed, then added: a look not given yet", {{remove, 1}, {add}}, {0, 2, 3}},
        {"renamed and its values changed", {{rename, 1, "Б"}, {values, 1, "7"}}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        ComparisonDocument doc = opened();
        for (const Step& step : c.steps)
            run(doc, step);
        EXPECT_EQ(looksOf(doc.tariffs()), c.looks) << c.name;
    }
    // Tariffs added from a file get new looks, whatever theirs were.
    test::writeBytes(file("looks.ini"), "[D]\nAb_Value=4\nColour=1\n");
    ComparisonDocument doc = opened();
    doc.addFromFile(file("looks.ini"));
    EXPECT_EQ(looksOf(doc.tariffs()), (std::vector<std::size_t>{0, 1, 2, 3}));
    // Back from an undo with their looks; a newcomer gets one not given yet.
    const std::vector<NamedTariff> before = doc.tariffs();
    doc.remove(3);
    doc.setTariffs(before);
    doc.addTariff();
    EXPECT_EQ(looksOf(doc.tariffs()), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

// A comparison whose looks are those of the places is saved without them,
// so a file that has none stays without; once a look is not its place's,
// every tariff's is written, and the file opens with them.
TEST_F(ComparisonDocumentTest, LooksAreSavedWhenThePlacesWouldNotGiveThem) {
    ComparisonDocument doc = opened();
    doc.remove(2);
    doc.saveTo(file("two.ini"));
    EXPECT_EQ(test::readBytes(file("two.ini")).find("Colour"), std::string::npos);

    doc.remove(0);
    doc.saveTo(file("one.ini"));
    EXPECT_NE(test::readBytes(file("one.ini")).find("\nColour=2\n"), std::string::npos);
    ComparisonDocument reopened = document();
    reopened.open(file("one.ini"));
    EXPECT_EQ(looksOf(reopened.tariffs()), std::vector<std::size_t>{1});
    EXPECT_FALSE(reopened.saveAsOnly());

    // The recovery copy keeps them however they stand.
    ComparisonDocument kept = opened();
    kept.keepIn(file("copy.ini"));
    EXPECT_NE(test::readBytes(file("copy.ini")).find("\nColour=3\n"), std::string::npos);
}

TEST_F(ComparisonDocumentTest, RenameGivesTheNameTaken) {
    ComparisonDocument doc = opened();
    EXPECT_EQ(doc.rename(1, "C"), "C (2)");
    EXPECT_EQ(doc.rename(1, "B"), "B");
    EXPECT_EQ(doc.rename(3, "D"), "");
}

} // namespace
} // namespace tariff
