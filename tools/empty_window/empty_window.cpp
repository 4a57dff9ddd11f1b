// An empty Qt 6 window of the main window's size, titled by its first argument: what a window
// costs to appear on this machine, with nothing of the game in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Empty"));
    window.resize(760, 500);
    window.show();
    return app.exec();
}
