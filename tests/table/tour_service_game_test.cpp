// A whole tournament game of four main windows against the real tournament server: one
// vantor-service on 127.0.0.1 with its own table server, four copies of the program in this
// process (each with its own context, home folder and account), the seats taken by clicks in the
// tournament window, the game played through the windows' clicks and buttons, and the scores read
// back from the service.
#include "app.h"
#include "engine/computer.h"
#include "engine/exchange.h"
#include "i18n/words.h"
#include "lan/codec.h"
#include "lan/tour_session.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "online/ui/form_tour4.h"
#include "records/club.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/service/service_process.h"
#include "tests/test_context.h"
#include "ui/qtext.h"
#include "ui/zov_cards_button.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using test::waitFor;

// One copy of the program at the tournament table.
struct TPlayerWindow {
    int seat = 0;
    online::TZovUser user;
    std::unique_ptr<test::TTestContext> context;
    std::unique_ptr<TForm1> form;
    int tourWindows = 0;
    std::vector<QString> notices;
};

class TourServiceGame : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        data = test::freshFolder("vantor-tour-game");
        service = std::make_unique<test::TServiceProcess>(data, test::testDatabase(data));
        ASSERT_GT(service->port(), 0) << service->readyLine();
        const std::string& line = service->readyLine();
        const std::size_t at = line.find("tournament=");
        ASSERT_NE(at, std::string::npos) << line;
        base = std::atoi(line.c_str() + at + 11);
        ASSERT_GT(base, 0) << line;
        http = online::makeQtHttpTransport();
        client = std::make_unique<online::TServiceClient>(*http, online::serviceEndpoints(root()));
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [this] { lookAtModal(); });
        watcher.start();
        // A game that went wrong with a window open ends instead of waiting for ever.
        rescue.setSingleShot(true);
        rescue.setInterval(120000);
        QObject::connect(&rescue, &QTimer::timeout, [this] {
            std::string state;
            for (const auto& p : players)
                state += " " + p->user.Nick + ": " + std::to_string(p->tourWindows) +
                         " tournament windows" + (p->context->http->busy() ? ", waiting;" : ";");
            ADD_FAILURE() << "a window was still open after the overall deadline;" << state;
            while (QWidget* w = QApplication::activeModalWidget()) {
                if (auto* d = dynamic_cast<QDialog*>(w)) {
                    d->done(QDialog::Rejected);
                } else {
                    w->close();
                }
                QApplication::processEvents();
                if (QApplication::activeModalWidget() == w) break;
            }
        });
        rescue.start();
    }
    void TearDown() override {
        watcher.stop();
        rescue.stop();
        for (auto& p : players) p->form.reset();
        players.clear();
        client.reset();
        if (service) {
            EXPECT_EQ(service->stop(), 0);
        }
        service.reset();
        fs::remove_all(data);
    }

    std::string root() const { return "http://127.0.0.1:" + std::to_string(service->port()); }

    TPlayerWindow& addPlayer(int seat, const std::string& nick) {
        auto p = std::make_unique<TPlayerWindow>();
        p->seat = seat;
        p->user.Nick = nick;
        p->user.Pw = "secret1";
        p->user.City = "Town";
        p->user.Country1 = "Land";
        p->user.Country2 = "1-001";
        p->user.EMail = nick + "@example.org";
        EXPECT_EQ(client->saveUser(p->user), online::TUserSave::Saved) << nick;
        p->context = std::make_unique<test::TTestContext>(test::scratchFolder("tourgame-" + nick));
        test::TTestContext& ctx = *p->context;
        ctx.http = online::makeQtHttpTransport();
        ctx.serviceRoot = root();
        ctx.runModal = [](QDialog& d) { return d.exec(); }; // as in the program
        TPlayerWindow* self = p.get();
        ctx.notice = [self](const QString& a, const QString& b, QWidget*) {
            self->notices.push_back(b.isEmpty() ? a : a + "|" + b);
        };
        fs::create_directories(ctx.home);
        EXPECT_TRUE(seedClubFiles(ctx.home));
        TSettings stored;
        stored.PlayerName = nick;
        applyWorldTopTenDefaults(stored);
        std::ofstream(ctx.home / "Vantor4.ini", std::ios::binary) << SettingsFileBytes(stored);
        ctx.account.State = online::TAccountState::LoggedIn;
        ctx.account.User = p->user;
        p->form = std::make_unique<TForm1>(ctx);
        TForm1& f = *p->form;
        f.CuePlayer = [](std::string_view, bool) {};
        f.ShowMessage = [](const QString&, TMessageIcon) {};
        f.AskYesNo = [](const QString&) { return true; };
        f.TourOwnAddress = [] { return QStringLiteral("127.0.0.1"); };
        f.show();
        EXPECT_TRUE(waitFor([&f] { return f.OnlineFinished; }, 30000)) << nick;
        f.LeaveOpeningScreen();
        EXPECT_TRUE(f.MenuShown) << nick;
        players.push_back(std::move(p));
        return *players.back();
    }

    // The four programs share this process's events: one program's wait for an answer of the
    // service runs the others' events. A click (user input, which never arrives during a
    // program's own wait) that opens a window there would hold the waiting program's request
    // under that window's loop; so the clicks come while no program waits.
    bool anyWaits() const {
        for (const auto& p : players)
            if (p->context->http->busy()) return true;
        return false;
    }

    // A click on the tournament icon; one that would land during a wait comes again.
    void clickIcon(TPlayerWindow& p) {
        QTimer::singleShot(5, p.form.get(), [this, &p] {
            if (anyWaits()) {
                clickIcon(p);
            } else {
                p.form->Adverts[TForm1::AdvTournament].open();
            }
        });
    }

    TPlayerWindow* ownerOf(const QWidget* w) {
        for (auto& p : players)
            if (w && w->parentWidget() == p->form.get()) return p.get();
        return nullptr;
    }

    // Answers the windows that the real exec() shows: the first tournament window of each
    // player takes its seat and opens the next player's; every other window is closed.
    void lookAtModal() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->property("answered").toBool()) return;
        if (auto* t = dynamic_cast<TFTour4*>(w); t && !t->TablesRead) return;
        if (anyWaits()) return;
        w->setProperty("answered", true);
        if (auto* t = dynamic_cast<TFTour4*>(w)) {
            TPlayerWindow* p = ownerOf(t);
            EXPECT_NE(p, nullptr) << "a tournament window of no player";
            if (p && ++p->tourWindows == 1) {
                EXPECT_EQ(t->ServerAddress, "127.0.0.1");
                EXPECT_EQ(t->BasePort, base);
                EXPECT_EQ(t->LabelServer->text(), qw(words::ServerOn));
                for (int s = 1; s < p->seat; ++s)
                    EXPECT_EQ(t->ButtonT(kTable, s)->text(),
                              QString::fromStdString(
                                  players[static_cast<std::size_t>(s - 1)]->user.Nick));
                EXPECT_EQ(t->ButtonT(kTable, p->seat)->text(), qw(words::Free));
                t->ButtonT(kTable, p->seat)->click();
                if (p->seat < 4) {
                    clickIcon(*players[static_cast<std::size_t>(p->seat)]);
                }
                return;
            }
        }
        if (auto* d = dynamic_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }

    // One step of one window's player, through the window's clicks and buttons; true when it
    // acted. Seat 1 paces the exchange and the rounds with its action button.
    static bool act(TPlayerWindow& p) {
        TForm1& f = *p.form;
        TGameRecord& r = f.R;
        if (!r.gameRunning || r.gameOver) return false;
        if (r.RoundPhase == 2 && r.turn == kLocalSeat) {
            TGameRecord scratch = r;
            decideMove(scratch, kLocalSeat);
            for (int k = 1; k <= scratch.selection.count; ++k)
                f.HandClick(kLocalSeat, f.HandLeft[kLocalSeat][scratch.selection.slot[k]], false);
            if (scratch.selection.count == 0) {
                f.Button8Click();
            } else {
                f.Button7Click();
            }
            return true;
        }
        if (r.turn == tsVantorChoosing || r.turn == tsViceChoosing) {
            const int cards = r.turn == tsVantorChoosing ? 2 : 1;
            for (const auto& code : givingRuleCards(r, kLocalSeat, cards))
                f.HandClick(kLocalSeat, f.HandLeft[kLocalSeat][findCard(r, kLocalSeat, code)],
                            false);
            f.Button7Click();
            return true;
        }
        if (p.seat == 1 && f.Button7->isEnabled() &&
            (r.RoundPhase == 1 || r.turn == tsVantorGives || r.turn == tsMinisterGives ||
             r.turn == tsViceGives || r.turn == tsRoundOver)) {
            f.Button7Click();
            return true;
        }
        return false;
    }

    static constexpr int kTable = 4; // three rounds without jokers
    fs::path data;
    std::unique_ptr<test::TServiceProcess> service;
    int base = 0;
    std::unique_ptr<online::THttpTransport> http;
    std::unique_ptr<online::TServiceClient> client;
    std::vector<std::unique_ptr<TPlayerWindow>> players;
    QTimer watcher;
    QTimer rescue;
};

