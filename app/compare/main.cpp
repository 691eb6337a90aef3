#include "app/compare/comparison_window.h"
#include "gui/qt_russian.h"
#include "gui/tariff_application.h"
#include "version/version.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Использование: tariff-compare [--calls ЖУРНАЛ]... [ФАЙЛ...]\n"
    "Окно сравнения тарифов. Первый файл открывается как сравнение,\n"
    "тарифы остальных добавляются к нему.\n"
    "  --calls ЖУРНАЛ  открыть журнал звонков (резервная копия Android XML, JSON, CSV)\n"
    "                  или резервную копию SMS; можно дать несколько раз\n"
    "  --help          эта справка\n"
    "  --version       версия программы\n";

constexpr const char* kNoCallLog = "tariff-compare: --calls: нужно имя файла журнала звонков.\n";

} // namespace

int main(int argc, char** argv) {
    // Answered before any display is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tariff-compare %s\n", tariff::kVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--calls") == 0 && i + 1 == argc) {
            std::fputs(kNoCallLog, stderr);
            return 2;
        }
    }
    tariff::TariffApplication app(argc, argv);
    tariff::installQtRussian(app);
    tariff::ComparisonWindow window;
    QObject::connect(&app, &tariff::TariffApplication::endingSignalReceived, &window,
                     &tariff::ComparisonWindow::endSession);
    QStringList files = QCoreApplication::arguments();
    files.removeFirst();
    QStringList callLogs;
    for (qsizetype calls = files.indexOf(QStringLiteral("--calls")); calls >= 0;
         calls = files.indexOf(QStringLiteral("--calls"), calls)) {
        if (calls + 1 >= files.size()) { // what followed was a Qt option
            std::fputs(kNoCallLog, stderr);
            return 2;
        }
        callLogs << files[calls + 1];
        files.remove(calls, 2);
    }
    window.show();
    // Nothing here may wait for an answer: an ending signal handled in a
    // box's loop before exec() closes the window, and the quit that closing
    // the last window asks for is lost until exec() runs, which then never
    // ends. The files' notices are shown in the window, errors from the loop.
    window.openFiles(files);
    if (!callLogs.isEmpty())
        window.openCallLogs(callLogs);
    // Asked from the event loop, where an ending signal can close the question.
    QMetaObject::invokeMethod(&window, &tariff::ComparisonWindow::offerRecovery,
                              Qt::QueuedConnection);
    return app.exec();
}
