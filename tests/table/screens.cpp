// Not a test: plays a game in the real main window and saves what a player sees at each stage
// (opening screen, both menu designs, a deal, an exchange, a trick, the result) in window sizes
// 1, 3 and 5, as PNG files in the folder given on the command line; a second argument chooses
// the language by its number (0 English, 1 Russian, ... 8 Japanese) and a third the sizes
// ("15" for sizes 1 and 5).
#include "engine/computer.h"
#include "engine/exchange.h"
#include "records/ui/form_password.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/test_context.h"
#include "ui/zov_cards_button.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>

using namespace vantor;

namespace {
// Pending events are run first so that repaints queued by the last click are on the window before
// it is grabbed.
void save(TForm1& form, const QString& dir, const QString& name) {
    QApplication::processEvents();
    form.grab().save(dir + "/" + name + ".png");
}

// Turns a hand slot into the card widget now shown in that slot and clicks it for the local seat.
void click(TForm1& form, int slot) {
    form.HandClick(kLocalSeat, form.HandLeft[kLocalSeat][slot], false);
}

// The computer's choice is made on a copy, so decideMove changes nothing in the form's record;
// only the clicks and buttons move the game. The selected slots are numbered from 1, and with
// nothing selected Button8 is pressed instead of Button7.
void localMove(TForm1& form) {
    TGameRecord scratch = form.R;
    decideMove(scratch, kLocalSeat);
    for (int k = 1; k <= scratch.selection.count; ++k) click(form, scratch.selection.slot[k]);
    if (scratch.selection.count == 0)
        form.Button8Click();
    else
        form.Button7Click();
}

// Each gift card is looked up by its code to find its current slot in the hand.
void gifts(TForm1& form, int n) {
    for (const auto& code : givingRuleCards(form.R, kLocalSeat, n))
        click(form, findCard(form.R, kLocalSeat, code));
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? argv[1] : "/tmp/vantor_screens";
    const int language = argc > 2 ? std::atoi(argv[2]) : -1;
    const QString sizes = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("135");
    QDir().mkpath(dir);
    // Each character of the sizes argument is one window size; a character that is not a digit
    // gives -1 and is skipped below.
    for (const QChar sizeDigit : sizes) {
        const int size = sizeDigit.digitValue();
        if (size < 1 || size > 5) continue;
        // The home folder is removed first, so settings and club files from an earlier run at this
        // size do not change the pictures.
        const std::string home = "/tmp/vantor-screens-home-" + std::to_string(size);
        std::filesystem::remove_all(home);
        test::TTestContext context(home);
        TSettings& Settings = context.settings;
        TForm1 form(context);
        form.CuePlayer = [](std::string_view, bool) {};
        // Answers the new player's window with the nick "Anna" and reports whether the dialog was
        // accepted.
        form.RunPasswordDialog = [](TFormPassword& f) {
            f.Edit1->setText("Anna");
            f.Button1Click();
            return f.result() == QDialog::Accepted;
        };
        form.show();
        QApplication::processEvents(); // the first paint reads the settings and the club files
        Settings.WindowSize = size;
        Settings.Duration = 3;
        // Only numbers 0 to 9 pick a language; any other value, including the default -1, leaves
        // the stored setting.
        if (language >= 0 && language <= 9) Settings.Language = languageFromIndex(language);
        const QString s = QString::number(size);
        // The opening animation is drawn for 40 frames before the picture is taken.
        for (int i = 0; i < 40; ++i) form.DrawOpeningScreen();
        save(form, dir, "opening_size" + s);
        form.LeaveOpeningScreen();
        for (int i = 0; i < 10; ++i) form.AnimateMenu();
        save(form, dir, "menu_design0_size" + s);
        Settings.MenuDesign = 1;
        form.ShowMainMenu();
        save(form, dir, "menu_design1_size" + s);
        Settings.MenuDesign = 0;
        form.ShowMainMenu();
        // A fixed seed gives the same deal at every window size, so the pictures can be compared.
        form.SetShuffleSeed(11);
        form.Button6Click();
        save(form, dir, "deal_size" + s);
        bool exchangeSaved = false, trickSaved = false;
        int moves = 0;
        // The guard bounds the loop at 20000 steps even if the game never ends.
        for (int guard = 0; guard < 20000 && !form.R.gameOver; ++guard) {
            TGameRecord& r = form.R;
            if (r.RoundPhase == 1) {
                form.Button7Click();
                continue;
            }
            if (r.turn == tsVantorGives && !exchangeSaved) {
                save(form, dir, "exchange_size" + s);
                exchangeSaved = true;
            }
            switch (r.turn) {
            case 1:
            case 2:
            case 3:
                form.Timer1Timer();
                ++moves;
                break;
            case kLocalSeat:
                // The trick is pictured once, during the local seat's turn, after more than eight
                // computer moves and while cards lie on the table.
                if (!trickSaved && moves > 8 && r.groupSize > 0) {
                    save(form, dir, "trick_size" + s);
                    trickSaved = true;
                }
                localMove(form);
                break;
            // The Vantor gives two cards and the Vice one, chosen by the giving rule.
            case tsVantorChoosing:
                gifts(form, 2);
                form.Button7Click();
                break;
            case tsViceChoosing:
                gifts(form, 1);
                form.Button7Click();
                break;
            // Every other turn, such as the gifts being handed over or the end of a round, is
            // advanced with Button7.
            default:
                form.Button7Click();
                break;
            }
        }
        save(form, dir, "result_size" + s);
        form.Button8Click();
        save(form, dir, "menu_after_game_size" + s);
    }
    return 0;
}
