// The tournament through the main window: the tournament window's seats against a real
// vantor-service on 127.0.0.1, the socket `CS` against a scripted tournament server in the test
// (three players of which are copies of the tournament session in memory), a whole game through
// the window's clicks and buttons, the notices of an early end, the same-address refusal and the
// top ten.
#include "app.h"
#include "engine/computer.h"
#include "engine/exchange.h"
#include "i18n/words.h"
#include "lan/codec.h"
#include "lan/memo.h"
#include "lan/tour_session.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "online/ui/form_tour4.h"
#include "online/ui/form_tour_top10.h"
#include "records/club.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/lan/tour_table.h"
#include "tests/qt_wait.h"
#include "tests/service/service_suite.h"
#include "tests/test_context.h"
#include "ui/form_aux.h"
#include "ui/form_link.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"
#include "ui/zov_cards_button.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using lan::buildTourFrame;
using lan::tourFrameSeat;
using lan::tourFrameText;
using test::waitFor;

// A tournament server for one table in the test: the window's player connects at seat 4 over
// TCP; seats 1 to 3 are copies of the tournament session in memory, played by the computer
// player through the same clicks and buttons as in the session tests.
class TScriptedServer {
public:
    // `listening` is the table's port, held by the suite from its start so that no other
    // program on the machine can take it between tests.
    TScriptedServer(int table, QTcpServer& listening, std::uint64_t seed)
        : table_(table), server_(listening), source_(seed) {
        EXPECT_TRUE(server_.isListening()) << table;
        // Connections a previous test left unanswered are not this game's.
        while (QTcpSocket* s = server_.nextPendingConnection()) s->abort();
        QObject::connect(&server_, &QTcpServer::newConnection, &context_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                if (socket_) {
                    s->abort();
                    continue;
                }
                socket_ = s;
                QObject::connect(s, &QIODevice::readyRead, &context_, [this] { readClient(); });
                QObject::connect(s, &QAbstractSocket::disconnected, &context_,
                                 [this] { clientGone = true; });
            }
        });
        for (int s = 1; s <= 3; ++s) {
            copies[s] = std::make_unique<lan::test::TTourCopy>();
            copies[s]->session.seatTaken(table, s, lan::test::tourGame("C" + std::to_string(s)));
            copies[s]->session.connected();
        }
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
        timer_.start();
    }

    ~TScriptedServer() {
        if (socket_) {
            socket_->disconnect(&context_);
            socket_->abort();
            socket_->deleteLater();
        }
    }

    // Sends bytes to the window's socket as they are.
    void toClient(const std::string& bytes) {
        if (socket_) socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    void toCopies(int from, const std::string& frame) {
        for (int s = 1; s <= 3; ++s)
            if (s != from) copies[s]->session.received(frame);
    }
    bool everyoneDone() const {
        for (int s = 1; s <= 3; ++s)
            if (!copies[s]->record.gameOver) return false;
        return true;
    }

    std::array<std::unique_ptr<lan::test::TTourCopy>, 4> copies;
    std::vector<std::string> fromClient; // whole 50-byte frames the window sent
    std::string lastDeal;
    int deals = 0;
    bool clientGone = false;
    bool playCopies = true;
    // Extra frames to send right after the first deal (the same read when possible).
    std::string afterFirstDeal;

private:
    void readClient() {
        buffer_ += socket_->readAll().toStdString();
        while (buffer_.size() >= lan::kTourFrameLength) {
            const std::string frame = buffer_.substr(0, lan::kTourFrameLength);
            buffer_.erase(0, lan::kTourFrameLength);
            fromClient.push_back(frame);
            const std::string text(tourFrameText(frame));
            if (text == "connect") {
                deal();
            } else if (text == "TOut") {
                toCopies(0, buildTourFrame("T", 4));
            } else if (frame[0] == 'h' || frame[0] == 's') {
                toCopies(4, frame);
            }
        }
    }
    void deal() {
        const lan::TTourOptions o = lan::tourTableOptions(table_);
        deck_.RoundsPerGame = o.roundsPerGame;
        deck_.NoJokers = o.noJokers;
        deck_.QuickGame = o.quickGame;
        shuffleDeck(deck_, source_);
        if (o.noJokers) removeJokers(deck_);
        lastDeal = lan::buildDeal(deck_);
        ++deals;
        for (int s = 1; s <= 3; ++s) copies[s]->session.received(lastDeal);
        toClient(lastDeal + (deals == 1 ? afterFirstDeal : std::string()));
    }
    void step() {
        for (int s = 1; s <= 3; ++s) {
            lan::test::TTourCopy& c = *copies[s];
            while (c.collected < c.wire.sent.size()) {
                const std::string frame = c.wire.sent[c.collected++];
                const std::string text(tourFrameText(frame));
                if (text == "bnext") {
                    deal();
                } else if (frame[0] == 'h' || frame[0] == 's') {
                    toCopies(s, frame);
                    toClient(frame);
                }
            }
        }
        if (!playCopies) return;
        // One step of one copy per tick, so the window's events run in between.
        for (int s = 1; s <= 3; ++s) {
            lan::test::TTourCopy& c = *copies[s];
            TGameRecord& r = c.record;
            if (!r.gameRunning || r.gameOver) continue;
            const bool pressable = c.view.enabled[7];
            bool acted = false;
            if (r.RoundPhase == 1) {
                if (s == 1 && pressable) {
                    pressButton7(r, c.view, c.source);
                    acted = true;
                }
            } else if (r.turn == kLocalSeat) {
                lan::test::tourLocalMove(c);
                acted = true;
            } else if (r.turn == tsVantorChoosing || r.turn == tsViceChoosing) {
                lan::test::tourLocalGifts(c, r.turn == tsVantorChoosing ? 2 : 1);
                acted = true;
            } else if (s == 1 && pressable &&
                       (r.turn == tsVantorGives || r.turn == tsMinisterGives ||
                        r.turn == tsViceGives || r.turn == tsRoundOver)) {
                c.view.enabled[7] = false;
                pressButton7(r, c.view, c.source);
                acted = true;
            }
            if (acted) return;
        }
    }

    int table_;
    QTcpServer& server_;
    QObject context_; // ends the connection to the suite's server with this object
    QTcpSocket* socket_ = nullptr;
    std::string buffer_;
    TGameRecord deck_;
    TShuffleSource source_;
    QTimer timer_;
};

