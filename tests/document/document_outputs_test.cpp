// What the comparison window writes never takes the place of a file of its
// session: no export over a settings file, the call log, the comparison's
// file or one its tariffs came from; no save over the call log. And the
// usage of a log read only in part says where its reading stopped.
#include "core/calc/error.h"
#include "core/document/comparison_document.h"
#include "core/usage/call_zone.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tariff {
namespace {

namespace fs = std::filesystem;

const char* const kTariffs = "[A]\nAb_Value=1\n";

CallLog oneCall() {
    CallLog log;
    log.calls.push_back(Call{1788242400, 60, CallDirection::Outgoing});
    return log;
}

// The message an export's refusal gives, "" when the export may go on.
std::string exportRefusal(const ComparisonDocument& doc, const std::string& path) {
    try {
        doc.refuseExportTo(path);
        return {};
    } catch (const Error& error) {
        return error.message();
    }
}

TEST(ComparisonDocumentOutputs, AnExportNeverReplacesAFileOfTheSession) {
    test::TempFolder folder;
    for (const char* name : {"tariff.INI", "cmp.ini", "added.ini"})
        test::writeBytes(folder.file(name), kTariffs);
    test::writeBytes(folder.file("calls.csv"), "Date,Duration,Type\n");
    fs::create_directory(folder.path() / "sub");
    fs::create_symlink("cmp.ini", folder.path() / "cmp.png");
    fs::create_symlink("tariff.INI", folder.path() / "settings.svg");
    fs::create_hard_link(folder.path() / "added.ini", folder.path() / "added.pdf");
    ComparisonDocument doc({folder.file("tariff.INI"), folder.file("tariff-compare.INI")}, '.');
    doc.open(folder.file("cmp.ini"));
    doc.addFromFile(folder.file("added.ini"));
    doc.setCallLog(folder.file("calls.csv"), oneCall(), namedCallZone("UTC"));
    const struct {
        const char* path;
        std::string refusal;
    } cases[] = {
        {"calls.csv", "Экспорт не записан: «calls.csv» — журнал звонков. Выберите другое имя."},
        {"sub/../calls.csv",
         "Экспорт не записан: «calls.csv» — журнал звонков. Выберите другое имя."},
        {"cmp.png", "Экспорт не записан: «cmp.png» — файл сравнения. Выберите другое имя."},
        {"added.pdf", "Экспорт не записан: «added.pdf» — файл тарифов. Выберите другое имя."},
        {"settings.svg",
         "Экспорт не записан: «settings.svg» — файл настроек. Выберите другое имя."},
        {"tariff-compare.INI",
         "Экспорт не записан: «tariff-compare.INI» — файл настроек. Выберите другое имя."},
        {"chart.png", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportRefusal(doc, folder.file(c.path)), c.refusal) << c.path;

    // The comparison is saved over its own file and those it came from as
    // ever, never over the log.
    EXPECT_NO_THROW(doc.saveTo(folder.file("added.ini")));
    try {
        doc.saveTo(folder.file("calls.csv"));
        ADD_FAILURE() << "saved over the log";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(),
                  "Сравнение не сохранено: «calls.csv» — журнал звонков. Выберите другое имя.");
    }
    EXPECT_EQ(test::readBytes(folder.file("calls.csv")), "Date,Duration,Type\n");

    doc.closeCallLog();
    EXPECT_EQ(exportRefusal(doc, folder.file("calls.csv")), "");
}

TEST(ComparisonDocumentOutputs, TheUsageOfALogReadInPartSaysWhereItStopped) {
    ComparisonDocument doc({}, '.');
    CallLog log = oneCall();
    log.stoppedAt = 12;
    doc.setCallLog("/logs/calls.xml", log, namedCallZone("UTC"));
    ASSERT_NE(doc.usage(), nullptr);
    EXPECT_EQ(doc.usage()->stoppedAt, 12u);
    doc.setCallLog("/logs/calls.xml", oneCall(), namedCallZone("UTC"));
    EXPECT_EQ(doc.usage()->stoppedAt, std::nullopt);
}

} // namespace
} // namespace tariff
