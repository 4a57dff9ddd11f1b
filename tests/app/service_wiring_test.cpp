// The program put together as main() puts it together, pointed at a real vantor-service on
// 127.0.0.1 by VANTOR_SERVICE_ROOT: its start-up reaches the service.
#include "app/production_context.h"
#include "online/chat_news.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "online/ui/form_chat.h"
#include "online/ui/form_server_read.h"
#include "online/ui/form_server_write.h"
#include "online/ui/form_stat.h"
#include "records/club.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/service/service_suite.h"
#include "tests/table/app.h"
#include "tests/test_context.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;

// Reads the service's counters through a fresh transport and client. A failed read is an EXPECT
// failure, so the test goes on with the stat as the call left it.
online::TZovStat statistics(const std::string& root) {
    auto http = online::makeQtHttpTransport();
    online::TServiceClient client(*http, online::serviceEndpoints(root));
    online::TZovStat stat;
    EXPECT_TRUE(client.readStatistics(stat));
    return stat;
}

// Each test runs the program as main() builds it against the suite's service, on an
// installation of its own.
class ServiceWiring : public test::TServiceSuite {
protected:
    // One service serves the whole suite, so records and counters carry over between tests. The
    // tests therefore compare before with after, or look up rows they saved themselves.
    static void SetUpTestSuite() { startService("vantor-service-wiring"); }
    // A port of zero means the service never became ready, and the line it printed is attached to
    // the failure.
    void SetUp() override {
        testApp();
        ASSERT_GT(service_->port(), 0) << service_->readyLine();
    }
    // Removing both variables keeps a later makeProductionContext from finding this installation.
    // remove_all takes an error code so teardown cannot throw, and it is skipped if install never
    // set scratch.
    void TearDown() override {
        ::unsetenv("VANTOR_SERVICE_ROOT");
        ::unsetenv("VANTOR_HOME");
        std::error_code ec;
        if (!scratch.empty()) fs::remove_all(scratch, ec);
    }

    // An installation that has run before, with `stored` as its settings, where the program
    // finds it (VANTOR_HOME), pointed at the service (VANTOR_SERVICE_ROOT).
    void install(const std::string& name, const TSettings& stored) {
        // Home sits one level below scratch, which makes scratch the shared folder the program
        // finds above home.
        scratch = test::scratchFolder(name);
        home = scratch / "vantor4";
        fs::create_directories(home);
        ASSERT_TRUE(seedClubFiles(home));
        std::ofstream(home / "Vantor4.ini", std::ios::binary) << SettingsFileBytes(stored);
        ::setenv("VANTOR_HOME", home.c_str(), 1);
        ::setenv("VANTOR_SERVICE_ROOT", root().c_str(), 1);
    }

    fs::path scratch; // the shared folder above the home folder
    fs::path home;
};

TEST_F(ServiceWiring, TheProgramCountsItsStartWithTheServiceItIsPointedAt) {
    const std::string root = this->root();
    // An installation that has run before, with a player's name in its settings.
    TSettings stored;
    stored.PlayerName = "Olga";
    applyWorldTopTenDefaults(stored);
    install("service-wiring", stored);

    // Counters are read first because earlier tests on the same service have already moved them.
    const online::TZovStat before = statistics(root);
    {
        // Exactly what main() does.
        std::unique_ptr<TAppContext> context = makeProductionContext();
        EXPECT_EQ(context->serviceRoot, root);
        TForm1 form(*context);
        form.show();
        // The flags below are checked only once waitFor, given a limit of 30000, sees
        // OnlineFinished.
        ASSERT_TRUE(test::waitFor([&] { return form.OnlineFinished; }, 30000));
        EXPECT_TRUE(form.RemoteConfigFetched);
        EXPECT_TRUE(form.OpeningScreen);
        EXPECT_EQ(context->settings.StatsServiceUrl, root + "/stat");
    }
    // This read happens after the block closes, when the form and context have been destroyed.
    const online::TZovStat after = statistics(root);
    EXPECT_EQ(after.Stat1, before.Stat1 + 1);
    EXPECT_EQ(after.Stat2, before.Stat2) << "a counted installation is not counted again";
}

// Answers each modal window while its real exec() runs.
class TModalWatcher {
public:
    // The timer ticks every 10 milliseconds from whatever event loop is running, including the one
    // inside a dialog's exec(), so answers come while the dialog is modal. Non-dialogs and hidden
    // widgets are ignored. A dynamic property makes sure each dialog is answered once despite
    // repeated ticks. A dialog still open after the answer is rejected, so its exec() returns.
    explicit TModalWatcher(std::function<void(QDialog& window)> answer)
        : answer(std::move(answer)) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* w = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || w->property("vantorAnswered").toBool()) return;
            w->setProperty("vantorAnswered", true);
            this->answer(*w);
            if (w->isVisible()) w->reject();
        });
        timer.start();
    }

private:
    std::function<void(QDialog&)> answer;
    // It stops ticking when the watcher is destroyed, since a QTimer stops on destruction.
    QTimer timer;
};

