// Account games in the main window against a real vantor-service on 127.0.0.1: the account's row
// in the club list, the pre-charge, the settlement read back from the service, the cycle's world
// result with its reward, the questions when the service fails, and the menu's status panel.
#include "app.h"
#include "base/cp1251.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "records/club.h"
#include "records/ui/form_count.h"
#include "records/ui/form_end_game.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/service/service_suite.h"
#include "tests/table/play_game.h"
#include "tests/test_context.h"
#include "ui/picture_control.h"
#include "ui/zov_cards_button.h"

#include <QDateTime>
#include <QLabel>
#include <fstream>
#include <gtest/gtest.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using online::TAccountState;
using test::waitFor;

// An installation that has run before: its club files and a whole settings file, whose service
// addresses a run points at its own service.
void installed(const fs::path& home) {
    // The installation is created before any window exists, so the main window later finds club
    // files and a settings file already on disk.
    fs::create_directories(home);
    ASSERT_TRUE(seedClubFiles(home));
    TSettings stored;
    stored.PlayerName = "Vera";
    // Applies the world top-ten defaults so the settings file carries the service addresses; each
    // run then points these at its own service.
    applyWorldTopTenDefaults(stored);
    // Writes the settings bytes in binary mode so they land unchanged.
    std::ofstream(home / "Vantor4.ini", std::ios::binary) << SettingsFileBytes(stored);
}

// The program's own transport, with a switch that makes the service unreachable: everything, or
// only the account's record stores, or only the record tables.
class TSwitchableHttp final : public online::THttpTransport {
public:
    online::THttpReply send(const online::THttpRequest& request) override {
        // A request whose body contains "konl=" counts as a store of the account's record;
        // `storesDown` refuses only these.
        const bool store = request.body.find("konl=") != std::string::npos;
        const bool records = request.url.find("/records") != std::string::npos;
        // `down` takes precedence over both narrower switches. A refused request gets a Network
        // failure with status 0 and an empty body, and it never reaches the real transport.
        if (down || (storesDown && store) || (recordsDown && records))
            return {online::THttpFailure::Network, 0, {}};
        return real->send(request);
    }
    // Busy state always comes from the real transport, even while the switches refuse requests.
    bool busy() const override { return real->busy(); }
    std::unique_ptr<online::THttpTransport> real = online::makeQtHttpTransport();
    bool down = false, storesDown = false, recordsDown = false;
};

class AccountGame : public test::TServiceSuite {
protected:
    static void SetUpTestSuite() {
        // One service process serves the whole suite, so each test works under its own nick to
        // keep its records apart.
        startService("vantor-account-game");
    }

    void SetUp() override {
        testApp();
        // A port of 0 means the service never became ready; the ready line is printed to show why.
        ASSERT_GT(service_->port(), 0) << service_->readyLine();
        auto switchable = std::make_unique<TSwitchableHttp>();
        // A raw pointer is kept before ownership moves into the context, so tests can flip the
        // switches while the window owns the transport.
        http = switchable.get();
        ctx.http = std::move(switchable);
        ctx.serviceRoot = root();
        // Every modal window is answered at once with Rejected, so no dialog waits for a player.
        // End-of-game windows are first recorded as views, and count windows as the texts of their
        // value labels.
        ctx.onModal = [this](QDialog& window) {
            if (auto* end = dynamic_cast<TFormEndGame*>(&window)) cycles.push_back(end->view());
            if (auto* count = dynamic_cast<TFormCount*>(&window))
                for (QLabel* value : count->LabelValues) countValues << value->text();
            return int(QDialog::Rejected);
        };
        installed(ctx.home);
        // The club file as installed, compared after a game to show an account game leaves it
        // untouched.
        clubBefore = readAll(ctx.home / "Vantor4.clb");
    }
    // Destroys the main window first, while the context and transports it uses still exist.
    void TearDown() override { form.reset(); }

