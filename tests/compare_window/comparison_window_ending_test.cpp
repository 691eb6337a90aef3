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
// With points where the locale has commas: read with a notice.
const std::string kWithPoints =
    "[A]\nCurs_Value=30\nInPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0.2\n";

std::vector<std::string> tariffNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const NamedTariff& tariff : readTariffFile(file.string(), ',').tariffs)
        names.push_back(tariff.name);
    return names;
}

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
            QCOMPARE(tariffNames(copy), (std::vector<std::string>{"A", "B"}));
            // Where the copy belongs is kept with the window's settings.
            const std::string settings =
                readBytes(WindowProgram::configFolder(folder.path()) / "tariff-compare.INI");
            QVERIFY2(settings.find(first) != std::string::npos, settings.c_str());
        }
        QCOMPARE(readBytes(first), kCheapAtFirst);
    }

    void anOpenBoxDoesNotStopTheEnding_data() {
        QTest::addColumn<QByteArray>("firstBytes");
        QTest::addColumn<bool>("earlierCopy"); // an unsaved comparison of an earlier session
        QTest::addColumn<bool>("missingLog");  // --calls names a file that is not there
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("boxTitle"); // the box waited for; none: no box at all
        QTest::addColumn<QString>("copyName");
        const QByteArray comma = QByteArray::fromStdString(kCheapAtFirst);
        const QString title = QStringLiteral("Сравнение тарифов");
        const QString copy = QStringLiteral("tariff-compare-recovery.ini");
        QTest::newRow("a notice, in the window") << QByteArray::fromStdString(kWithPoints) << false
                                                 << false << QStringList() << QString() << copy;
        QTest::newRow("an error") << comma << false << true << QStringList() << title << copy;
        QTest::newRow("the save question")
            << comma << false << false << QStringList{"ctrl+n"} << title << copy;
        QTest::newRow("a file dialog") << comma << false << false << QStringList{"ctrl+i"}
                                       << QStringLiteral("Добавить тарифы из файла") << copy;
        QTest::newRow("a save dialog") << comma << false << false << QStringList{"ctrl+shift+s"}
                                       << QStringLiteral("Сохранить сравнение") << copy;
        QTest::newRow("the recovery question") << comma << true << false << QStringList() << title
                                               << QStringLiteral("tariff-compare-recovery-2.ini");
        // F10 opens «Файл», Left goes round to «Справка», J is the key of О.
        QTest::newRow("«О программе»")
            << comma << false << false << QStringList{"F10", "Left", "j"} << title << copy;
        // X is the key of Ч in «Вид».
        QTest::newRow("the zone dialog")
            << comma << false << false << QStringList{"F10", "Left", "Left", "x"} << title << copy;
    }

    // Whatever box is open when the session ends, the changes are kept in a
    // recovery copy and the program exits with status 0.
    void anOpenBoxDoesNotStopTheEnding() {
        QFETCH(QByteArray, firstBytes);
        QFETCH(bool, earlierCopy);
        QFETCH(bool, missingLog);
        QFETCH(QStringList, keys);
        QFETCH(QString, boxTitle);
        QFETCH(QString, copyName);
        const TempFolder folder;
        const std::string first = folder.file("a.ini");
        const std::string second = folder.file("b.ini");
        writeBytes(first, firstBytes.toStdString());
        writeBytes(second, kCheapLater);
        const std::filesystem::path copies = WindowProgram::dataFolder(folder.path()) / "tariff";
        if (earlierCopy) {
            std::filesystem::create_directories(copies);
            writeBytes(copies / "tariff-compare-recovery.ini", kCheapLater);
        }
        QStringList arguments{QString::fromStdString(first), QString::fromStdString(second)};
        if (missingLog)
            arguments << QStringLiteral("--calls")
                      << QString::fromStdString(folder.file("нет.xml"));
        WindowProgram program(QStringLiteral(TARIFF_COMPARE_PROGRAM), arguments, folder.path());

        QVERIFY2(program.startShown(), qPrintable(program.error()));
        if (!keys.isEmpty())
            QVERIFY2(program.press(keys), qPrintable(program.error()));
        if (!boxTitle.isEmpty())
            QVERIFY2(program.waitForSecondWindow(boxTitle), qPrintable(program.error()));
        QVERIFY2(program.endWith(SIGTERM), qPrintable(program.error()));

        QCOMPARE(tariffNames(copies / copyName.toStdString()),
                 (std::vector<std::string>{"A", "B"}));
        QCOMPARE(readBytes(first), firstBytes.toStdString());
        if (earlierCopy)
            QCOMPARE(readBytes(copies / "tariff-compare-recovery.ini"), kCheapLater);
    }
};

} // namespace tariff

QTEST_GUILESS_MAIN(tariff::ComparisonEndingTest)
#include "comparison_window_ending_test.moc"
