/*
 * Builds the thank-you window: the AdvGiftG gift picture centred at the top, then three centred
 * labels (the thanks, a longer wrapped message and a support line), then the Ok button, which
 * fixes the window size. ShowThanks plays the cue and runs the window modally.
 */
#include "about/form_thanks.h"

#include "about/ok_button.h"
#include "assets/builtin_pictures.h"
#include "i18n/words.h"

#include <QPixmap>

namespace vantor {

namespace {
constexpr int kWidth = 460;
}

TFormThanks::TFormThanks(TAppContext& context, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Thanks"), words::ThankYouForSupport, parent) {
    setWindowTitle(wordText(words::ThankYouForSupport));
    layoutHeader(kWidth);
    const int top = contentTop();
    ImageGift = new QLabel(this);
    // (460 - 48) / 2 = 206 centres the 48-pixel picture.
    ImageGift->setGeometry((kWidth - 48) / 2, top, 48, 48);
    ImageGift->setPixmap(QPixmap::fromImage(builtinPicture(QStringLiteral("AdvGiftG"))));
    LabelThanks = new QLabel(wordText(words::ThankYouForSupport), this);
    LabelThanks->setGeometry(20, top + 56, kWidth - 40, 32);
    LabelThanks->setFont(slotFont("decor", 16, true));
    LabelText = new QLabel(wordText(words::ThanksForPlaying), this);
    LabelText->setGeometry(30, top + 94, kWidth - 60, 70);
    LabelText->setWordWrap(true);
    LabelText->setFont(slotFont("decor", 11));
    LabelSupport = new QLabel(wordText(words::SupportUs), this);
    LabelSupport->setGeometry(20, top + 170, kWidth - 40, 28);
    LabelSupport->setFont(slotFont("decor", 13, true));
    // The same centring and style go to each of the three text labels; the gift is a picture label
    // and is left out.
    for (QLabel* label : {LabelThanks, LabelText, LabelSupport}) {
        label->setAlignment(Qt::AlignCenter);
        styleLabel(label);
    }
    Button1 = addOkButton(*this, kWidth, top + 212);
}

void ShowThanks(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
                QWidget* parent) {
    if (playCue) playCue("WOpenFo");
    TFormThanks form(context, parent);
    runModal(context, form);
}

} // namespace vantor