    // Reads the whole file as raw bytes. A missing file gives an empty string.
    static std::string readAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A client of the test's own, to prepare the service and read it back.
    online::TServiceClient& service() {
        // Created lazily on first use. It runs over `ownHttp`, not the switchable transport, so
        // the test's own reads and writes reach the service even while the window's requests are
        // refused.
        if (!own)
            own = std::make_unique<online::TServiceClient>(*ownHttp,
                                                           online::serviceEndpoints(root()));
        return *own;
    }

    // A new account on the service with `stats` as its record, logged in for the run as the
    // account window does it.
    void logInAs(const std::string& nick, const online::TZovGame& stats = {}) {
        online::TZovUser user;
        user.Nick = nick;
        user.Pw = "pass" + nick;
        user.City = "Kazan";
        user.Country1 = "Russia";
        user.Country2 = "1-001";
        user.EMail = nick + "@mail.example";
        user.R01 = user.R02 = user.R03 = "xxx";
        // The account is saved, given its starting record, and read back before the window sees
        // it; a failure at any step ends the test's setup.
        ASSERT_EQ(service().saveUser(user), online::TUserSave::Saved);
        ASSERT_TRUE(service().saveGameStats(user.Nick, user.Pw, stats));
        ASSERT_TRUE(service().readUser(user));
        // The window's account is set as logged in without opening the account window.
        ctx.account.User = user;
        ctx.account.State = TAccountState::LoggedIn;
    }

    online::TZovGame stored() {
        // Fetches the account's record with the logged-in nick and password. A missing record
        // fails the test but still returns a default record, so later checks can run.
        const auto record = service().gameStatsRecord(ctx.account.User.Nick, ctx.account.User.Pw);
        EXPECT_TRUE(record.has_value());
        return record.value_or(online::TZovGame{});
    }

    // The program as main() starts it, up to the main menu.
    void startToTheMenu() {
        form = std::make_unique<TForm1>(ctx);
        // Records the name of each sound cue so tests can count specific cues.
        form->CuePlayer = [this](std::string_view cue, bool) { cues.emplace_back(cue); };
        form->ShowMessage = [this](const QString& m, TMessageIcon) { messages << m; };
        form->AskYesNo = [this](const QString& q) {
            questions << q;
            // Every yes/no question is recorded. The test's `answer` decides it when set;
            // otherwise the answer is yes.
            return answer ? answer(q) : true;
        };
        form->show();
        // Waits up to 30 seconds for the window's startup talk with the service to finish before
        // leaving the opening screen.
        ASSERT_TRUE(waitFor([this] { return form->OnlineFinished; }, 30000));
        form->LeaveOpeningScreen();
        ASSERT_TRUE(form->MenuShown);
    }

    void startAccountGame() {
        // Row 5 of the club list shows the logged-in account and starts with its nick.
        const QString row = form->MemberButtons[5]->text();
        ASSERT_TRUE(row.startsWith(QString::fromStdString(ctx.account.User.Nick)))
            << row.toStdString();
        // Fixes the shuffle seed before the game begins, so the deal is the same on every run.
        form->SetShuffleSeed(7);
        // Row 5 opens the account window; the player ticks "Play global rating" there.
        const auto answer = ctx.onModal;
        // While the account window is open, the account is switched to playing for the rating. The
        // previous handler still answers the dialog, so end-of-game and count windows keep being
        // recorded.
        ctx.onModal = [this, answer](QDialog& window) {
            ctx.account.State = TAccountState::Rating;
            return answer ? answer(window) : int(QDialog::Accepted);
        };
        form->MemberClick(5);
        // The plain handler is restored so later modal windows are not treated as the account
        // window.
        ctx.onModal = answer;
        ASSERT_TRUE(form->R.gameRunning);
        ASSERT_TRUE(form->AccountGame());
    }

