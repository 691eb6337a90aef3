#include "core/document/comparison_document.h"

#include "core/calc/error.h"
#include "core/document/recent_files.h"
#include "core/tariff_file/tariff_file.h"
#include "core/usage/call_zone.h"
#include "tests/document/one_day_log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tariff {
namespace {

constexpr std::size_t kNone = ComparisonDocument::kNone;

const char* const kThreeTariffs = "[A]\nAb_Value=1\n[B]\nAb_Value=2\n[C]\nAb_Value=3\n";
const char* const kSaveAsOnlyNotice =
    "Кроме тарифов, в файле есть и другие данные; чтобы их не потерять, "
    "сравнение можно сохранить только под другим именем.";

std::vector<std::string> namesOf(const std::vector<NamedTariff>& tariffs) {
    std::vector<std::string> names;
    for (const NamedTariff& tariff : tariffs)
        names.push_back(tariff.name);
    return names;
}

// A document over a temporary folder holding the calculator's settings file
// and the comparison's own, as the window makes it.
class ComparisonDocumentTest : public ::testing::Test {
protected:
    ComparisonDocumentTest() {
        test::writeBytes(calculatorFile(), "[TForm1]\nAb_Value=5\n");
        test::writeBytes(ownFile(), "[RecentFiles]\nfiles=\n");
    }

    std::string folderPath() const { return m_folder.path().string(); }
    std::string file(const char* name) const { return m_folder.file(name); }
    std::string calculatorFile() const { return file("tariff.INI"); }
    std::string ownFile() const { return file("tariff-compare.INI"); }
    ComparisonDocument document() const {
        return ComparisonDocument({calculatorFile(), ownFile()}, ',');
    }
    // A document that opened a file of A, B and C.
    ComparisonDocument opened() const {
        test::writeBytes(file("abc.ini"), kThreeTariffs);
        ComparisonDocument doc = document();
        doc.open(file("abc.ini"));
        return doc;
    }

private:
    test::TempFolder m_folder;
};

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

TEST_F(ComparisonDocumentTest, ANewComparisonHasNoFile) {
    ComparisonDocument doc = document();
    EXPECT_TRUE(doc.tariffs().empty());
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.path(), "");
    EXPECT_EQ(doc.displayName(), "новое сравнение");
    EXPECT_EQ(doc.folder(), "");
    EXPECT_TRUE(doc.needsNewFile());
    EXPECT_EQ(doc.addTariff(), 0u);
    EXPECT_EQ(namesOf(doc.tariffs()), std::vector<std::string>{"Тариф 1"});
    EXPECT_TRUE(doc.modified());
}

TEST_F(ComparisonDocumentTest, OpenedModifiedAndSavedIsUnmodified) {
    std::filesystem::create_directory(file("sub"));
    ComparisonDocument doc = opened();
    EXPECT_EQ(doc.path(), file("abc.ini"));
    EXPECT_EQ(doc.displayName(), "abc.ini");
    EXPECT_FALSE(doc.needsNewFile());

    doc.rename(0, "Первый");
    doc.remove(2);
    EXPECT_TRUE(doc.modified());
    doc.saveTo(file("sub/../abc.ini"));
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.path(), file("abc.ini"));

    ComparisonDocument reopened = document();
    EXPECT_EQ(reopened.open(file("abc.ini")), std::vector<std::string>{});
    EXPECT_EQ(namesOf(reopened.tariffs()), (std::vector<std::string>{"Первый", "B"}));
    EXPECT_EQ(reopened.tariffs()[1].params.monthlyFee, 2);
}

TEST_F(ComparisonDocumentTest, SavingAsAnotherFileMakesItTheComparisons) {
    ComparisonDocument doc = opened();
    doc.addTariff();
    doc.saveTo(file("other.ini"));
    EXPECT_EQ(doc.path(), file("other.ini"));
    EXPECT_EQ(doc.displayName(), "other.ini");
    EXPECT_EQ(doc.folder(), folderPath());
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(test::readBytes(file("abc.ini")), kThreeTariffs);
}

