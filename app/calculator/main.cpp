/*
 * Answers command-line options before the application object exists, then shows the window, which
 * is destroyed before the application on return.
 */
#include "app/calculator/command_line.h"
#include "app/calculator/main_window.h"
#include "gui/qt_russian.h"
#include "gui/tariff_application.h"

int main(int argc, char** argv) {
    if (const auto exitCode = tariff::answerCommandLine(argc, argv))
        return *exitCode;
    tariff::TariffApplication app(argc, argv);
    tariff::installQtRussian(app);
    tariff::MainWindow form;
    form.show();
    return app.exec();
}