TEST_F(TourServiceGame, FourWindowsTakeTheSeatsPlayAWholeGameAndAreScored) {
    QElapsedTimer overall;
    overall.start();
    const char* names[4] = {"Wanda", "Xenia", "Yakov", "Zoya"};
    for (int s = 1; s <= 4; ++s) addPlayer(s, names[s - 1]);
    ASSERT_EQ(players.size(), 4u);
    for (auto& p : players) ASSERT_TRUE(p->form->Adverts[TForm1::AdvTournament].open);

    // The first player's icon opens the tournament window; each seat taken opens the next
    // player's. The fourth seat starts the game: the deal closes every tournament window.
    clickIcon(*players[0]);
    const bool dealt = waitFor(
        [this] {
            for (auto& p : players)
                if (!p->form->R.gameRunning) return false;
            return !QApplication::activeModalWidget();
        },
        60000);
    ASSERT_TRUE(dealt) << "the deal did not reach every window";
    const lan::TTourOptions o = lan::tourTableOptions(kTable);
    for (auto& p : players) {
        SCOPED_TRACE(p->user.Nick);
        TForm1& f = *p->form;
        EXPECT_EQ(p->tourWindows, 1);
        EXPECT_EQ(f.R.mode, TTableMode::Tournament);
        EXPECT_EQ(f.R.RoundsPerGame, 3);
        EXPECT_EQ(f.R.NoJokers, o.noJokers);
        EXPECT_TRUE(f.R.NoJokers);
        EXPECT_EQ(f.R.QuickGame, o.quickGame);
        ASSERT_NE(f.TourSession(), nullptr);
        EXPECT_EQ(f.TourSession()->table(), kTable);
        EXPECT_EQ(f.TourSession()->seat(), p->seat);
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(f.R.seatName[static_cast<std::size_t>(f.TourSession()->localSeatOf(s))],
                      names[s - 1]);
        EXPECT_EQ(f.Button7->isEnabled(), p->seat == 1) << "seat 1 begins the round";
    }

    // The whole game, one step of one window at a time so the sockets' events run in between.
    std::size_t next = 0;
    const bool over = waitFor(
        [&] {
            if (!QApplication::activeModalWidget()) {
                for (std::size_t k = 0; k < players.size(); ++k) {
                    TPlayerWindow& p = *players[(next + k) % players.size()];
                    if (act(p)) {
                        next = (next + k + 1) % players.size();
                        break;
                    }
                }
            }
            for (auto& p : players)
                if (!p->form->R.gameOver || !p->form->Button8->isEnabled()) return false;
            return true;
        },
        120000 - std::min<qint64>(overall.elapsed(), 60000));
    ASSERT_TRUE(over) << "the game did not end in time: seat 1 turn "
                      << int(players[0]->form->R.turn) << " round "
                      << players[0]->form->R.RoundNumber;

    // The server's end: "Exit to menu" in every window, the same points everywhere.
    std::array<int, 5> points{};
    for (auto& p : players) {
        SCOPED_TRACE(p->user.Nick);
        TForm1& f = *p->form;
        EXPECT_EQ(f.R.RoundNumber, 3);
        EXPECT_EQ(f.Button8->text(), qw(words::ExitToMenu));
        EXPECT_FALSE(f.Edit1->isEnabled());
        EXPECT_TRUE(p->notices.empty()) << p->notices.front().toStdString();
        points[static_cast<std::size_t>(p->seat)] = f.R.GamePoints[kLocalSeat];
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(f.R.GamePoints[static_cast<std::size_t>(f.TourSession()->localSeatOf(s))],
                      players[static_cast<std::size_t>(s - 1)]->form->R.GamePoints[kLocalSeat]);
    }

    // The service scored the game: one game each, the points of the table, the seats free.
    int total = 0;
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(names[s - 1]);
        const auto rating = client->tourRating(names[s - 1]);
        ASSERT_TRUE(rating.has_value());
        EXPECT_EQ(rating->games, 1);
        EXPECT_EQ(rating->score, points[static_cast<std::size_t>(s)]);
        total += rating->score;
        EXPECT_TRUE(waitFor([&] {
            const auto seat = client->readSeat(kTable, s);
            return seat && seat->empty();
        })) << "the seat is free for the next game";
    }
    EXPECT_EQ(total, 3 * (9 + 6 + 3));
    online::TRecordList top;
    ASSERT_TRUE(client->tourTopTen(online::TTourOrder::Score, top));
    for (const char* name : names) {
        bool listed = false;
        for (int k = 1; k <= 10; ++k) listed |= top[static_cast<std::size_t>(k)].Nick == name;
        EXPECT_TRUE(listed) << name << " in the top ten";
    }

    // "Exit to menu": the bookkeeping runs, the tournament window comes back and, closed, leaves
    // the main menu.
    for (auto& p : players) {
        SCOPED_TRACE(p->user.Nick);
        TForm1& f = *p->form;
        f.Button8Click();
        EXPECT_TRUE(
            waitFor([&] { return p->tourWindows == 2 && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(f.MenuShown);
        EXPECT_FALSE(f.TourSession()->tournamentMode());
        EXPECT_TRUE(fs::exists(p->context->home / "History"));
    }
    EXPECT_LT(overall.elapsed(), 120000);
}

} // namespace
} // namespace vantor
