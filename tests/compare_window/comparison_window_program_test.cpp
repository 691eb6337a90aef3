// The real comparison window given a call log on its command line:
// `tariff-compare --calls FILE TARIFF_FILE` reads the log once its window
// shows, a log that cannot be read brings a message box, an ending signal
// during a read ends the program normally, and --calls without a file name
// is refused before any window.

#include "tests/support/million_calls.h"
#include "tests/support/process_limits.h"
#include "tests/support/qt_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_program.h"

#include <QTest>

#include <csignal>
#include <filesystem>
#include <string>

namespace tariff {

using test::readBytes;
using test::TempFolder;
using test::WindowProgram;

namespace {

const QString kProgram = QStringLiteral(TARIFF_COMPARE_PROGRAM);
const QString kExampleLog = QStringLiteral(TARIFF_EXAMPLES_DIR "/calls.xml");
const QString kExampleTariffs = QStringLiteral(TARIFF_EXAMPLES_DIR "/tariffs.ini");
// Loads of up to a minute on a loaded machine; no measure of the program.
constexpr int kWaitMs = 60000;

QString settingsText(const TempFolder& folder) {
    return QString::fromUtf8(test::readAll(QString::fromStdString(
        (WindowProgram::configFolder(folder.path()) / "tariff-compare.INI").string())));
}

} // namespace

class ComparisonProgramTest : public QObject {
    Q_OBJECT

private slots:
    // The log is the window's once the window keeps its path in the
    // settings, which it does only for a log read into the panel; the
    // program then ends normally and changes neither file.
    void theLogGivenIsReadIntoTheWindow() {
        const TempFolder folder;
        const std::string tariffs = readBytes(kExampleTariffs.toStdString());
        const std::string calls = readBytes(kExampleLog.toStdString());
        WindowProgram program(kProgram, {QStringLiteral("--calls"), kExampleLog, kExampleTariffs},
                              folder.path());
        QVERIFY2(program.startShown(), qPrintable(program.error()));
        QTRY_VERIFY_WITH_TIMEOUT(
            settingsText(folder).contains(QStringLiteral("lastLog=") + kExampleLog), kWaitMs);
        QVERIFY2(program.endWith(SIGTERM), qPrintable(program.error()));
        QCOMPARE(readBytes(kExampleTariffs.toStdString()), tariffs);
        QCOMPARE(readBytes(kExampleLog.toStdString()), calls);
    }

    // A crash while a log is loaded leaves no core image of it: started with
    // a core limit of 1 MiB, the program keeps it until it reads a log and
    // holds 0 (soft and hard) once the log is its own.
    void noCoreImageOnceALogIsRead() {
        const TempFolder folder;
        {
            WindowProgram program(kProgram, {kExampleTariffs}, folder.path());
            program.setCoreSizeLimit(1 << 20);
            QVERIFY2(program.startShown(), qPrintable(program.error()));
            QCOMPARE(test::coreSizeLimits(program.processId()), std::string("1048576 1048576"));
            QVERIFY2(program.endWith(SIGTERM), qPrintable(program.error()));
        }
        WindowProgram program(kProgram, {QStringLiteral("--calls"), kExampleLog, kExampleTariffs},
                              folder.path());
        program.setCoreSizeLimit(1 << 20);
        QVERIFY2(program.startShown(), qPrintable(program.error()));
        QTRY_VERIFY_WITH_TIMEOUT(
            settingsText(folder).contains(QStringLiteral("lastLog=") + kExampleLog), kWaitMs);
        QCOMPARE(test::coreSizeLimits(program.processId()), std::string("0 0"));
        QVERIFY2(program.endWith(SIGTERM), qPrintable(program.error()));
    }

    // A message box comes (its text is the window test's); the log is not
    // kept, and the program still ends normally.
    void aMissingLogBringsAMessage() {
        const TempFolder folder;
        const QString missing = QString::fromStdString(folder.file("нет.xml"));
        WindowProgram program(kProgram, {QStringLiteral("--calls"), missing, kExampleTariffs},
                              folder.path());
        QVERIFY2(program.startShown(), qPrintable(program.error()));
        QVERIFY2(program.waitForSecondWindow(), qPrintable(program.error()));
        QVERIFY2(program.endWith(SIGTERM), qPrintable(program.error()));
        QVERIFY(!settingsText(folder).contains(QStringLiteral("lastLog")));
    }

    // The session ends while a million calls may still be read: the read
    // stops and the program ends normally, whenever the signal comes.
    void anEndingSignalDuringAReadEndsTheProgram() {
        const TempFolder folder;
        const std::string calls = folder.file("million.xml");
        test::writeMillionCalls(calls);
        WindowProgram program(
            kProgram, {QStringLiteral("--calls"), QString::fromStdString(calls), kExampleTariffs},
            folder.path());
        QVERIFY2(program.startShown(), qPrintable(program.error()));
        QVERIFY2(program.endWith(SIGTERM), qPrintable(program.error()));
    }

    void callsWithoutAFileNameIsRefused() {
        const TempFolder folder;
        WindowProgram program(kProgram, {kExampleTariffs, QStringLiteral("--calls")},
                              folder.path());
        QVERIFY2(program.runToExit(2), qPrintable(program.error()));
        QCOMPARE(program.standardError(),
                 QStringLiteral("tariff-compare: --calls: нужно имя файла журнала звонков.\n"));
    }
};

} // namespace tariff

QTEST_GUILESS_MAIN(tariff::ComparisonProgramTest)
#include "comparison_window_program_test.moc"
