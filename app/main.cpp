// vantor: the card game.
#include "app/display_hold.h"
#include "app/production_context.h"
#include "assets/builtin_pictures.h"
#include "table/form1.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv) {
    // A display that is resetting or not up yet gets a few seconds instead of ending the program.
    vantor::TDisplayHold display(argc, argv, std::chrono::seconds(5));
    QApplication app(argc, argv);
    display.release();
    QApplication::setApplicationName("vantor");
    // The desktop matches the window to its desktop entry and its icon.
    QApplication::setDesktopFileName("org.vantorlumora.Vantor");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(vantor::builtinPicture("Logo"))));
    // Made after the application and gone before it: the sound output and the network need Qt.
    const std::unique_ptr<vantor::TAppContext> context = vantor::makeProductionContext();
    vantor::TForm1 form(*context);
    form.show();
    return QApplication::exec();
}