TEST_F(ComparisonDocumentTest, SettingsFilesAreNeverSavedOver) {
    std::filesystem::create_directory(file("sub"));
    std::filesystem::create_symlink(calculatorFile(), file("link.ini"));
    const struct {
        const char* name;
        std::string path;
        const char* shownName;
    } cases[] = {
        {"the calculator's file", calculatorFile(), "tariff.INI"},
        {"the comparison's own settings", ownFile(), "tariff-compare.INI"},
        {"through ..", file("sub/../tariff.INI"), "tariff.INI"},
        {"through a link", file("link.ini"), "link.ini"},
    };
    for (const auto& c : cases) {
        ComparisonDocument doc = opened();
        doc.addTariff();
        try {
            doc.saveTo(c.path);
            ADD_FAILURE() << c.name << ": saved";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), std::string("Сравнение не сохранено: «") + c.shownName +
                                           "» — файл настроек. Выберите другое имя.")
                << c.name;
        }
        EXPECT_TRUE(doc.modified()) << c.name;
        EXPECT_EQ(doc.path(), file("abc.ini")) << c.name;
    }
    EXPECT_EQ(test::readBytes(calculatorFile()), "[TForm1]\nAb_Value=5\n");
    EXPECT_EQ(test::readBytes(ownFile()), "[RecentFiles]\nfiles=\n");
}

TEST_F(ComparisonDocumentTest, AFileWithMoreThanTariffsIsSavedOnlyUnderANewName) {
    const struct {
        const char* name;
        std::string path;
        const char* bytes;
        std::vector<std::string> notices;
    } cases[] = {
        {"other sections", file("notes.ini"), "[A]\nAb_Value=1\n[Notes]\n", {kSaveAsOnlyNotice}},
        {"the calculator's file", calculatorFile(), "[TForm1]\nAb_Value=5\n", {kSaveAsOnlyNotice}},
        {"the calculator's file holding tariffs only",
         calculatorFile(),
         "[A]\nAb_Value=1\n",
         {kSaveAsOnlyNotice}},
    };
    for (const auto& c : cases) {
        test::writeBytes(c.path, c.bytes);
        ComparisonDocument doc = document();
        EXPECT_EQ(doc.open(c.path), c.notices) << c.name;
        EXPECT_TRUE(doc.saveAsOnly()) << c.name;
        EXPECT_TRUE(doc.needsNewFile()) << c.name;
        EXPECT_FALSE(doc.modified()) << c.name;
        EXPECT_THROW(doc.saveTo(c.path), Error) << c.name;
        EXPECT_EQ(test::readBytes(c.path), c.bytes) << c.name;

        doc.saveTo(file("new.ini"));
        EXPECT_FALSE(doc.saveAsOnly()) << c.name;
        EXPECT_FALSE(doc.needsNewFile()) << c.name;
        EXPECT_EQ(doc.path(), file("new.ini")) << c.name;
        std::filesystem::remove(file("new.ini"));
    }
}

TEST_F(ComparisonDocumentTest, SavingOverItsOwnFileWithMoreThanTariffsIsRefusedSo) {
    test::writeBytes(file("notes.ini"), "[A]\nAb_Value=1\n[Notes]\n");
    std::filesystem::create_hard_link(file("notes.ini"), file("twin.ini"));
    ComparisonDocument doc = document();
    doc.open(file("notes.ini"));
    try {
        doc.saveTo(file("twin.ini"));
        ADD_FAILURE() << "saved";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Сравнение не сохранено: кроме тарифов, в «twin.ini» есть и "
                                   "другие данные, они были бы потеряны. Выберите другое имя.");
    }
}

TEST_F(ComparisonDocumentTest, TheProposedNameIsTheFirstFree) {
    test::writeBytes(file("notes.v1.ini"), "[A]\nAb_Value=1\n[Notes]\n");
    ComparisonDocument doc = document();
    doc.open(file("notes.v1.ini"));
    const std::string documents = file("Документы");
    EXPECT_EQ(doc.proposedName(documents), file("notes.v1 (сравнение).ini"));
    test::writeBytes(file("notes.v1 (сравнение).ini"), "");
    EXPECT_EQ(doc.proposedName(documents), file("notes.v1 (сравнение 2).ini"));
}

// A settings file lives in a hidden folder: its comparison is proposed among
// the user's documents.
TEST_F(ComparisonDocumentTest, ASettingsFilesProposedNameIsAmongTheDocuments) {
    std::filesystem::create_directory(file("Документы"));
    ComparisonDocument doc = document();
    doc.open(calculatorFile());
    ASSERT_TRUE(doc.saveAsOnly());
    const std::string documents = file("Документы");
    EXPECT_EQ(doc.proposedName(documents), documents + "/tariff (сравнение).ini");
    test::writeBytes(documents + "/tariff (сравнение).ini", "");
    EXPECT_EQ(doc.proposedName(documents), documents + "/tariff (сравнение 2).ini");
}