    // Each test gets its own scratch folder named after the test, so files from one test never
    // reach another.
    test::TTestContext ctx{test::scratchFolder(
        std::string("account-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TSwitchableHttp* http = nullptr;
    // A transport separate from the switchable one, for the test's direct access to the service.
    std::unique_ptr<online::THttpTransport> ownHttp = online::makeQtHttpTransport();
    std::unique_ptr<online::TServiceClient> own;
    std::unique_ptr<TForm1> form;
    std::string clubBefore;
    std::vector<TEndOfCycleView> cycles;
    QStringList countValues, messages, questions;
    std::function<bool(const QString&)> answer;
    std::vector<std::string> cues;
};

TEST_F(AccountGame, AWholeGameIsPreChargedAndSettledOnTheService) {
    logInAs("Ada1");
    startToTheMenu();
    startAccountGame();
    EXPECT_EQ(ctx.account.State, TAccountState::Rating) << "a game on the rating";
    // The service holds the game as lost by 50 until it is settled.
    const online::TZovGame charged = stored();
    EXPECT_EQ(charged.Kon, 1);
    // The pre-charge stores a loss of 50 in a one-game cycle: 1/20 + (-50)/1 = -49.95, the same
    // form as the rating seeded in the cycle test.
    EXPECT_NEAR(charged.Rating, -49.95, 1e-9);
    // Renaming is disabled while an account game runs.
    EXPECT_FALSE(form->ChangeNameAction->isEnabled());

    // The game counter's hint counts the account's own cycle and its session of one game.
    const std::string hint = form->ImageKon->toolTip().toStdString();
    // With KonL 0 before the game, this game is round 1 of the 20-game cycle and the only game of
    // the session.
    EXPECT_NE(hint.find("Number of round in a current cycle: 1 / 20"), std::string::npos) << hint;
    EXPECT_NE(hint.find("Number of round in a current session: 1 / 1"), std::string::npos) << hint;

    // Opens the count window, whose seven value labels the modal handler collects.
    form->GenCountClick();
    ASSERT_EQ(countValues.size(), 7);
    EXPECT_EQ(countValues[0], "1") << "game number";
    EXPECT_EQ(countValues[1], "1") << "the cycle's game: KonL + 1";
    EXPECT_EQ(countValues[5], "0") << "the initial rating as an integer";
    // The last value is not known until the game ends.
    EXPECT_EQ(countValues[6], "?");

    test::playWholeGame(*form);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(form->MenuShown);
    const std::int64_t result = form->R.GameResult;
    const online::TZovGame settled = stored();
    EXPECT_EQ(settled.Kon, 1);
    // After settlement, the rating is the result plus 0.05, following the same Kon/20 + Score/KonL
    // form: 1/20 + result/1.
    EXPECT_NEAR(settled.Rating, static_cast<double>(result) + 0.05, 1e-6);
    EXPECT_EQ(settled.KonL, 1);
    EXPECT_EQ(settled.Score, result);
    // One game of twenty does not finish a cycle, so no session is counted.
    EXPECT_EQ(settled.Sessions, 0);
    EXPECT_EQ(ctx.account.State, TAccountState::Rating) << "back to the state before the game";
    EXPECT_EQ(ctx.account.Game.Kon, 1);
    // No end-of-cycle window opens before the twentieth game.
    EXPECT_TRUE(cycles.empty());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(readAll(ctx.home / "Vantor4.clb"), clubBefore) << "an account game is not the club's";
    // The menu's row shows the account's new numbers (score view: games of the cycle, score).
    const QString row = form->MemberButtons[5]->text();
    EXPECT_TRUE(row.startsWith("Ada1")) << row.toStdString();
    // The row ends with the account's new score, which after one game equals the game's result.
    EXPECT_TRUE(row.trimmed().endsWith(QString::number(result))) << row.toStdString();
}

TEST_F(AccountGame, TheTwentiethGameOfTheCycleTakesFirstPlaceAndItsReward) {
    online::TZovGame stats;
    stats.Kon = 19;
    stats.KonL = 19;
    stats.Score = 5000;
    // The seeded rating follows the same form: 19/20 + 5000/19, about 0.95 + 263.16.
    stats.Rating = 19 / 20.0 + 5000.0 / 19;
    // A low previous best, so the finished cycle's total replaces it.
    stats.Best = 10;
    logInAs("Cyc1", stats);
    startToTheMenu();
    startAccountGame();
    // KonL 19 makes this the cycle's twentieth game.
    EXPECT_NE(form->ImageKon->toolTip().toStdString().find("current cycle: 20 / 20"),
              std::string::npos)
        << "the cycle's last game, whatever the games in all";
    test::playWholeGame(*form);
    ASSERT_FALSE(HasFailure());
    // The cycle's total is the 5000 already scored plus this game's result.
    const std::int64_t cycle = 5000 + form->R.GameResult;

    const online::TZovGame settled = stored();
    EXPECT_EQ(settled.Kon, 20);
    // Finishing the cycle resets KonL and Score to 0 and counts one session, while Kon keeps
    // counting all games.
    EXPECT_EQ(settled.KonL, 0);
    EXPECT_EQ(settled.Score, 0);
    EXPECT_EQ(settled.Sessions, 1);
    EXPECT_EQ(settled.Best, cycle);
    online::TRecordList list;
    ASSERT_TRUE(service().recordList(online::kAccountRecordTable, list));
    // Index 1 is the first place of the account record table.
    EXPECT_EQ(list[1].Nick, "Cyc1");
    EXPECT_EQ(list[1].Score, cycle);
    EXPECT_EQ(list[1].City, "Kazan");
    // The service granted 25 Zovs with the result; the program collected them.
    EXPECT_EQ(service().readZovs("Cyc1"), 25);
    // R04 holds the Zovs the window collected from the service.
    EXPECT_EQ(ctx.account.User.R04, 25);

    ASSERT_EQ(cycles.size(), 1u);
    const TEndOfCycleView& view = cycles[0];
    // The views come from the modal handler, which caught the end-of-cycle window.
    EXPECT_EQ(view.sound, "WFiBest");
    EXPECT_EQ(view.lines[2].text, "Result: " + std::to_string(cycle));
    EXPECT_EQ(view.lines[3].text, "You become the Vice-Vantor of the order!");
    EXPECT_TRUE(view.rewardShown);
    EXPECT_EQ(view.rewardLine.text, "You get 25 Zovs!!!");
    EXPECT_EQ(view.placePicture, "GPlace01");
    EXPECT_TRUE(view.accountIcon);
    EXPECT_EQ(view.clubEmblem, "GClubB");
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(AccountGame, AFailingServiceIsAskedAgainAtThePlayersWord) {
    online::TZovGame stats;
    // Kon 39 and KonL 19: the game played here is the 40th in all and the cycle's 20th, so it ends
    // a cycle.
    stats.Kon = 39;
    stats.KonL = 19;
    stats.Score = 100;
    logInAs("Rep1", stats);
    startToTheMenu();
    startAccountGame();
    // The service goes away for the settlement; the cycle's record table for the world result.
    http->down = true;
    http->recordsDown = true;
    // The first "yes" brings the whole service back; the second brings back only the record
    // tables. Each repeat therefore succeeds exactly after its own question.
    answer = [this](const QString&) {
        if (http->down)
            http->down = false;
        else
            http->recordsDown = false;
        return true;
    };
    test::playWholeGame(*form);
    ASSERT_FALSE(HasFailure());
    // The first question comes from the settlement, the second from writing the world result.
    EXPECT_EQ(questions, QStringList({"Could not connect to server!\n\rRepeat?",
                                      "Unable to write the result of the game! Repeat?"}));
    const online::TZovGame settled = stored();
    EXPECT_EQ(settled.Kon, 40);
    EXPECT_EQ(settled.Sessions, 1);
    EXPECT_EQ(settled.KonL, 0);
    online::TRecordList mine;
    ASSERT_TRUE(service().recordSearch(online::kAccountRecordTable, "Rep1", "Kazan", mine));
    // Searches the account table by nick and city; the stored score is the seeded 100 plus this
    // game.
    EXPECT_EQ(mine[1].Score, 100 + form->R.GameResult);
    // The repeat after the failed write added no second entry.
    EXPECT_TRUE(mine[2].empty()) << "stored once";
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0].lines[2].text.rfind("Result: ", 0), 0u);
}

TEST_F(AccountGame, GivingUpLeavesThePreChargeAndShowsNoWindow) {
    online::TZovGame stats;
    stats.Kon = 19;
    stats.KonL = 19;
    stats.Score = 70;
    stats.Rating = 3;
    logInAs("Quit1", stats);
    startToTheMenu();
    startAccountGame();
    // The record as pre-charged, read while the service is still reachable.
    const online::TZovGame charged = stored();
    http->down = true;
    // Answers "no" to the first question, so the settlement is never repeated.
    answer = [](const QString&) { return false; };
    test::playWholeGame(*form);
    ASSERT_FALSE(HasFailure());
    http->down = false;
    EXPECT_EQ(questions, QStringList({"Could not connect to server!\n\rRepeat?"}));
    EXPECT_TRUE(cycles.empty());
    EXPECT_TRUE(form->MenuShown);
    const online::TZovGame kept = stored();
    EXPECT_EQ(kept.Kon, charged.Kon);
    EXPECT_DOUBLE_EQ(kept.Rating, charged.Rating);
    // KonL reads 0 after giving up, while Kon and Rating stay as the pre-charge left them.
    EXPECT_EQ(kept.KonL, 0);
    EXPECT_EQ(ctx.account.State, TAccountState::Rating);
}

TEST_F(AccountGame, RowFiveOpensTheAccountWindowAndPlaysOnlyForTheRating) {
    logInAs("Row1");
    startToTheMenu();
    // Counts modal runs from here, so only the account window opened by the click is counted.
    const int runs = ctx.modalRuns;
    form->MemberClick(5);
    EXPECT_EQ(ctx.modalRuns, runs + 1) << "the account window";
    // The modal handler rejects the account window, leaving the account logged in but not rating,
    // so no game starts.
    EXPECT_FALSE(form->R.gameRunning) << "not playing for the rating: no game";
    EXPECT_EQ(stored().Kon, 0) << "nothing pre-charged";
}

TEST_F(AccountGame, NoGameWithoutThePreCharge) {
    logInAs("Ret1");
    startToTheMenu();
    // Three stores refused, each followed by "WWrongs"; then the message and no game.
    http->storesDown = true;
    cues.clear();
    // Set directly so the click goes straight to the pre-charge without opening the account
    // window.
    ctx.account.State = TAccountState::Rating;
    form->MemberClick(5);
    http->storesDown = false;
    EXPECT_FALSE(form->R.gameRunning);
    // Each refused store is followed by a "WWrongs" cue; three of them mean three attempts before
    // giving up.
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "WWrongs"), 3);
    EXPECT_EQ(messages, QStringList({"Could not connect to server!"}));
    // After the failed pre-charge, the account state is reset to None.
    EXPECT_EQ(ctx.account.State, TAccountState::None) << "treated as logged out";
    EXPECT_EQ(stored().Kon, 0);
    // Logged out, row 5 is the club's member 5 again.
    EXPECT_FALSE(form->MemberButtons[5]->text().startsWith("Ret1"));