// With VANTOR_SHOTS naming a folder (a run under a real display), the screen at a few points of
// the tests is saved there for a person to look at.
void shot(const char* name, QWidget* only = nullptr) {
    const char* folder = std::getenv("VANTOR_SHOTS");
    if (!folder || !*folder) return;
    // A window just shown reaches the screen after a few rounds of events.
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 300) QApplication::processEvents();
    const QString file = QString::fromLocal8Bit(folder) + "/" + name + ".png";
    if (only) {
        only->grab().save(file);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        screen->grabWindow(0).save(file);
    }
}

class TourWindow : public test::TServiceSuite {
protected:
    static void SetUpTestSuite() {
        // The tables here are served by the test's own scripted servers: the suite holds the
        // ten table ports from the start, so the service's table server finds them taken and
        // stays closed, while its table list still names the ports above the base. Holding them
        // for the whole suite keeps other programs' connections from taking one between tests.
        testApp();
        tables_ = new std::array<QTcpServer, lan::kTourTables + 1>;
        for (int attempt = 0; attempt < 50 && !holdTablePorts(); ++attempt) {
        }
        const int first = (*tables_)[1].serverPort();
        startService("vantor-tour-window", {"--tournament-port", std::to_string(first - 1)});
        const std::string& line = service_->readyLine();
        const std::size_t at = line.find("tournament=");
        base_ = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 11);
    }
    static void TearDownTestSuite() {
        test::TServiceSuite::TearDownTestSuite();
        delete tables_;
    }

    void SetUp() override {
        testApp();
        ASSERT_GT(service_->port(), 0) << service_->readyLine();
        ASSERT_GT(base_, 0) << service_->readyLine();
        ctx.http = online::makeQtHttpTransport();
        ctx.serviceRoot = root();
        ctx.runModal = [](QDialog& d) { return d.exec(); }; // as in the program
        ctx.notice = [this](const QString& a, const QString& b, QWidget*) {
            notices.push_back(b.isEmpty() ? a : a + "|" + b);
        };
        fs::create_directories(ctx.home);
        ASSERT_TRUE(seedClubFiles(ctx.home));
        TSettings stored;
        stored.PlayerName = "Olga";
        applyWorldTopTenDefaults(stored);
        std::ofstream(ctx.home / "Vantor4.ini", std::ios::binary) << SettingsFileBytes(stored);
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [this] { lookAtModal(); });
        watcher.start();
        // A test that went wrong with a window open ends instead of waiting for ever.
        rescue.setSingleShot(true);
        rescue.setInterval(90000);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was still open";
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
        form.reset();
    }

    static online::TServiceClient& client() {
        static auto http = online::makeQtHttpTransport();
        static online::TServiceClient c(*http, {});
        c.setEndpoints(online::serviceEndpoints(root())); // each suite starts its own service
        return c;
    }
    static online::TZovUser account(const std::string& nick) {
        online::TZovUser u;
        u.Nick = nick;
        u.Pw = "secret1";
        u.City = "Town";
        u.Country1 = "Land";
        u.Country2 = "1-001";
        u.EMail = nick + "@example.org";
        EXPECT_EQ(client().saveUser(u), online::TUserSave::Saved) << nick;
        return u;
    }
    static void takeSeat(const online::TZovUser& u, int table, int seat, const std::string& ip) {
        online::TZovClient c;
        c.Nick = u.Nick;
        c.Country = u.Country2;
        c.City = u.City;
        c.Sex = "M";
        c.IP = ip;
        ASSERT_EQ(client().writeSeat(table, seat, online::TSeatAction::Take, c, u.Pw),
                  online::TSeatWrite::Done);
    }

    void makeForm(const online::TZovUser& me) {
        ctx.account.State = online::TAccountState::LoggedIn;
        ctx.account.User = me;
        form = std::make_unique<TForm1>(ctx);
        form->CuePlayer = [this](std::string_view cue, bool) { cues.emplace_back(cue); };
        form->ShowMessage = [](const QString&, TMessageIcon) {};
        form->AskYesNo = [](const QString&) { return true; };
        form->TourOwnAddress = [this] { return ownAddress; };
        // Shown as main() shows it; the start-up's own requests are over before a click.
        form->show();
        ASSERT_TRUE(waitFor([this] { return form->OnlineFinished; }, 30000));
        form->LeaveOpeningScreen();
        ASSERT_TRUE(form->MenuShown);
    }

    // A click on the tournament icon: user input, which never arrives while the window waits for
    // an answer of the service, so a click that would land then comes again.
    void clickTournamentIcon() {
        QTimer::singleShot(5, form.get(), [this] {
            if (ctx.http->busy()) {
                clickTournamentIcon();
            } else {
                form->Adverts[TForm1::AdvTournament].open();
            }
        });
    }

    // Answers the windows that the real exec() shows.
    void lookAtModal() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->property("answered").toBool()) return;
        if (ctx.http && ctx.http->busy()) return;
        // The tournament window reads its tables as it opens; a player clicks once they show.
        if (auto* t = dynamic_cast<TFTour4*>(w); t && !t->TablesRead) return;
        w->setProperty("answered", true);
        if (auto* t = dynamic_cast<TFTour4*>(w)) {
            ++tourWindows;
            if (onTour) {
                auto handler = std::move(onTour);
                onTour = nullptr;
                handler(*t);
                return;
            }
        }
        if (auto* link = dynamic_cast<TFormLink*>(w)) {
            notices.push_back(link->Label1->text() + "|" + link->Label2->text());
            if (noticeShot) shot(noticeShot);
        }
        if (auto* d = dynamic_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }

    // The window's own player: the computer player's choice clicked into the hand.
    void playLocal() {
        TGameRecord& r = form->R;
        if (r.turn == kLocalSeat && r.RoundPhase == 2) {
            TGameRecord scratch = r;
            decideMove(scratch, kLocalSeat);
            for (int k = 1; k <= scratch.selection.count; ++k)
                form->HandClick(kLocalSeat, form->HandLeft[kLocalSeat][scratch.selection.slot[k]],
                                false);
            if (scratch.selection.count == 0)
                form->Button8Click();
            else
                form->Button7Click();
        } else if (r.turn == tsVantorChoosing || r.turn == tsViceChoosing) {
            const int cards = r.turn == tsVantorChoosing ? 2 : 1;
            for (const auto& code : givingRuleCards(r, kLocalSeat, cards))
                form->HandClick(kLocalSeat,
                                form->HandLeft[kLocalSeat][findCard(r, kLocalSeat, code)], false);
            form->Button7Click();
        }
    }

    static inline int base_ = 0;
    // The scripted servers' ports, table t at index t, listening for the whole suite.
    static inline std::array<QTcpServer, lan::kTourTables + 1>* tables_ = nullptr;

    // Takes a free port for table 1 and the nine above it; false when one of those is in use.
    static bool holdTablePorts() {
        for (QTcpServer& s : *tables_) s.close();
        if (!(*tables_)[1].listen(QHostAddress::LocalHost, 0)) return false;
        const int first = (*tables_)[1].serverPort();
        if (first + lan::kTourTables - 1 > 65535) return false;
        for (int t = 2; t <= lan::kTourTables; ++t)
            if (!(*tables_)[t].listen(QHostAddress::LocalHost, static_cast<quint16>(first + t - 1)))
                return false;
        return true;
    }
    static QTcpServer& table(int t) { return (*tables_)[t]; }
    test::TTestContext ctx{test::scratchFolder(
        std::string("tour-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::unique_ptr<TForm1> form;
    QTimer watcher;
    QTimer rescue;
    std::function<void(TFTour4&)> onTour;
    const char* noticeShot = nullptr;
    int tourWindows = 0;
    QString ownAddress = QStringLiteral("127.0.0.1");
    std::vector<QString> notices;
    std::vector<std::string> cues;
};

struct TTableGame {
    int table;
    const char* names[4];
};

class TourGameThroughTheWindow : public TourWindow,
                                 public ::testing::WithParamInterface<TTableGame> {};

TEST_P(TourGameThroughTheWindow, TheLastSeatStartsAGameThatIsPlayedToTheEndAndBackToTheTables) {
    const TTableGame& g = GetParam();
    std::array<online::TZovUser, 5> users;
    for (int s = 1; s <= 4; ++s) users[s] = account(g.names[s - 1]);
    for (int s = 1; s <= 3; ++s) takeSeat(users[s], g.table, s, "127.0.0.1");
    TScriptedServer server(g.table, table(g.table), 5 + g.table);
    // A chat line of seat 3 in the same read as the deal.
    std::string hello = "sHello";
    hello.resize(49, '#');
    hello.push_back('3');
    server.afterFirstDeal = hello;
    makeForm(users[4]);

    // The tournament icon opens the window; the seats read as the service holds them, and a
    // click on the last one takes it.
    ASSERT_TRUE(form->Adverts[TForm1::AdvTournament].open);
    onTour = [&](TFTour4& t) {
        EXPECT_TRUE(t.TablesRead);
        EXPECT_EQ(t.ServerAddress, "127.0.0.1");
        EXPECT_EQ(t.BasePort, base_);
        EXPECT_EQ(t.LabelServer->text(), qw(words::ServerOff)) << "the service's own tables";
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(t.ButtonT(g.table, s)->text(), QString::fromLatin1(g.names[s - 1]));
        EXPECT_EQ(t.ButtonT(g.table, 4)->text(), qw(words::Free));
        EXPECT_TRUE(t.LabelScore->text().startsWith(qw(words::YourScore)));
        if (g.table == 7) shot("tournament_window");
        t.ButtonT(g.table, 4)->click();
    };
    clickTournamentIcon();
    // The first deal closes the tournament window and opens the table.
    ASSERT_TRUE(waitFor([this] { return form->R.gameRunning; }, 20000));
    EXPECT_EQ(tourWindows, 1);
    ASSERT_EQ(server.fromClient.size(), 1u);
    EXPECT_EQ(tourFrameText(server.fromClient[0]), "connect");
    EXPECT_EQ(tourFrameSeat(server.fromClient[0]), 4);
    const auto seatNow = client().readSeat(g.table, 4);
    ASSERT_TRUE(seatNow);
    EXPECT_EQ(seatNow->Nick, users[4].Nick);

    TGameRecord& r = form->R;
    const lan::TTourOptions o = lan::tourTableOptions(g.table);
    EXPECT_EQ(r.mode, TTableMode::Tournament);
    EXPECT_EQ(r.RoundsPerGame, 3);
    EXPECT_EQ(r.QuickGame, o.quickGame);
    EXPECT_EQ(r.NoJokers, o.noJokers);
    EXPECT_EQ(form->Player.slot, kSlotTournament);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(r.seatName[static_cast<std::size_t>(form->TourSession()->localSeatOf(s))],
                  users[s].Nick);
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(form->ImTimer[s]->isVisible());
    EXPECT_TRUE(form->Edit1->isVisible());
    // Seat 1 paces the rounds: this player's action button waits.
    EXPECT_FALSE(form->Button7->isEnabled());
    ASSERT_TRUE(waitFor([&] { return form->TourSession()->memo().lines()[0].used; }));
    EXPECT_EQ(form->TourSession()->memo().lines()[0].text, "Hello");
    EXPECT_EQ(form->TourSession()->memo().lines()[0].colour, lan::roleColour(3));

    // A chat line typed at the table reaches the other players.
    form->Edit1->setText("Hi all");
    form->BitBtn1Click();
    ASSERT_TRUE(waitFor([&] { return server.copies[1]->session.memo().lines()[0].used; }));
    EXPECT_EQ(server.copies[1]->session.memo().lines()[0].text, "Hi all");
    EXPECT_EQ(server.copies[1]->session.memo().lines()[0].colour, lan::roleColour(4));
    EXPECT_EQ(form->TourSession()->memo().lines()[1].text, "Hi all");
    if (g.table == 7) {
        for (int i = 0; i < 3; ++i) form->TimerTimer();
        shot("tournament_table");
    }

    // The game, played by the window's player through its clicks and buttons.
    const bool done = waitFor(
        [&] {
            if (!QApplication::activeModalWidget()) playLocal();
            return r.gameOver && server.everyoneDone();
        },
        60000);
    ASSERT_TRUE(done) << "turn " << int(r.turn) << " round " << r.RoundNumber;
    EXPECT_EQ(server.deals, 3);
    EXPECT_EQ(r.RoundNumber, 3);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(r.GamePoints[static_cast<std::size_t>(form->TourSession()->localSeatOf(s))],
                  server.copies[s]->record.GamePoints[kLocalSeat]);
    for (const std::string& frame : server.fromClient) {
        EXPECT_EQ(frame.size(), lan::kTourFrameLength);
        EXPECT_EQ(tourFrameSeat(frame), 4);
    }
    // The end from the server: "Exit to menu" for every player.
    server.toClient(buildTourFrame("e", 0));
    ASSERT_TRUE(waitFor([this] { return form->Button8->isEnabled(); }));
    EXPECT_EQ(form->Button8->text(), qw(words::ExitToMenu));
    EXPECT_FALSE(form->Edit1->isEnabled());
    form->Button8Click();
    // The bookkeeping ran and the tables came back.
    EXPECT_TRUE(waitFor([this] { return tourWindows == 2 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(form->MenuShown);
    EXPECT_FALSE(form->TourSession()->tournamentMode());
    EXPECT_TRUE(fs::exists(ctx.home / "History"));
}

INSTANTIATE_TEST_SUITE_P(Tables, TourGameThroughTheWindow,
                         ::testing::Values(TTableGame{7, {"Anya", "Boris", "Clara", "Denis"}},
                                           TTableGame{10, {"Egor", "Fedor", "Galina", "Hanna"}}));

TEST_F(TourWindow, TheLocalClockRunsOutOnceAndTheGameIsLost) {
    std::array<online::TZovUser, 5> users;
    const char* names[4] = {"Ivan", "Julia", "Kirill", "Lidia"};
    for (int s = 1; s <= 4; ++s) users[s] = account(names[s - 1]);
    // The window's player takes seat 1 this time and must begin the round; the others wait.
    for (int s = 2; s <= 4; ++s) takeSeat(users[s], 2, s, "127.0.0.1");
    TScriptedServer server(2, table(2), 3);
    server.playCopies = false;
    // The notice as the program shows it: its own window, run modally.
    ctx.notice = [this](const QString& a, const QString& b, QWidget* parent) {
        TFormLink link(a, b, QString(), parent, qw(words::Attention), qw(words::Ok));
        ctx.runModal(link);
    };
    noticeShot = "time_up_notice";
    makeForm(users[1]);
    onTour = [](TFTour4& t) { t.ButtonT(2, 1)->click(); };
    clickTournamentIcon();
    ASSERT_TRUE(waitFor([this] { return form->R.gameRunning; }, 20000));
    ASSERT_TRUE(form->Button7->isEnabled());
    ASSERT_EQ(form->TourSession()->clockSeat(), kLocalSeat);
    for (int i = 0; i < lan::kMoveSeconds + 5; ++i) form->TimerTimer();
    ASSERT_TRUE(waitFor([&] {
        for (const std::string& f : server.fromClient)
            if (tourFrameText(f) == "TOut") return true;
        return false;
    }));
    int timeOuts = 0;
    for (const std::string& f : server.fromClient) timeOuts += tourFrameText(f) == "TOut";
    EXPECT_EQ(timeOuts, 1);
    EXPECT_TRUE(form->R.gameOver);
    EXPECT_EQ(form->R.turn, tsBrokenOff);
    EXPECT_FALSE(form->Button7->isEnabled());
    EXPECT_TRUE(form->Button8->isEnabled());
    EXPECT_EQ(std::count(notices.begin(), notices.end(),
                         qw(words::YourTimeIsUp) + "|" + qw(words::YouLose)),
              1);
    EXPECT_GT(std::count(cues.begin(), cues.end(), "STimerA"), 0);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "STimerB"), lan::kUrgentSeconds);
    // The other players learn of it from the server.
    EXPECT_TRUE(waitFor([&] { return server.copies[2]->record.gameOver; }));
    EXPECT_EQ(server.copies[2]->events.ends.at(0).first, lan::TTourEnd::OpponentTimeUp);
    EXPECT_TRUE(waitFor([&] { return server.clientGone; }));
}

TEST_F(TourWindow, APlayerWhoLeavesOrALostServerEndsTheGameWithItsNotice) {
    std::array<online::TZovUser, 5> users;
    const char* names[4] = {"Maria", "Nikita", "Oksana", "Pavel"};
    for (int s = 1; s <= 4; ++s) users[s] = account(names[s - 1]);
    for (int s = 1; s <= 3; ++s) takeSeat(users[s], 4, s, "127.0.0.1");
    TScriptedServer server(4, table(4), 9);
    server.playCopies = false;
    makeForm(users[4]);
    onTour = [](TFTour4& t) { t.ButtonT(4, 4)->click(); };
    clickTournamentIcon();
    ASSERT_TRUE(waitFor([this] { return form->R.gameRunning; }, 20000));
    EXPECT_TRUE(form->R.NoJokers);
    EXPECT_FALSE(form->R.QuickGame);
    server.toClient(buildTourFrame("abort2", 2));
    ASSERT_TRUE(waitFor([this] { return form->R.gameOver; }));
    const QString left = qw(words::Player) + " " + QString::fromLatin1(names[1]) + " " +
                         qw(words::InterruptedTheGame) + "|" + qw(words::YouWon);
    EXPECT_TRUE(waitFor([&] { return std::count(notices.begin(), notices.end(), left) == 1; }))
        << (notices.empty() ? QString() : notices.back()).toStdString();
    EXPECT_TRUE(form->Button8->isEnabled());
    EXPECT_TRUE(std::count(cues.begin(), cues.end(), "WWrongs") >= 1);
    // Leaving by the table's menu entry instead returns to the main menu.
    form->QuitClick();
    EXPECT_TRUE(form->MenuShown);
    EXPECT_FALSE(form->Timer->isActive());
}

TEST_F(TourWindow, ASeatIsRefusedBeforeAnyWriteWhenALowerSeatHasTheSameAddress) {
    // The service tells of a tournament server elsewhere, where seat 1 of table 2 is held from
    // this machine's address.
    class TScripted : public online::THttpTransport {
    public:
        online::THttpReply send(const online::THttpRequest& request) override {
            bodies.push_back(request.body);
            auto ok = [](std::string body) {
                return online::THttpReply{online::THttpFailure::None, 200, std::move(body)};
            };
            const std::string& b = request.body;
            if (b.find("readtable410") != std::string::npos) {
                std::string reply;
                for (int t = 1; t <= 10; ++t) {
                    reply += "$" + std::to_string(t) + " 10.20.30.40 " + std::to_string(7000 + t) +
                             " Y 1 #";
                    for (int s = 1; s <= 4; ++s)
                        reply += t == 2 && s == 1 ? " Quentin 5 2 3 1-001 Town M 10.9.8.7"
                                                  : " X 0 0 0 X X X X";
                    reply += "*";
                }
                return ok(reply);
            }
            if (b.find("serverinforead") != std::string::npos) return ok("$Y Running");
            if (b.find("readclient") != std::string::npos)
                return ok("$Quentin 5 2 3 1-001 Town M 10.9.8.7");
            if (b.find("readrating") != std::string::npos) return ok("$12 3 4");
            if (b.find("top10") != std::string::npos)
                return ok(
                    "$1 Quentin Town 1-001 M 120*$2 Roman Lake 1-002 M 96*"
                    "$3 Sasha Hill 2-003 W 75*$4 Tolya Port 3-004 M 41*$5 Vera Bay 1-001 W 12*");
            if (b.find("place") != std::string::npos) return ok("$7");
            return ok("$no");
        }
        std::vector<std::string> bodies;
    } http;
    online::TServiceClient service(http, online::serviceEndpoints("http://service.test"));
    ctx.account.State = online::TAccountState::LoggedIn;
    ctx.account.User.Nick = "Roman";
    ctx.account.User.Pw = "pw";
    int connects = 0;
    TTourWindowSide side;
    side.table = [] { return 0; };
    side.seat = [] { return 0; };
    side.connect = [&](int, int, const QString&, quint16) { ++connects; };
    side.ownAddress = [] { return QStringLiteral("10.9.8.7"); };
    TFTour4 window(ctx, service, side);
    window.Open();
    EXPECT_EQ(window.LabelServer->text(), qw(words::ServerOn));
    EXPECT_EQ(window.ServerAddress, "10.20.30.40");
    EXPECT_EQ(window.BasePort, 7000);
    EXPECT_EQ(window.LabelScore->text(), qw(words::YourScore) + ": 12");
    EXPECT_EQ(window.LabelPlace->text(), qw(words::YourPlace) + ": 7");
    EXPECT_EQ(window.ButtonT(2, 1)->text(), "Quentin");
    http.bodies.clear();
    window.ButtonTClick(2, 3);
    EXPECT_EQ(connects, 0);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), qw(words::TableTakenBySameIp));
    for (const std::string& body : http.bodies)
        EXPECT_EQ(body.find("client4on"), std::string::npos) << "a seat was written: " << body;
    // Another machine's player at seat 1 is no reason to refuse.
    side.ownAddress = [] { return QStringLiteral("10.1.1.1"); };
    TFTour4 other(ctx, service, side);
    other.Open();
    http.bodies.clear();
    other.ButtonTClick(2, 3);
    bool written = false;
    for (const std::string& body : http.bodies)
        written |= body.find("client4on3") != std::string::npos;
    EXPECT_TRUE(written);

    // The top ten from the same service: the medals at the first three places.
    TFormTourTop10 top(ctx, service, online::TTourRating{12, 3, 4});
    EXPECT_EQ(top.Line[2][1]->text(), "Roman");
    EXPECT_EQ(top.Line[5][4]->text(), "12");
    EXPECT_TRUE(top.Medal[3]->isVisibleTo(&top));
    EXPECT_FALSE(top.Medal[4]->isVisibleTo(&top));
    EXPECT_EQ(top.LabelPlace->text(), qw(words::YourPlace) + ": 7");
    top.show();
    shot("tournament_top10", &top);
}

TEST_F(TourWindow, TheTopTenShowsTheChosenOrderWithMedalsAndThePlayersPlace) {
    const online::TZovUser me = account("Sergei");
    makeForm(me);
    TFormTourTop10 top(ctx, form->Service(), online::TTourRating{0, 0, 0}, form.get());

    EXPECT_EQ(top.windowTitle(), qw(words::TournamentTopTen));
    EXPECT_TRUE(top.RG[0]->isChecked());
    EXPECT_FALSE(top.LabelNoConnect->isVisible());
    EXPECT_TRUE(top.LabelPlace->text().startsWith(qw(words::YourPlace)));
    for (int i : {1, 2, 0}) {
        top.RGClick(i);
        EXPECT_EQ(top.order(), i);
        EXPECT_TRUE(top.RG[static_cast<std::size_t>(i)]->isChecked());
        for (int k = 1; k <= 10; ++k) {
            const online::TZovRecord& e = top.List[static_cast<std::size_t>(k)];
            EXPECT_EQ(top.Medal[static_cast<std::size_t>(k)]->isVisibleTo(&top),
                      !e.empty() && e.Place >= 1 && e.Place <= 3);
        }
    }
    // With the service gone the list says so.
    test::TOfflineHttp offline;
    online::TServiceClient dead(offline, online::serviceEndpoints("http://127.0.0.1:1"));
    TFormTourTop10 none(ctx, dead, online::TTourRating{}, form.get());
    EXPECT_TRUE(none.LabelNoConnect->isVisibleTo(&none));
    EXPECT_EQ(none.LabelPlace->text(), qw(words::YourPlace) + ": " + qw(words::NoConnect));
}

TEST_F(TourWindow, TheIconsAskForAnAccountAndOpenTheHelpOnTheServicesOwnHost) {
    ctx.account.State = online::TAccountState::None;
    form = std::make_unique<TForm1>(ctx);
    form->CuePlayer = [this](std::string_view cue, bool) { cues.emplace_back(cue); };
    form->show();
    ASSERT_TRUE(waitFor([this] { return form->OnlineFinished; }, 30000));
    form->LeaveOpeningScreen();
    EXPECT_TRUE(form->ImTR->isVisible());
    EXPECT_TRUE(form->ImHp->isVisible());
    form->Adverts[TForm1::AdvTournament].open();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), qw(words::LogInToYourAccount));
    EXPECT_EQ(tourWindows, 0);
    for (int i = 0; i < 6; ++i) form->Adverts[TForm1::AdvTourHelp].open();
    ASSERT_EQ(ctx.opened.size(), 6u);
    for (const QUrl& url : ctx.opened) {
        EXPECT_EQ(url.host(), "127.0.0.1");
        EXPECT_EQ(url.port(), service_->port());
        EXPECT_EQ(url.fragment(), "Label_Vantor4");
    }
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "WOpenFo"), 7);
}

} // namespace
} // namespace vantor