TEST_F(ServiceWiring, TheWorldTopTenAndStatisticsIconsAndTheCycleOfferReachTheService) {
    const std::string root = this->root();
    auto http = online::makeQtHttpTransport();
    online::TServiceClient client(*http, online::serviceEndpoints(root));
    // Another player's record with score 210 is saved first, so the first read dialog has a nick
    // to show in row 1.
    online::TZovRecord best;
    best.GID = 812;
    best.Nick = "Boris";
    best.City = "Omsk";
    best.Country = "1-001";
    best.R07 = "M";
    best.Score = 210;
    ASSERT_TRUE(client.saveRecord(best));

    TSettings stored;
    stored.PlayerName = "Olga";
    applyWorldTopTenDefaults(stored);
    stored.TopTenNick = "Olga";
    stored.TopTenCity = "Tver";
    install("world-wiring", stored);
    {
        std::unique_ptr<TAppContext> context = makeProductionContext();
        TForm1 form(*context);
        // A lambda that does nothing replaces CuePlayer for this test.
        form.CuePlayer = [](std::string_view, bool) {};
        form.show();
        ASSERT_TRUE(test::waitFor([&] { return form.OnlineFinished; }, 30000));

        // Each modal dialog adds one entry to seen, in the order it opened. The write dialog's
        // place is read between the Button1 and Button3 clicks.
        std::vector<std::string> seen;
        TModalWatcher watcher([&](QDialog& w) {
            if (auto* read = dynamic_cast<TFormServerRead*>(&w)) {
                seen.push_back("read " + std::to_string(read->category()) + " " +
                               read->view().rows[1].nick);
            } else if (auto* stat = dynamic_cast<TFStat*>(&w)) {
                seen.push_back("stat " + stat->values()[1].toStdString());
            } else if (auto* write = dynamic_cast<TFormServerWrite*>(&w)) {
                write->Button1->click();
                seen.push_back("write " + std::to_string(write->place()));
                write->Button3->click();
            } else {
                seen.push_back("other");
            }
        });
        // Calling an empty std::function would throw bad_function_call, so both are asserted
        // first.
        ASSERT_TRUE(form.Adverts[TForm1::AdvWorldTopTen].open);
        ASSERT_TRUE(form.Adverts[TForm1::AdvStats].open);
        // Four calls, each expected to run one modal dialog: the world top ten, the statistics,
        // the offer of 150 and the menu's Top Ten, filling seen 0 to 3.
        form.Adverts[TForm1::AdvWorldTopTen].open();
        form.Adverts[TForm1::AdvStats].open();
        form.OfferWorldTopTen(150);
        // The purple menu's "Top Ten" shows the local table inside the world top ten.
        context->settings.AuxDesignAlt = true;
        form.Button9Click();
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(seen[3].substr(0, 7), "read 6 ");
        EXPECT_EQ(seen[0], "read 3 Boris");
        EXPECT_TRUE(seen[1].starts_with("stat ")) << seen[1];
        EXPECT_NE(seen[1], "stat No Connect");
        EXPECT_EQ(seen[2], "write 2");
    }
    online::TRecordList own;
    // Row 1 found for GID 812 with the stored top-ten nick and city must hold 150, the score
    // offered above.
    ASSERT_TRUE(client.recordSearch(812, "Olga", "Tver", own));
    EXPECT_EQ(own[1].Score, 150);

}

TEST_F(ServiceWiring, AnotherPlayersLineLightsTheChatIndicatorWhichOpensTheChat) {
    const std::string root = this->root();
    TSettings stored;
    stored.PlayerName = "Olga";
    stored.TopTenNick = "Olga";
    stored.TopTenCity = "Tver";
    stored.TopTenCountry = "2-001";
    applyWorldTopTenDefaults(stored);
    install("chat-wiring", stored);
    // The player has seen the chat while it was empty.
    ASSERT_TRUE(online::writeChatFile(scratch / "ZovChatZov.ini", {0, false, false}));
    {
        std::unique_ptr<TAppContext> context = makeProductionContext();
        // Scratch holds the chat file written above, so the program must use it as its shared
        // folder.
        ASSERT_EQ(context->shared, scratch);
        TForm1 form(*context);
        form.show();
        ASSERT_TRUE(test::waitFor([&] { return form.OnlineFinished; }, 30000));
        // With no line from another player yet, the indicator must stay hidden once the queued
        // check is done.
        form.LeaveOpeningScreen();
        ASSERT_TRUE(test::waitFor([&] { return !form.ChatNewsCheckQueued(); }, 30000));
        EXPECT_FALSE(form.RxGIFAnChat->isVisible());

        // Boris writes from a game of his own.
        auto http = online::makeQtHttpTransport();
        online::TServiceClient client(*http, online::serviceEndpoints(root));
        ASSERT_TRUE(client.saveRecord(online::chatMessage(
            {"Boris", "Kazan", "1-007", "M"}, 1, online::encodeChatText("Who plays tonight?"),
            online::chatStamp("21:00", "12.12.2026", "Vantor-Lumora"))));
        // The counter is set one short of kChatCheckTicks, so the single BackgroundChecks call
        // below reaches the limit and checks now.
        form.ChatNews.chatTicks = online::kChatCheckTicks - 1;
        form.BackgroundChecks();
        ASSERT_TRUE(form.RxGIFAnChat->isVisible());

        // The player clicks the indicator; the chat runs modally and is closed with Esc.
        QString shownText;
        // This timer copies band 1's text from the chat and rejects it, which ends its modal loop.
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* chat = dynamic_cast<TFormChat*>(QApplication::activeModalWidget());
            if (!chat || !chat->isVisible()) return;
            shownText = chat->Band(1).text;
            chat->reject();
        });
        watcher.start();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the press at local point 5,5 synchronously, so it returns only after
        // the timer has closed the chat.
        QApplication::sendEvent(form.RxGIFAnChat, &press);
        watcher.stop();
        EXPECT_EQ(shownText, "Who plays tonight ") << "\"?\" is not in the account set";
        EXPECT_FALSE(form.ChatNews.chatPending);
        EXPECT_FALSE(form.RxGIFAnChat->isVisible());
        // The newest line's mark is stored as seen in the shared chat file, so that line does not
        // light the indicator again.
        EXPECT_EQ(online::readChatFile(context->shared / "ZovChatZov.ini").seen,
                  form.ChatNews.newest);
        EXPECT_TRUE(form.isVisible()) << "the program runs on";
    }
}

} // namespace
} // namespace vantor
