// vantor-icons DIR: the program's icon for the desktop, drawn by the program's own art at the
// hicolor theme's usual sizes: DIR/hicolor/NxN/apps/vantor-lumora.png.
#include "assets/art.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantor-icons DIR\n");
        return 2;
    }
    // Drawing text needs a GUI application object, never a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + QStringLiteral("/vantor-lumora.png");
        if (!QDir().mkpath(folder) || !vantor::art::logo(size, size).save(file, "PNG")) {
            std::fprintf(stderr, "vantor-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
