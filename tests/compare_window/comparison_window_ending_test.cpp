// The real comparison window ended the way log-off, shut-down and a closed
// terminal end it: a signal. Unsaved changes are kept in a recovery copy
// instead of a question nobody answers, and the program exits with status 0.

#include "core/tariff_file/tariff_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_program.h"

#include <QTest>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace tariff {

using test::readBytes;
using test::TempFolder;
using test::WindowProgram;
using test::writeBytes;

namespace {

const std::string kCheapAtFirst =
    "[A]\nCurs_Value=30\nInPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0,2\n";
const std::string kCheapLater =
    "[B]\nCurs_Value=30\nAb_Value=10\nInPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0,1\n";

} // namespace

class ComparisonEndingTest : public QObject {
    Q_OBJECT

private slots:
    void signalKeepsUnsavedChangesAndEnds_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("modified");
        QTest::newRow("TERM, modified") << int{SIGTERM} << true;
        QTest::newRow("HUP, modified") << int{SIGHUP} << true;
        QTest::newRow("TERM, nothing to keep") << int{SIGTERM} << false;
    }

    // Two files on the command line: the first opened, the second's tariff
    // added, which is an unsaved change.
    void signalKeepsUnsavedChangesAndEnds() {
        QFETCH(int, signalNumber);
        QFETCH(bool, modified);
        const TempFolder folder;
        const std::string first = folder.file("a.ini");
        const std::string second = folder.file("b.ini");
        writeBytes(first, kCheapAtFirst);
        writeBytes(second, kCheapLater);
        QStringList files{QString::fromStdString(first)};
        if (modified)
            files << QString::fromStdString(second);
        WindowProgram program(QStringLiteral(TARIFF_COMPARE_PROGRAM), files, folder.path());

        // Shown means the files are read.
        QVERIFY2(program.startShown(), qPrintable(program.error()));
        QVERIFY2(program.endWith(signalNumber), qPrintable(program.error()));

        const std::filesystem::path copy =
            WindowProgram::dataFolder(folder.path()) / "tariff/tariff-compare-recovery.ini";
        QCOMPARE(std::filesystem::exists(copy), modified);
        if (modified) {
            std::vector<std::string> names;
            for (const NamedTariff& tariff : readTariffFile(copy.string(), ',').tariffs)
                names.push_back(tariff.name);
            QCOMPARE(names, (std::vector<std::string>{"A", "B"}));
            // Where the copy belongs is kept with the window's settings.
            const std::string settings =
                readBytes(WindowProgram::configFolder(folder.path()) / "tariff-compare.INI");
            QVERIFY2(settings.find(first) != std::string::npos, settings.c_str());
        }
        QCOMPARE(readBytes(first), kCheapAtFirst);
    }
};

} // namespace tariff

QTEST_GUILESS_MAIN(tariff::ComparisonEndingTest)
#include "comparison_window_ending_test.moc"
