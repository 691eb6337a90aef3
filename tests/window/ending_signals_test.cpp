// The real program ended the way log-off, shut-down and a closed terminal end
// it: a signal makes it close its window as the close box does, so the
// settings are saved, and it exits with status 0.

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
        WindowProgram program(QStringLiteral(TARIFF_PROGRAM), {}, folder.path());
        const std::filesystem::path ini = WindowProgram::configFolder(folder.path()) / "tariff.INI";
        writeBytes(ini, "[TForm1]\nNormPos=120,90,720,590\nCurs_Value=28,75\n");

        // Shown means restored: the window has read the file.
        QVERIFY2(program.startShown(), qPrintable(program.error()));
        QVERIFY2(program.endWith(signalNumber), qPrintable(program.error()));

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
