// The real comparison window ended the way log-off, shut-down and a closed
// terminal end it: a signal. Unsaved changes are kept in a recovery copy
// instead of a question nobody answers, and the program exits with status 0.

#include "compare/tariff_file.h"
#include "tests/support/temp_folder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace tariff {

using test::readBytes;
using test::TempFolder;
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
        for (const char* sub : {"config", "data", "home"})
            std::filesystem::create_directory(folder.path() / sub);
        const std::string first = folder.file("a.ini");
        const std::string second = folder.file("b.ini");
        writeBytes(first, kCheapAtFirst);
        writeBytes(second, kCheapLater);

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [variable, sub] :
             {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
              std::pair{"HOME", "home"}})
            environment.insert(QString::fromLatin1(variable),
                               QString::fromStdString(folder.file(sub)));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
        program.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral("-platform"), QStringLiteral("xcb"),
                              QString::fromStdString(first)};
        if (modified)
            arguments << QString::fromStdString(second);
        program.start(QStringLiteral(TARIFF_COMPARE_PROGRAM), arguments);
        QVERIFY(program.waitForStarted());

        // Shown means the files are read: they are opened before the event
        // loop maps the window.
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--sync"),
                      QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                      QString::number(program.processId())});
        QVERIFY(search.waitForFinished(30000));
        QCOMPARE(search.exitCode(), 0);

        QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signalNumber), 0);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const std::filesystem::path copy =
            folder.path() / "data/tariff/tariff-compare-recovery.ini";
        QCOMPARE(std::filesystem::exists(copy), modified);
        if (modified) {
            std::vector<std::string> names;
            for (const NamedTariff& tariff : readTariffFile(copy.string(), ',').tariffs)
                names.push_back(tariff.name);
            QCOMPARE(names, (std::vector<std::string>{"A", "B"}));
            // Where the copy belongs is kept with the window's settings.
            const std::string settings = readBytes(folder.path() / "config/tariff-compare.INI");
            QVERIFY2(settings.find(first) != std::string::npos, settings.c_str());
        }
        QCOMPARE(readBytes(first), kCheapAtFirst);
    }
};

} // namespace tariff

QTEST_GUILESS_MAIN(tariff::ComparisonEndingTest)
#include "comparison_window_ending_test.moc"
