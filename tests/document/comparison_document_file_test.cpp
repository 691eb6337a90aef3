// The comparison document's file: opened, saved, saved as, proposed, never
// over a settings file, and kept in a recovery copy.
#include "core/document/comparison_document.h"

#include "core/calc/error.h"
#include "tests/document/comparison_document_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::ComparisonDocumentTest;
using test::kNone;
using test::kThreeTariffs;
using test::namesOf;

const char* const kSaveAsOnlyNotice =
    "Кроме тарифов, в файле есть и другие данные; чтобы их не потерять, "
    "сравнение можно сохранить только под другим именем.";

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

} // namespace
} // namespace tariff
