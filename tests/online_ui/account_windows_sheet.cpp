// Not a test: the account, profile and passport windows filled from a real vantor-service, and
// the main menu with the account lamp in its three states, saved as pictures for a person to look
// at. Usage: account_windows_sheet SERVICE_ROOT OUT_FOLDER
#include "online/account_session.h"
#include "online/countries.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "online/ui/form_acc1.h"
#include "online/ui/form_acc2.h"
#include "online/ui/form_server_info.h"
#include "records/club.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/test_context.h"

#include <QApplication>
#include <QBuffer>
#include <QTabWidget>
#include <fstream>

using namespace vantor;
namespace fs = std::filesystem;

namespace {

// Five rounds of event processing let layout and painting settle before the widget is grabbed. The
// widget is hidden again so the next window is drawn alone.
void save(QWidget& w, const QString& path) {
    w.show();
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    w.grab().save(path);
    w.hide();
}

// The password is the nick followed by "pw1", which is why later calls use "Annikapw1" and
// "Marcuspw1". The results of the save calls are not checked.
void account(online::TServiceClient& client, const std::string& nick, const std::string& city,
             const std::string& country, const char* sex, double rating) {
    online::TZovUser user;
    user.Nick = nick;
    user.Pw = nick + "pw1";
    user.City = city;
    user.Country1 = country;
    user.Country2 = online::countryCodeOfName(country);
    user.Sex = sex;
    user.EMail = nick + "@example.org";
    user.DateR = "12.12.2026";
    client.saveUser(user);
    online::TZovGame game;
    game.Kon = 57;
    game.Sessions = 2;
    game.Best = 180;
    game.KonL = 17;
    game.Score = 64;
    game.Rating = rating;
    client.saveGameStats(nick, user.Pw, game);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // With fewer than two arguments the program exits with 2 before touching the service or the
    // disk.
    if (argc < 3) return 2;
    const std::string root = argv[1];
    const QString out = QString::fromLocal8Bit(argv[2]);
    fs::create_directories(out.toStdString());
    test::TTestContext ctx(test::scratchFolder("account-sheet"));
    fs::create_directories(ctx.shared);
    ctx.http = online::makeQtHttpTransport();
    // All windows below share this client and context, so the accounts made next are what the
    // windows show.
    online::TServiceClient client(*ctx.http, online::serviceEndpoints(root));

    account(client, "Annika", "Тверь", "Russia", "W", 12.5);
    account(client, "Marcus", "Lyon", "France", "M", 31.25);
    account(client, "Sakura", "Osaka", "Japan", "W", 8.75);
    online::TInfo14 info;
    info.Name1 = "Marcus";
    info.Name2 = "Laurent";
    info.About = "Cards every evening";
    info.EMailO = "marcus@example.org";
    info.Telegram = "@marcus_l";
    // Only Marcus gets a profile and a 200 x 250 avatar. The JPEG is encoded in memory through a
    // buffer that is closed by its scope before the upload.
    client.saveProfile("Marcus", "Marcuspw1", info);
    QImage photo(200, 250, QImage::Format_RGB32);
    photo.fill(QColor(70, 110, 170));
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPG");
    }
    client.uploadAvatar("Marcus", "Marcuspw1", jpeg.toStdString());
    online::TZovRecord record;
    record.GID = online::kAccountRecordTable;
    record.Nick = "Annika";
    record.City = "Tver";
    record.Country = "Russia";
    record.Score = 120;
    // Annika gets an account record and 25 Zovs, so her account window has a balance to show.
    client.saveRecord(record, "Annikapw1");
    client.saveZovs("Annika", "Annikapw1", 25);

    // The names are indexed by the AuxDesign number; only designs 2 and 3 are drawn.
    const char* designs[] = {"", "concise", "aristocratic", "ribbons"};
    for (int design : {2, 3}) {
        // Settings and account are reset on each pass, so the design is the only difference
        // between the two sets of pictures.
        ctx.settings = TSettings{};
        applyWorldTopTenDefaults(ctx.settings);
        ctx.settings.AuxDesign = design;
        const QString tag = QString::fromLatin1(designs[design]);
        ctx.account = {};
        {
            // The signed-out window sits in its own scope and is destroyed before the login. The
            // window built after the login then shows Annika.
            TFAcc1 form(ctx, client);
            save(form, out + "/acc1_" + tag + "_signed_out.png");
        }
        online::logIn(client, ctx.account, "Annika", "Annikapw1");
        TFAcc1 form(ctx, client);
        // Each tab of the account window is saved as its own picture, numbered from 1.
        for (int tab = 0; tab < form.PageControl1->count(); ++tab) {
            form.PageControl1->setCurrentIndex(tab);
            save(form, out + QStringLiteral("/acc1_%1_tab%2.png").arg(tag).arg(tab + 1));
        }
        TFAcc2 profile(ctx, client);
        save(profile, out + "/acc2_" + tag + ".png");
        TFormServerInfo passport(ctx);
        save(passport, out + "/passport_" + tag + ".png");
    }

    // The main menu with the lamp in each state.
    ctx.account = {};
    // Setting the service root lets the main window's online start-up reach the service before the
    // menu is drawn.
    ctx.serviceRoot = root;
    fs::create_directories(ctx.home);
    seedClubFiles(ctx.home);
    TSettings stored;
    stored.PlayerName = "Olga";
    applyWorldTopTenDefaults(stored);
    std::ofstream(ctx.home / "Vantor4.ini", std::ios::binary) << SettingsFileBytes(stored);
    TForm1 form(ctx);
    form.show();
    test::waitFor([&] { return form.OnlineFinished; }, 30000);
    form.LeaveOpeningScreen();
    const std::pair<online::TAccountState, const char*> states[] = {
        {online::TAccountState::None, "red"},
        {online::TAccountState::LoggedIn, "yellow"},
        {online::TAccountState::Rating, "green"}};
    for (const auto& [state, name] : states) {
        ctx.account.State = state;
        // The state is set directly on the account, so the icon must be redrawn and events
        // processed before each grab.
        form.redrawAdvertIcon(TForm1::AdvAccount);
        for (int k = 0; k < 5; ++k) QApplication::processEvents();
        form.grab().save(out + "/menu_lamp_" + name + ".png");
    }
    return 0;
}
