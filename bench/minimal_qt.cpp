#include <QApplication>
#include <QLabel>

// The least a Qt Widgets program does to show a window: the calculator's
// start-up time and memory are measured against this one.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Minimal Qt Widgets program"));
    label.setWindowTitle(QStringLiteral("bench_minimal_qt"));
    label.setMargin(40);
    label.show();
    return app.exec();
}
