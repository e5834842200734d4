// The floor of the start-up benchmark: the least a Qt Widgets program does
// to show a window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("BREVALO"));
    window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
    window.resize(1024, 720);
    window.show();
    return application.exec();
}
