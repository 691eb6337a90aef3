#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel placeholder("The calculator window is not built yet.");
    placeholder.show();
    return QApplication::exec();
}