    // A wrong password: the record cannot even be fetched.
    ctx.account.State = TAccountState::Rating;
    // Only the password is wrong, so the service refuses the record fetch before any store is
    // tried.
    ctx.account.User.Pw = "wrong-pass";
    messages.clear();
    // Redraws the menu so row 5 belongs to the account again before the click.
    form->ShowMainMenu();
    form->MemberClick(5);
    EXPECT_FALSE(form->R.gameRunning);
    EXPECT_EQ(messages, QStringList({"Could not connect to server!"}));
}

// ---------------------------------------------------------------- the status panel

std::chrono::system_clock::time_point at(int hour, int minute, int second) {
    // Builds a local wall-clock time on a fixed day and converts it to a system clock point
    // through seconds since the epoch.
    const QDateTime t(QDate(2026, 12, 12), QTime(hour, minute, second));
    return std::chrono::system_clock::time_point(std::chrono::seconds(t.toSecsSinceEpoch()));
}

TEST_F(AccountGame, TheStatusPanelShowsTheServicesFigures) {
    logInAs("Pan1");
    // Zovs of its own to show: a first place of the account table pays them.
    online::TZovRecord best;
    best.GID = online::kAccountRecordTable;
    best.Nick = "Pan1";
    best.City = "Kazan";
    best.Country = "Russia";
    best.Score = 99999;
    best.R07 = "M";
    best.R10 = "#";
    // The test expects 1 from `saveRecord`.
    ASSERT_EQ(service().saveRecord(best, ctx.account.User.Pw), 1);
    ASSERT_TRUE(service().saveZovs("Pan1", ctx.account.User.Pw, 25));
    auto clockShows = at(10, 13, 30);
    // The clock reads the local variable by reference, so changing `clockShows` later moves the
    // window's time.
    ctx.clock = [&clockShows] { return clockShows; };
    startToTheMenu();
    ctx.settings.WindowSize = 4;
    // Window size 4 is large enough to show the status panel.
    form->ApplyWindowSize();
    ASSERT_TRUE(form->ImClock2->isVisible());
    // Minute 13 gives page 13 mod 7 + 1 = 7, the club members page.
    EXPECT_EQ(form->StatusFigure.page, online::TStatusPage::ClubMembers);
    EXPECT_EQ(form->StatusFigure.value, service().accountCount());
    EXPECT_EQ(form->ImClock2->toolTip().toStdString(), "Club members: ");

    online::TZovStat stat;
    ASSERT_TRUE(service().readStatistics(stat));
    // Each case names a page, the figure expected from the service's own statistics or from the
    // record and Zovs saved above, and the panel's hint.
    const struct {
        online::TStatusPage page;
        std::int64_t value;
        std::string hint;
    } cases[] = {
        {online::TStatusPage::DynamicIq, online::dynamicIq(stat),
         "Dynamic IQ for Windows (percent)"},
        {online::TStatusPage::GamesWithPc, stat.StatX[1], "Games played with PC"},
        {online::TStatusPage::BestAccount, 99999,
         "The best player of games from under the account: Pan1"},
        {online::TStatusPage::Zovs, 25, "Zovs"},
    };
    for (const auto& c : cases) {
        // Pages are shown directly rather than waiting for the clock to turn them.
        form->ShowStatusPage(c.page);
        EXPECT_TRUE(form->StatusFigure.connected) << int(c.page);
        EXPECT_EQ(form->StatusFigure.value, c.value) << int(c.page);
        EXPECT_EQ(form->ImClock2->toolTip().toStdString(), c.hint) << int(c.page);
    }
    // Showing the Zovs page also stores the service's Zov count in R04.
    EXPECT_EQ(ctx.account.User.R04, 25);
}

