// vantor: the card game.
#include "app/production_context.h"
#include "table/form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("vantor");
    // Made after the application and gone before it: the sound output and the network need Qt.
    const std::unique_ptr<vantor::TAppContext> context = vantor::makeProductionContext();
    vantor::TForm1 form(*context);
    form.show();
    return QApplication::exec();
}
