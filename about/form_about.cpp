/*
 * Builds the About window: logo, game title, program version, and a read-only text box holding the
 * credits text returned by artworkCredits(), then the shared Ok button. Every widget sits at a
 * fixed pixel position below contentTop() in a window kWidth wide. addOkButton, called last, fixes
 * the window's size from the button row. ShowAbout plays the cue and runs the window modally
 * through the context.
 */
#include "about/form_about.h"

#include "about/credits.h"
#include "about/ok_button.h"
#include "assets/builtin_pictures.h"
#include "i18n/words.h"

#include <QPixmap>

namespace vantor {

namespace {
constexpr int kWidth = 520;
}

TFormAbout::TFormAbout(TAppContext& context, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("About"), words::About, parent) {
    setWindowTitle(wordText(words::About));
    layoutHeader(kWidth);
    const int top = contentTop();
    ImageLogo = new QLabel(this);
    // Positions are offsets from contentTop(). The logo is 64 pixels square at the left; the title
    // and version start at x 100 and are 400 wide, leaving a 20-pixel right margin (100 + 400 =
    // 520).
    ImageLogo->setGeometry(20, top, 64, 64);
    ImageLogo->setPixmap(QPixmap::fromImage(builtinPicture(QStringLiteral("Logo"))));
    LabelTitle = new QLabel(wordText(words::GameTitle), this);
    LabelTitle->setGeometry(100, top + 2, kWidth - 120, 32);
    LabelTitle->setFont(slotFont("decor", 18, true));
    LabelVersion = new QLabel(kProgramVersion, this);
    LabelVersion->setGeometry(100, top + 36, kWidth - 120, 24);
    LabelVersion->setFont(slotFont("decor", 12, true));
    LabelCredits = new QLabel(wordText(words::ArtworkAndLicences), this);
    LabelCredits->setGeometry(20, top + 76, kWidth - 40, 24);
    LabelCredits->setFont(slotFont("decor", 11, true));
    for (QLabel* label : {LabelTitle, LabelVersion, LabelCredits}) styleLabel(label);
    MemoCredits = new QPlainTextEdit(this);
    MemoCredits->setGeometry(20, top + 104, kWidth - 40, 230);
    MemoCredits->setReadOnly(true);
    MemoCredits->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoCredits->setFont(slotFont("fixed", 9));
    MemoCredits->setPlainText(QString::fromUtf8(artworkCredits()));
    // The credits box ends at top+334, leaving a 12-pixel gap above the button row; the button is
    // centred at x (520 - 120) / 2 = 200.
    Button1 = addOkButton(*this, kWidth, top + 346);
}

void ShowAbout(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
               QWidget* parent) {
    if (playCue) playCue("WOpenFo");
    TFormAbout form(context, parent);
    runModal(context, form);
}

} // namespace vantor
