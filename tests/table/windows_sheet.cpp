// Not a test: renders every auxiliary window in every design into PNG files for a person to
// look at. Usage: windows_sheet <folder> [languages], the languages as their numbers ("018" for
// English, Russian and Japanese; English and Russian by default). The purple design is drawn
// with stand-in pack pictures.
#include "records/club.h"
#include "records/history.h"
#include "records/ui/form_count.h"
#include "records/ui/form_end_game.h"
#include "records/ui/form_history.h"
#include "records/ui/form_password.h"
#include "records/ui/form_top_ten.h"
#include "settings/ui/form_options.h"
#include "table/form_speed.h"
#include "tests/test_context.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTabWidget>
#include <filesystem>

using namespace vantor;
namespace fs = std::filesystem;

namespace {

// Picks a picture by name: a GIcon48 name gets a 480x48 strip of ten 48-pixel cells, each with a
// circle whose hue steps by 36 (0 to 324). A name ending in Eng or Rus gets a header with its
// title drawn as text. Any other name gets a 900x600 background. The GIcon48 test runs first, so
// an icon name never becomes a header.
QImage standInPack(const QString& name) {
    if (name.startsWith(QStringLiteral("GIcon48"))) {
        QImage strip(480, 48, QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        QPainter p(&strip);
        for (int i = 0; i < 10; ++i) {
            p.setBrush(QColor::fromHsv(36 * i, 200, 255));
            p.drawEllipse(i * 48 + 4, 4, 40, 40);
        }
        return strip;
    }
    // The three-letter language ending is cut from the drawn text, e.g. "TopTenEng" is drawn as
    // "TOPTEN".
    const bool coded = name.endsWith(QStringLiteral("Eng")) || name.endsWith(QStringLiteral("Rus"));
    if (coded && !name.startsWith(QStringLiteral("GForm"))) {
        // The concise header: the title word drawn as a picture.
        QImage header(300, 48, QImage::Format_ARGB32_Premultiplied);
        header.fill(Qt::transparent);
        QPainter p(&header);
        p.setFont(slotFont(TSettings{}, "serif", 24, true));
        p.setPen(QColor(150, 0, 0));
        p.drawText(header.rect(), Qt::AlignCenter, name.left(name.size() - 3).toUpper());
        return header;
    }
    // Both the GForm prefix and the ending are cut: mid(5, size - 8) turns "GFormOptionsRus" into
    // "OPTIONS". The text is drawn in gold in a band 20 to 80 pixels down.
    if (name.startsWith(QStringLiteral("GForm")) && name.size() > 5 && coded) {
        QImage header(500, 90, QImage::Format_ARGB32_Premultiplied);
        header.fill(Qt::transparent);
        QPainter p(&header);
        QFont f = slotFont(TSettings{}, "serif", 26, true);
        p.setFont(f);
        p.setPen(colourBGR(kGoldBGR));
        p.drawText(QRect(0, 20, 500, 60), Qt::AlignHCenter, name.mid(5, name.size() - 8).toUpper());
        return header;
    }
    // The gradient covers the whole rectangle, so this opaque picture needs no fill first.
    QImage bg(900, 600, QImage::Format_RGB32);
    QPainter p(&bg);
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, QColor(60, 0, 80));
    g.setColorAt(1, QColor(140, 0, 120));
    p.fillRect(bg.rect(), g);
    return bg;
}

// processEvents lets the show and layout events run before grab renders the widget. Hiding
// afterwards keeps the next window from showing beside it.
void save(QWidget& w, const QString& path) {
    w.show();
    QApplication::processEvents();
    w.grab().save(path);
    w.hide();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/vantor_windows");
    const QString languages = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("01");
    fs::create_directories(out.toStdString());
    // Settings is a reference into the context, so the fresh TSettings assigned for each language
    // resets what every form built from the context reads.
    test::TTestContext context(fs::temp_directory_path() / "vantor_windows_sheet_context");
    TSettings& Settings = context.settings;
    // The binding points at this Settings and is cleared with nullptr at the end of main, before
    // the context goes away.
    bindLanguage(&Settings.Language);
    context.packsPresent << QStringLiteral("ZovCards06A.dll");
    // Wiped and recreated, so the club and history files start from the seeded state on every run.
    const fs::path home = fs::temp_directory_path() / "vantor_windows_sheet";
    fs::remove_all(home);
    fs::create_directories(home);
    seedClubFiles(home);
    // The stored member's slot is clamped to at least 1, so a slot below 1 makes the login window
    // use slot 1.
    int loginSlot = 1;
    {
        TClubFile club = clubFile(home, ClubKind::Computer);
        TMemberFields member;
        member.name = "Edit One Twenty Wide";
        member.encodedPassword = encodePassword("abc");
        loginSlot = std::max(1, storeMember(club, buildMemberLine(member), false).memberSlot);
    }
    THistoryStamp stamp{21, 7, "03.03.2024"};
    // Five writeHistory calls with one game each. The kinds 0, 3, 1, 2, 0 give results -9, 12, -2,
    // 5, -9 and ratings 0, 3.75, 1.25, 2.5, 0. Kind 3 puts four names in the player field.
    for (int kind : {0, 3, 1, 2, 0}) {
        THisStr g;
        g.HName = kind == 3 ? "Alice/Comp 1/Comp 2/Comp 3" : "Alice";
        g.HRes = kind * 7 - 9;
        g.HRei = 1.25 * kind;
        g.Ac = static_cast<std::uint8_t>(kind);
        writeHistory(home, "Vantor4.clb", {g}, stamp);
    }

    struct TDesign {
        const char* name;
        int aux;
        bool alt;
    };
    const TDesign designs[] = {{"concise", 1, false},
                               {"aristocratic", 2, false},
                               {"ribbons", 3, false},
                               {"purple", 2, true}};
    for (const TDesign& d : designs) {
        // The callback captures the loop's d by reference and is replaced for each design. For aux
        // 2 without alt it returns an empty image, so that design is drawn without pack pictures;
        // every other design gets standInPack pictures.
        context.packPictures = [&d](const QString&, const QString& name) {
            // The concise header and the purple pictures come from the graphics pack.
            return d.aux == 2 && !d.alt ? QImage() : standInPack(name);
        };
        const QString tag = QString::fromLatin1(d.name);
        // Each character is one language index; a character that is not a digit has digitValue -1
        // and is skipped.
        for (const QChar digit : languages) {
            const int lang = digit.digitValue();
            if (lang < 0) continue;
            Settings = TSettings{};
            Settings.Language = languageFromIndex(lang);
            Settings.AuxDesign = d.aux;
            Settings.AuxDesignAlt = d.alt;
            // Language 0 adds no suffix: language 1 of ribbons writes
            // options_ribbons_tab1_lang1.png, while language 0 writes options_ribbons_tab1.png.
            const QString lt = lang == 0 ? QString() : QStringLiteral("_lang%1").arg(lang);
            TOptionsHost host;
            // A 1920x1080 screen gives the options form's size list all five window sizes.
            host.screenSize = [] { return QSize(1920, 1080); };
            {
                TFormOptions form(context, host);
                // Language 0 saves all nine pages; other languages save only the first and last,
                // as tab1 and tab9.
                for (int tab = 0; tab < 9; ++tab) {
                    if (lang != 0 && tab != 0 && tab != 8) continue;
                    form.PageControl1->setCurrentIndex(tab);
                    save(form, out + QStringLiteral("/options_%1_tab%2%3.png")
                                         .arg(tag)
                                         .arg(tab + 1)
                                         .arg(lt));
                }
            }
            TCountInput ci;
            ci.gameNumber = 27;
            ci.initialScore = 40;
            ci.result = -12;
            ci.initialRating = 1.37;
            TFormCount count(context, makeCount(ci), QStringLiteral("Alice"),
                             TAccountLamp::LoggedIn);
            save(count, out + QStringLiteral("/count_%1%2.png").arg(tag, lt));
            // Place 1 gives 512 and place 4 gives 230; place 0 takes the last branch, -35. Each
            // end-of-cycle layout is drawn once.
            for (int place : {1, 4, 0}) {
                TEndOfCycleInput in;
                in.place = place;
                in.cycleResult = place == 1 ? 512 : place ? 230 : -35;
                TFormEndGame end(context, in, {});
                save(end,
                     out + QStringLiteral("/endgame_%1_place%2%3.png").arg(tag).arg(place).arg(lt));
            }
            TFormTopTen top(context, home, false);
            save(top, out + QStringLiteral("/topten_%1%2.png").arg(tag, lt));
            // Resetting the remembered file makes each history window open on the newest file, not
            // on the one viewed last.
            context.lastHistoryFile = 0;
            TFHistory history(context, home);
            save(history, out + QStringLiteral("/history_%1%2.png").arg(tag, lt));
            {
                // An empty club and player are enough for NewPlayer mode, whose window is saved as
                // changename.
                TClubFile club;
                TCurrentPlayer player;
                TFormPassword name(context, TFormPassword::TMode::NewPlayer, kSlotNewPlayer, club,
                                   player);
                save(name, out + QStringLiteral("/changename_%1%2.png").arg(tag, lt));
            }
            {
                // A member's login, the name field disabled.
                TClubFile club = clubFile(home, ClubKind::Computer);
                TCurrentPlayer player;
                TFormPassword login(context, TFormPassword::TMode::Login, loginSlot, club, player);
                save(login, out + QStringLiteral("/login_%1%2.png").arg(tag, lt));
            }
            TFormSpeed speed(context);
            save(speed, out + QStringLiteral("/speed_%1%2.png").arg(tag, lt));
        }
    }
    fs::remove_all(home);
    bindLanguage(nullptr);
    return 0;
}