TEST_F(ComparisonDocumentTest, AFileThatCannotBeOpenedLeavesTheComparison) {
    test::writeBytes(file("empty.ini"), "[Notes]\nx=1\n");
    std::filesystem::create_directory(file("folder.ini"));
    const struct {
        const char* name;
        std::string path;
        std::string message;
    } cases[] = {
        {"no tariffs", file("empty.ini"), "В файле нет ни одного тарифа: " + file("empty.ini")},
        {"missing", file("missing.ini"), "File not found: " + file("missing.ini")},
    };
    for (const auto& c : cases) {
        ComparisonDocument doc = opened();
        doc.duplicate(0);
        for (bool open : {true, false}) {
            try {
                if (open)
                    doc.open(c.path);
                else
                    doc.addFromFile(c.path);
                ADD_FAILURE() << c.name << ": read";
            } catch (const Error& error) {
                EXPECT_EQ(error.message(), c.message) << c.name;
            }
            EXPECT_EQ(namesOf(doc.tariffs()), (std::vector<std::string>{"A", "A (2)", "B", "C"}))
                << c.name;
            EXPECT_TRUE(doc.modified()) << c.name;
            EXPECT_EQ(doc.path(), file("abc.ini")) << c.name;
        }
    }
}

TEST_F(ComparisonDocumentTest, AddedTariffsGetUniqueNamesAndLeaveTheFile) {
    test::writeBytes(file("more.ini"), "[b]\nAb_Value=7\n[D]\nAb_Value=8\n");
    ComparisonDocument doc = opened();
    EXPECT_EQ(doc.addFromFile(file("more.ini")), std::vector<std::string>{});
    EXPECT_EQ(namesOf(doc.tariffs()), (std::vector<std::string>{"A", "B", "C", "b (2)", "D"}));
    EXPECT_EQ(doc.tariffs()[3].params.monthlyFee, 7);
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(doc.path(), file("abc.ini"));
    EXPECT_EQ(doc.addTariffs({}), kNone);
    EXPECT_EQ(doc.addTariffs({{"A (2)", {}}, {"A (2)", {}}}), 6u);
    EXPECT_EQ(namesOf(doc.tariffs()),
              (std::vector<std::string>{"A", "B", "C", "b (2)", "D", "A (2)", "A (2) (2)"}));
}

TEST_F(ComparisonDocumentTest, ANewComparisonForgetsTheFile) {
    ComparisonDocument doc = opened();
    doc.addTariff();
    doc.keepIn(file("copy.ini"));
    doc.clear();
    EXPECT_TRUE(doc.tariffs().empty());
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.path(), "");
    EXPECT_EQ(doc.recoveryCopy(), "");
}

TEST_F(ComparisonDocumentTest, ARecoveryCopyKeepsTheComparisonAndItsFile) {
    test::writeBytes(file("notes.ini"), "[A]\nAb_Value=1\n[Notes]\n");
    ComparisonDocument doc = document();
    doc.open(file("notes.ini"));
    doc.duplicate(0);
    doc.keepIn(file("copy.ini"));
    EXPECT_EQ(doc.recoveryCopy(), file("copy.ini"));

    ComparisonDocument restored = document();
    restored.restore(restored.read(file("copy.ini")).tariffs, file("copy.ini"), doc.path(),
                     doc.saveAsOnly());
    EXPECT_EQ(namesOf(restored.tariffs()), (std::vector<std::string>{"A", "A (2)"}));
    EXPECT_TRUE(restored.modified());
    EXPECT_EQ(restored.path(), file("notes.ini"));
    EXPECT_TRUE(restored.saveAsOnly());
    EXPECT_EQ(restored.recoveryCopy(), file("copy.ini"));

    // Saved, the copy is the caller's to remove; opening another file makes
    // it no comparison's.
    restored.saveTo(file("saved.ini"));
    EXPECT_EQ(restored.recoveryCopy(), file("copy.ini"));
    restored.open(file("saved.ini"));
    EXPECT_EQ(restored.recoveryCopy(), "");
}

