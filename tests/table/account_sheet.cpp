// Not a test: shows an account's side of the main window against a running vantor-service and
// saves what a player sees as PNG files: the menu in window size 5 with each of the status
// panel's seven pages (the clock set to a minute of each page; the panel also enlarged alone),
// and the end-of-cycle window of an account cycle with its reward.
// Usage: account_sheet OUTPUT_FOLDER http://127.0.0.1:PORT [NICK]
#include "engine/computer.h"
#include "engine/exchange.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "records/club.h"
#include "records/ui/form_end_game.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/table/play_game.h"
#include "tests/test_context.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace vantor;

namespace {
void save(QWidget& widget, const QString& dir, const QString& name) {
    QApplication::processEvents();
    widget.grab().save(dir + "/" + name + ".png");
    std::printf("%s/%s.png\n", qPrintable(dir), qPrintable(name));
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: account_sheet OUTPUT_FOLDER SERVICE_ROOT [NICK]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const std::string root = argv[2];
    const std::string nick = argc > 3 ? argv[3] : "Vera7";
    QDir().mkpath(dir);
    const std::string home = "/tmp/vantor-account-sheet-home";
    std::filesystem::remove_all(home);
    test::TTestContext context(home);
    // An installation that has run before, with a whole settings file in window size 5.
    std::filesystem::create_directories(context.home);
    seedClubFiles(context.home);
    TSettings stored;
    stored.PlayerName = "Vera";
    applyWorldTopTenDefaults(stored);
    stored.WindowSize = 5;
    std::ofstream(context.home / "Vantor4.ini", std::ios::binary) << SettingsFileBytes(stored);
    context.http = online::makeQtHttpTransport();
    context.serviceRoot = root;
    context.instant = true;

    // The account: made when the service does not know it yet, with a cycle one game from its end.
    online::TServiceClient client(*context.http, online::serviceEndpoints(root));
    online::TZovUser user;
    user.Nick = nick;
    user.Pw = "pass" + nick;
    user.City = "Kazan";
    user.Country1 = "Russia";
    user.Country2 = "1-001";
    user.EMail = nick + "@mail.example";
    user.R01 = user.R02 = user.R03 = "xxx";
    client.saveUser(user);
    if (!client.readUser(user)) {
        std::fprintf(stderr, "the service does not let %s in\n", nick.c_str());
        return 1;
    }
    online::TZovGame stats;
    stats.Kon = 59;
    stats.KonL = 19;
    stats.Score = 4321;
    stats.Rating = 59 / 20.0 + 6000.0 / 59;
    client.saveGameStats(user.Nick, user.Pw, stats);
    context.account.User = user;
    context.account.State = online::TAccountState::Rating; // playing for the global rating

    QDateTime shown(QDate(2026, 12, 12), QTime(10, 14, 5));
    context.clock = [&shown] {
        return std::chrono::system_clock::time_point(
            std::chrono::seconds(shown.toSecsSinceEpoch()));
    };
    // The end-of-cycle window is saved as it opens.
    context.onModal = [&dir](QDialog& window) {
        if (auto* end = dynamic_cast<TFormEndGame*>(&window)) {
            end->show();
            for (int i = 0; i < 30; ++i) QApplication::processEvents();
            save(*end, dir, "end_of_cycle_account");
            end->close();
        }
        return int(QDialog::Accepted);
    };

    TForm1 form(context);
    form.CuePlayer = [](std::string_view, bool) {};
    form.AskYesNo = [](const QString&) { return false; };
    form.show();
    QApplication::processEvents();
    while (!form.OnlineFinished) QApplication::processEvents();
    form.LeaveOpeningScreen();

    // An account game that closes the cycle, so that the panel's figures include its result.
    form.SetShuffleSeed(3);
    form.MemberClick(5);
    if (!form.R.gameRunning) {
        std::fprintf(stderr, "the account game did not start\n");
        return 1;
    }
    test::playWholeGame(form);

    for (int page = 1; page <= 7; ++page) {
        // Minute 14 shows page 1, 15 page 2, ...
        shown = QDateTime(QDate(2026, 12, 12), QTime(10, 13 + page, 1));
        for (int i = 0; i < 5; ++i) form.Timer1Timer();
        save(form, dir, QStringLiteral("menu_status_page%1").arg(page));
        const QImage panel = form.ImClock2->grab().toImage();
        panel.scaled(panel.size() * 4, Qt::KeepAspectRatio, Qt::FastTransformation)
            .save(dir + QStringLiteral("/status_page%1_x4.png").arg(page));
        std::printf("page %d: %s\n", page, qPrintable(form.ImClock2->toolTip()));
    }
    return 0;
}
