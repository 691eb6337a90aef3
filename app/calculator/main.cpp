#include "window/command_line.h"
#include "window/main_window.h"
#include "window/qt_russian.h"
#include "window/tariff_application.h"

int main(int argc, char** argv) {
    if (const auto exitCode = tariff::answerCommandLine(argc, argv))
        return *exitCode;
    tariff::TariffApplication app(argc, argv);
    tariff::installQtRussian(app);
    tariff::MainWindow form;
    form.show();
    return app.exec();
}
