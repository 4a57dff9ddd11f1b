/*
 * Adds the centred Ok button, which accepts the dialog when clicked, and sets the window's final
 * fixed size from it; each caller therefore adds it after every other widget.
 */
#include "about/ok_button.h"

#include "i18n/words.h"

namespace vantor {

TZovCardsButton* addOkButton(TAuxWindow& window, int width, int top) {
    auto* ok = new TZovCardsButton(&window);
    ok->setGeometry((width - 120) / 2, top, 120, 30);
    ok->setDefault(true);
    ok->setButtonStyle(true);
    ok->setText(wordText(words::Ok));
    window.styleButton(ok);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    // The window's height is the button's 30 pixels plus a 14-pixel margin below the button's top.
    window.setFixedSize(width, top + 44);
    return ok;
}

} // namespace vantor
