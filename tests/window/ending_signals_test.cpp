// The real program ended the way log-off, shut-down and a closed terminal end
// it: a signal makes it close its window as the close box does, so the
// settings are saved, and it exits with status 0.

#include "tests/support/temp_folder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <string>

namespace tariff {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

class EndingSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void signalSavesAsTheCloseBoxDoes_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("TERM") << int{SIGTERM};
        QTest::newRow("HUP") << int{SIGHUP};
        QTest::newRow("INT") << int{SIGINT};
    }

    // The stored 28,75 is saved as the field reads it, 28,8, and the keys
    // the file lacked are added: the file is rewritten by the close's save.
    void signalSavesAsTheCloseBoxDoes() {
        QFETCH(int, signalNumber);
        const TempFolder folder;
        const std::string ini = folder.file("tariff.INI");
        writeBytes(ini, "[TForm1]\nNormPos=120,90,720,590\nCurs_Value=28,75\n");

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString(folder.path().string()));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TARIFF_PROGRAM),
                      {QStringLiteral("-platform"), QStringLiteral("xcb")});
        QVERIFY(program.waitForStarted());

        // Shown means restored: the window has read the file.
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

        const std::string saved = readBytes(ini);
        for (const char* line :
             {"[TForm1]\nNormPos=120,90,720,590\nCurs_Value=28,8\n",
              "\nFlags=0\nShowCmd=1\nMinMaxPos=0,0,0,0\nAb_Value=0\n", "\nOutFree_Value=0\n"})
            QVERIFY2(saved.find(line) != std::string::npos, saved.c_str());
    }
};

} // namespace tariff

QTEST_GUILESS_MAIN(tariff::EndingSignalsTest)
#include "ending_signals_test.moc"