TEST(RecentFiles, NewestFirstEachOnceUpToEight) {
    using Files = std::vector<std::string>;
    const struct {
        const char* name;
        Files stored;
        const char* added;
        Files result;
    } cases[] = {
        {"the first", {}, "/a", {"/a"}},
        {"a new one", {"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
        {"one already there", {"/a", "/b", "/c"}, "/b", {"/b", "/a", "/c"}},
        {"the newest again", {"/a", "/b"}, "/a", {"/a", "/b"}},
        {"the ninth",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"},
         "/9",
         {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {"one beyond the eighth, stored by hand",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
         "/10",
         {"/10", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withRecentFile(c.stored, c.added), c.result) << c.name;
    EXPECT_EQ(shownRecentFiles({"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"}),
              (Files{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}));
    EXPECT_EQ(shownRecentFiles({"/1"}), Files{"/1"});
}

TEST(RecentFiles, AGoneFileIsTakenOutAndTheOthersKeepTheirOrder) {
    using Files = std::vector<std::string>;
    const struct {
        const char* name;
        Files stored;
        const char* removed;
        Files result;
    } cases[] = {
        {"the only one", {"/a"}, "/a", {}},
        {"in the middle", {"/a", "/b", "/c"}, "/b", {"/a", "/c"}},
        {"not there", {"/a", "/b"}, "/c", {"/a", "/b"}},
        {"a name that only starts the same", {"/a/b", "/a"}, "/a", {"/a/b"}},
        {"past the eighth, stored by hand, stays out",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"},
         "/1",
         {"/2", "/3", "/4", "/5", "/6", "/7", "/8"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutRecentFile(c.stored, c.removed), c.result) << c.name;
}

} // namespace
} // namespace tariff

namespace tariff {
namespace {

using test::oneDayLog;
using test::perMinute;

TEST(ComparisonDocumentCalls, ALogPricesEveryTariffAndGivesItsShares) {
    test::TempFolder folder;
    ComparisonDocument doc({}, '.');
    doc.addTariffs({perMinute("A"), perMinute("B")});
    doc.saveTo(folder.file("ab.ini"));
    ASSERT_FALSE(doc.modified());
    EXPECT_EQ(doc.usage(), nullptr);

    doc.setCallLog("/logs/calls.xml", oneDayLog(), namedCallZone("UTC"));
    EXPECT_FALSE(doc.modified()) << "a log is not part of the comparison's file";
    EXPECT_EQ(doc.callLogPath(), "/logs/calls.xml");
    ASSERT_NE(doc.usage(), nullptr);
    const UsageReport& usage = *doc.usage();
    EXPECT_EQ(usage.zone, "UTC");
    EXPECT_EQ(usage.period.days(), 1);
    EXPECT_EQ(usage.skipped[SkipKind::Missed], 1u);
    ASSERT_EQ(usage.tariffs.size(), 2u);
    EXPECT_NEAR(static_cast<double>(usage.tariffs[0].replayDollars.value()), 30.436875, 1e-9);

    // The charted tariffs carry the log's shares; the typed ones stay.
    ASSERT_TRUE(doc.sharesFromLog());
    const std::vector<NamedTariff> charted = doc.chartedTariffs();
    EXPECT_EQ(charted[0].params.incomingShare, 67); // 120 of 180 s
    EXPECT_EQ(charted[0].params.incoming.nightShare, 100);
    EXPECT_EQ(charted[0].params.outgoing.nightShare, 0);
    EXPECT_EQ(doc.tariffs()[0].params.incomingShare, 10);
    doc.setSharesFromLog(false);
    EXPECT_EQ(doc.chartedTariffs()[0].params.incomingShare, 10);
    doc.setSharesFromLog(true);

    // A change of a tariff prices it again: a night window that leaves
    // 23:00 out, and a dearer minute.
    CallTerms early;
    early.nightStartMinute = 0;
    early.nightEndMinute = 6 * 60;
    ASSERT_TRUE(doc.setTerms(1, early));
    EXPECT_FALSE(doc.setTerms(1, early));
    TariffParameters dearer = doc.tariffs()[1].params;
    dearer.outgoing.dayPrice = 2;
    ASSERT_TRUE(doc.setValues(1, dearer));
    EXPECT_EQ(doc.chartedTariffs()[1].params.incoming.nightShare, 0);
    EXPECT_NEAR(static_cast<double>(doc.usage()->tariffs[1].replayDollars.value()), 60.87375, 1e-9);

    doc.closeCallLog();
    EXPECT_EQ(doc.usage(), nullptr);
    EXPECT_FALSE(doc.sharesFromLog());
    EXPECT_EQ(doc.callLogPath(), "");
    EXPECT_EQ(doc.chartedTariffs()[0].params.incomingShare, 10);
}

} // namespace
} // namespace tariff

namespace tariff {
namespace {

// Calls over several days and hours, of several lengths, both directions.
CallLog severalDaysLog() {
    constexpr std::int64_t day = 1788220800; // 2026-09-01T00:00:00Z
    CallLog log;
    for (int i = 0; i < 60; ++i)
        log.calls.push_back({day + i * 7919 % (20 * 86400),
                             static_cast<std::uint32_t>(1 + i * 37 % 400),
                             i % 3 == 0 ? CallDirection::Outgoing : CallDirection::Incoming});
    return log;
}

void expectSamePrices(const PricedTariff& a, const PricedTariff& b, const std::string& step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.shares.incoming, b.shares.incoming);
    EXPECT_EQ(a.shares.incomingNight, b.shares.incomingNight);
    EXPECT_EQ(a.shares.outgoingNight, b.shares.outgoingNight);
    EXPECT_EQ(a.shares.incomingGrace, b.shares.incomingGrace);
    EXPECT_EQ(a.shares.outgoingGrace, b.shares.outgoingGrace);
    EXPECT_EQ(a.modelDollars, b.modelDollars);
    EXPECT_EQ(a.replayDollars, b.replayDollars);
    EXPECT_EQ(a.modelRubles, b.modelRubles);
    EXPECT_EQ(a.replayRubles, b.replayRubles);
}

// After every command the document's usage, which prices only the tariffs a
// command changed, is the usage worked out anew for its tariffs, and its
// charted tariffs one by one are the whole list's.
TEST(ComparisonDocumentCalls, EachCommandKeepsThePricesOfAUsageWorkedOutAnew) {
    const CallLog log = severalDaysLog();
    const CallZone& zone = namedCallZone("Europe/Moscow");
    ComparisonDocument doc({}, '.');
    doc.addTariffs({perMinute("A"), perMinute("B"), perMinute("C")});
    doc.setCallLog("/logs/calls.xml", log, zone);
    const UsageReport summaryBefore = *doc.usage();

    TariffParameters dearer = perMinute("x").params;
    dearer.outgoing.dayPrice = 3;
    dearer.outgoing.billingUnitSeconds = 30;
    TariffParameters failing = dearer;
    failing.incoming.billingUnitSeconds = 0;
    CallTerms terms;
    terms.nightStartMinute = 20 * 60;
    terms.nightEndMinute = 7 * 60;
    terms.incomingGraceSeconds = 5;
    const struct {
        const char* name;
        std::function<void()> command;
    } steps[] = {
        {"values", [&] { doc.setValues(1, dearer); }},
        {"terms", [&] { doc.setTerms(0, terms); }},
        {"failing", [&] { doc.setValues(2, failing); }},
        {"duplicate", [&] { doc.duplicate(0); }},
        {"move", [&] { doc.move(0, 1); }},
        {"rename", [&] { doc.rename(3, "Z"); }},
        {"remove", [&] { doc.remove(1); }},
        {"add", [&] { doc.addTariff(); }},
        {"add several",
         [&] {
             doc.addTariffs({perMinute("D"), perMinute("E")});
         }},
        {"mended", [&] { doc.setValues(1, dearer); }},
        {"shares off", [&] { doc.setSharesFromLog(false); }},
        {"shares on", [&] { doc.setSharesFromLog(true); }},
        {"cleared",
         [&] {
             doc.clear();
             doc.addTariffs({perMinute("F")});
         }},
    };
    for (const auto& step : steps) {
        step.command();
        const UsageReport fresh =
            usageReport(log.calls, log.skipped, zone, std::nullopt, std::nullopt, doc.tariffs());
        const UsageReport& kept = *doc.usage();
        ASSERT_EQ(kept.tariffs.size(), fresh.tariffs.size()) << step.name;
        for (std::size_t i = 0; i < fresh.tariffs.size(); ++i)
            expectSamePrices(kept.tariffs[i], fresh.tariffs[i],
                             std::string(step.name) + " " + std::to_string(i));
        for (std::size_t h = 0; h < 24; ++h)
            EXPECT_EQ(kept.summary.byHour[h].seconds, fresh.summary.byHour[h].seconds) << step.name;
        EXPECT_EQ(kept.summary.calls, fresh.summary.calls) << step.name;
        EXPECT_EQ(kept.months, fresh.months) << step.name;
        EXPECT_EQ(kept.summary.talk.seconds, summaryBefore.summary.talk.seconds) << step.name;
        const std::vector<NamedTariff> charted = doc.chartedTariffs();
        for (std::size_t i = 0; i < charted.size(); ++i) {
            const NamedTariff one = doc.chartedTariff(i);
            EXPECT_EQ(one.name, charted[i].name) << step.name;
            for (const TariffTerm& field : inputTerms())
                EXPECT_EQ(field.valueIn(one.params), field.valueIn(charted[i].params))
                    << step.name << " " << i;
        }
    }
}

} // namespace
} // namespace tariff
