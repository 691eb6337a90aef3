// `-o` never replaces what the run reads or a settings file: every command
// refuses such a name, however it is spelled, before anything is read or
// written.
#include "tests/report_cli/run_report.h"
#include "tests/report_cli/tariff_ini.h"
#include "tests/support/folder_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tariff {
namespace {

namespace fs = std::filesystem;

using test::ReportRun;
using test::runReport;
using test::TempFolder;

constexpr const char* kLog = "<calls>\n<call date=\"1788242400000\" duration=\"38\" type=\"2\"/>\n"
                             "</calls>\n";

std::string refusal(const std::string& shown, const std::string& what) {
    return "-o: «" + shown + "» — " + what +
           ", его нельзя заменить выводом; укажите другой файл.\n";
}

TEST(OutputGuard, NoCommandWritesOverAnInputOrASettingsFile) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {"the call log", {"usage", "-o", "l.xml", "l.xml"}, refusal("l.xml", "журнал звонков")},
        {"the call log through a link",
         {"usage", "--format", "json", "-o", "link.xml", "l.xml", "t.ini"},
         refusal("link.xml", "журнал звонков")},
        {"the call log by its second name",
         {"usage", "-o", "sub/../hard.xml", "l.xml"},
         refusal("sub/../hard.xml", "журнал звонков")},
        {"an SMS backup of usage",
         {"usage", "-o", "s.xml", "l.xml", "s.xml", "t.ini"},
         refusal("s.xml", "файл резервной копии SMS")},
        {"a second call log of usage",
         {"usage", "-o", "m.xml", "l.xml", "m.xml", "t.ini"},
         refusal("m.xml", "журнал звонков")},
        {"a tariff file of usage",
         {"usage", "-o", "t.ini", "l.xml", "t.ini"},
         refusal("t.ini", "файл тарифов")},
        {"a tariff file of compare",
         {"compare", "-o", "t.ini", "u.ini", "t.ini"},
         refusal("t.ini", "файл тарифов")},
        {"the tariff file of one table",
         {"--format", "csv", "-o", "./t.ini", "t.ini"},
         refusal("./t.ini", "файл тарифов")},
        {"the calculator's settings, read as the table's tariff",
         {"-o", "config/tariff.INI"},
         refusal("config/tariff.INI", "файл настроек")},
        {"the calculator's settings by another spelling",
         {"compare", "-o", "config/../config/tariff.INI", "t.ini"},
         refusal("config/../config/tariff.INI", "файл настроек")},
        {"the window's settings, not made yet",
         {"usage", "-o", "config/tariff-compare.INI", "l.xml"},
         refusal("config/tariff-compare.INI", "файл настроек")},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        fs::create_directories(folder.path() / "config");
        fs::create_directories(folder.path() / "sub");
        test::writeBytes(folder.file("l.xml"), kLog);
        fs::create_symlink("l.xml", folder.path() / "link.xml");
        fs::create_hard_link(folder.path() / "l.xml", folder.path() / "hard.xml");
        test::writeBytes(folder.file("m.xml"), kLog);
        test::writeBytes(folder.file("s.xml"),
                         "<smses>\n<sms date=\"1788242400000\" type=\"1\"/>\n</smses>\n");
        test::writeBytes(folder.file("t.ini"), test::flatSection("Поминутный", "5", "0.1"));
        test::writeBytes(folder.file("u.ini"), test::flatSection("Другой", "3", "0.2"));
        test::writeBytes(folder.file("config/tariff.INI"),
                         "[TForm1]\nAb_Value=1\nOutDay_Value=0.1\n");
        const auto before = test::folderSnapshot(folder.path());
        const ReportRun run = runReport(folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(test::folderSnapshot(folder.path()), before) << c.name;
    }
}

// The same names given to a file of their own are written as ever.
TEST(OutputGuard, AnotherFileIsWritten) {
    TempFolder folder;
    fs::create_directories(folder.path() / "config");
    test::writeBytes(folder.file("l.xml"), kLog);
    test::writeBytes(folder.file("t.ini"), test::flatSection("Поминутный", "5", "0.1"));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"usage", "--zone", "UTC", "-o", "out.txt", "l.xml", "t.ini"},
          std::vector<std::string>{"compare", "-o", "out.txt", "t.ini"},
          std::vector<std::string>{"-o", "config/out.txt", "t.ini"}}) {
        const ReportRun run = runReport(folder, arguments);
        EXPECT_EQ(run.status, 0) << arguments[0] << ": " << run.err;
    }
    EXPECT_EQ(test::readBytes(folder.file("l.xml")), kLog);
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "out.txt"));
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "config/out.txt"));
}

} // namespace
} // namespace tariff
