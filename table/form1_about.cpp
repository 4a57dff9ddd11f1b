// The main window's ancillary entries: the pop-up's "Convention", "Help", "Comment" and
// "About", and the adverts bar's two gifts (other games on the left, thanks on the right).
#include "about/desktop_links.h"
#include "about/form_about.h"
#include "about/form_convention.h"
#include "about/form_other_games.h"
#include "about/form_thanks.h"
#include "i18n/words.h"
#include "table/form1.h"
#include "ui/qtext.h"

#include <QMenu>

namespace vantor {

void TForm1::createAncillaryEntries() {
    MConvAction = PopupMenu->addAction(qw(words::Convention), this, [this] { MConvClick(); });
    HelpAction = PopupMenu->addAction(qw(words::Help), this, [this] { HelpClick(); });
    BookAction = PopupMenu->addAction(qw(words::Comment), this, [this] { BookClick(); });
    AboutAction = PopupMenu->addAction(qw(words::About), this, [this] { AboutClick(); });

    const auto cue = [this](std::string_view name) { playCue(name, false); };
    Adverts[AdvOtherGames].hint = [] { return qw(words::PlayOurOtherGames); };
    Adverts[AdvOtherGames].open = [this, cue] { ShowOtherGames(Context, cue, this); };
    Adverts[AdvThanks].hint = [] { return qw(words::ThankYouForSupport); };
    Adverts[AdvThanks].open = [this, cue] { ShowThanks(Context, cue, this); };
}

void TForm1::MConvClick() {
    ShowConvention(
        Context, [this](std::string_view name) { playCue(name, false); }, this);
}

void TForm1::HelpClick() {
    OpenHelp(
        Context, [this](std::string_view name) { playCue(name, false); },
        [this](const QString& message) {
            // The word table writes its line breaks as LF CR; a message box wants LF alone.
            ShowMessage(QString(message).remove(QLatin1Char('\r')), TMessageIcon::Information);
        },
        this);
}

void TForm1::BookClick() {
    OpenComment(
        Context, [this](std::string_view name) { playCue(name, false); }, this);
}

void TForm1::AboutClick() {
    ShowAbout(
        Context, [this](std::string_view name) { playCue(name, false); }, this);
}

} // namespace vantor