// The menu with no service to ask: the page of each minute, turned once at its second 01.
class StatusPanelOffline : public ::testing::Test {
protected:
    // The offline transport, busy while the test says so.
    class TBusyHttp final : public online::THttpTransport {
    public:
        online::THttpReply send(const online::THttpRequest& request) override {
            asked.push_back(request.url);
            // Every request fails as a network failure; its URL is recorded so tests can see
            // whether the panel asked at all.
            return {online::THttpFailure::Network, 0, {}};
        }
        // Busy only while the test sets `waiting`, so tests can hold back a page turn.
        bool busy() const override { return waiting; }
        std::vector<std::string> asked;
        bool waiting = false;
    };

    void SetUp() override {
        testApp();
        auto busy = std::make_unique<TBusyHttp>();
        http = busy.get();
        ctx.http = std::move(busy);
        // The window's clock reads `clockShows`, which `tickAt` moves.
        ctx.clock = [this] { return clockShows; };
        ctx.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        installed(ctx.home);
        form = std::make_unique<TForm1>(ctx);
        form->CuePlayer = [](std::string_view, bool) {};
        form->ShowMessage = [](const QString&, TMessageIcon) {};
        // Draws the first frame and leaves the opening screen without showing the window or
        // waiting for a service.
        ASSERT_TRUE(form->FirstPaint());
        form->LeaveOpeningScreen();
    }

