#include "window/main_window.h"
#include "window/tariff_application.h"

int main(int argc, char** argv) {
    tariff::TariffApplication app(argc, argv);
    tariff::MainWindow form;
    form.show();
    return app.exec();
}