    void tickAt(int h, int m, int s, int ticks = 3) {
        clockShows = at(h, m, s);
        // Three ticks at the same second show that repeated ticks within one second turn the page
        // at most once.
        for (int i = 0; i < ticks; ++i) form->Timer1Timer();
    }

    test::TTestContext ctx{test::scratchFolder(
        std::string("panel-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TBusyHttp* http = nullptr;
    std::chrono::system_clock::time_point clockShows = at(10, 13, 30);
    std::unique_ptr<TForm1> form;
};

TEST_F(StatusPanelOffline, OnlyTheLargerWindowsShowIt) {
    EXPECT_TRUE(form->ImClock2->isHidden()) << "the small window";
    // In the small window the panel stays hidden, and its page is never fetched.
    EXPECT_EQ(form->StatusFetches, 0);
    ctx.settings.WindowSize = 5;
    form->ApplyWindowSize();
    EXPECT_FALSE(form->ImClock2->isHidden());
    EXPECT_EQ(form->ImClock2->width(), 115);
    EXPECT_EQ(form->ImClock2->height(), 64);
    // The panel is placed 7 pixels left of the second card image and level with the first clock.
    EXPECT_EQ(form->ImClock2->x(), form->ImageSv[1]->x() - 7);
    EXPECT_EQ(form->ImClock2->y(), form->ImClock1->y());
}

TEST_F(StatusPanelOffline, ThePageTurnsAtSecondOneOnceAndSaysNoConnect) {
    ctx.settings.WindowSize = 4;
    form->ApplyWindowSize();
    // 10:13 shows page 13 mod 7 + 1 = 7 at once.
    EXPECT_EQ(form->StatusFigure.page, online::TStatusPage::ClubMembers);
    // Enlarging the window fetched the current page once, straight away.
    EXPECT_EQ(form->StatusFetches, 1);
    // With no reply, the hint ends in "NO CONNECT".
    EXPECT_EQ(form->ImClock2->toolTip().toStdString(), "Club members: NO CONNECT");

    tickAt(10, 14, 0);
    // Second 00 does not turn the page; the turn waits for second 01.
    EXPECT_EQ(form->StatusFetches, 1) << "no turn before second 01";
    tickAt(10, 14, 1);
    // Minute 14 gives 14 mod 7 + 1 = 1, the dynamic IQ page.
    EXPECT_EQ(form->StatusFigure.page, online::TStatusPage::DynamicIq);
    EXPECT_EQ(form->StatusFetches, 2) << "page 1, once";
    EXPECT_FALSE(form->StatusFigure.connected);
    // A failed fetch shows value 0 and marks the panel as not connected.
    EXPECT_EQ(form->StatusFigure.value, 0);
    EXPECT_EQ(form->ImClock2->toolTip().toStdString(),
              "Dynamic IQ for Windows (percent): NO CONNECT");
    tickAt(10, 14, 2);
    // A later second in the same minute does not fetch again.
    EXPECT_EQ(form->StatusFetches, 2);

    // The transport is waiting for another reply: the turn waits for it.
    http->waiting = true;
    const std::size_t asked = http->asked.size();
    // While the transport is busy, second 01 makes no request and the page stays where it was.
    tickAt(10, 15, 1);
    EXPECT_EQ(http->asked.size(), asked);
    EXPECT_EQ(form->StatusFigure.page, online::TStatusPage::DynamicIq);
    http->waiting = false;
    // The same second, ticked again once the transport is free, makes the turn that was held back.
    tickAt(10, 15, 1);
    // Minute 15 gives 15 mod 7 + 1 = 2.
    EXPECT_EQ(form->StatusFigure.page, online::TStatusPage::GamesWithPc);
    EXPECT_EQ(form->StatusFetches, 3);
    EXPECT_EQ(form->ImClock2->toolTip().toStdString(), "Games played with PC: NO CONNECT");

    tickAt(10, 16, 1);
    // Minute 16 gives 16 mod 7 + 1 = 3, the best-player page.
    EXPECT_EQ(form->ImClock2->toolTip().toStdString(), "Best Windows Player: NO CONNECT");
    // The menu drawn again within the minute shows the page without asking again.
    form->ShowMainMenu();
    // The count stays at 4 from the 10:16:01 turn, so redrawing the menu within that minute made
    // no new fetch.
    EXPECT_EQ(form->StatusFetches, 4);
}

} // namespace
} // namespace vantor
