// The main window against a real vantor-service on 127.0.0.1: the remote configuration page and
// the statistics start request after the opening screen is up, the game's figures at the end of
// a game, and a service that never answers.
#include "app.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "records/club.h"
#include "records/ui/form_password.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/service/service_suite.h"
#include "tests/table/play_game.h"
#include "tests/table/sign_up.h"
#include "tests/test_context.h"
#include "ui/form_link.h"
#include "ui/picture_control.h"
#include "ui/zov_cards_button.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using test::waitFor;

class OnlineStartup : public test::TServiceSuite {
protected:
    static void SetUpTestSuite() {
        startService("vantor-online-startup");
    }

    void SetUp() override {
        testApp();
        ASSERT_GT(service_->port(), 0) << service_->readyLine();
        ctx.http = online::makeQtHttpTransport();
        ctx.serviceRoot = root();
        ctx.onModal = [this](QDialog& window) {
            if (auto* link = dynamic_cast<TFormLink*>(&window))
                notices.push_back(link->Label1->text() + "|" + link->Label2->text() + "|" +
                                  link->Label3->text());
            return int(QDialog::Rejected);
        };
        // An installation that has run before: its club files, and settings with a player's
        // name, which the service addresses follow; no unique start counted yet.
        fs::create_directories(ctx.home);
        ASSERT_TRUE(seedClubFiles(ctx.home));
        TSettings stored;
        stored.PlayerName = "Olga";
        applyWorldTopTenDefaults(stored);
        stored.UniqueStartCounted = false;
        std::ofstream(ctx.home / "Vantor4.ini", std::ios::binary) << SettingsFileBytes(stored);
        // The page as the service seeds it, for the tests that change it.
        std::ifstream in(*data_ / "config.html", std::ios::binary);
        seededPage.assign(std::istreambuf_iterator<char>(in), {});
    }
    void TearDown() override {
        form.reset();
        writePage(seededPage);
    }

    static void writePage(const std::string& text) {
        std::ofstream(*data_ / "config.html", std::ios::binary | std::ios::trunc) << text;
    }

    // The service's statistics, read through the program's own client.
    online::TZovStat statistics() {
        auto http = online::makeQtHttpTransport();
        online::TServiceClient client(*http, online::serviceEndpoints(root()));
        online::TZovStat stat;
        EXPECT_TRUE(client.readStatistics(stat));
        return stat;
    }

    void makeForm() {
        form = std::make_unique<TForm1>(ctx);
        form->CuePlayer = [this](std::string_view cue, bool) { cues.emplace_back(cue); };
        form->ShowMessage = [](const QString&, TMessageIcon) {};
        form->AskYesNo = [](const QString&) { return true; };
        form->RunPasswordDialog = test::signUpAs("Olga");
    }

    // Shows the window as main() does and waits until the start-up exchanges are over.
    void startAsTheProgramDoes() {
        makeForm();
        form->show();
        ASSERT_TRUE(waitFor([this] { return form->OnlineFinished; }, 30000));
    }

    test::TTestContext ctx{test::scratchFolder(
        std::string("online-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::unique_ptr<TForm1> form;
    std::string seededPage;
    std::vector<QString> notices;
    std::vector<std::string> cues;
};

TEST_F(OnlineStartup, ABrandNewInstallationReachesTheServiceFromItsFirstStart) {
    // No settings file and no player yet: the service addresses still have their defaults.
    fs::remove_all(ctx.home);
    const online::TZovStat before = statistics();
    startAsTheProgramDoes();
    EXPECT_TRUE(form->RemoteConfigFetched);
    EXPECT_EQ(statistics().Stat2, before.Stat2 + 1) << "the new installation is counted";
    EXPECT_EQ(ctx.settings.TopTenNick, "Incognito") << "the passport starts at its defaults";
}

TEST_F(OnlineStartup, TheStartNoticeArrivesAndAnUncountedInstallationIsCountedOnce) {
    const online::TZovStat before = statistics();
    startAsTheProgramDoes();
    EXPECT_TRUE(form->RemoteConfigFetched);
    EXPECT_FALSE(form->RemoteConfig.news) << "the seeded page keeps its notice switched off";
    EXPECT_TRUE(notices.empty());
    const online::TZovStat after = statistics();
    EXPECT_EQ(after.Stat1, before.Stat1 + 1) << "one start";
    EXPECT_EQ(after.Stat2, before.Stat2 + 1) << "the installation's unique start";
    EXPECT_TRUE(ctx.settings.UniqueStartCounted);

    // The next run of the same installation reads the remembered flag: a start, not a unique one.
    form.reset();
    startAsTheProgramDoes();
    const online::TZovStat again = statistics();
    EXPECT_EQ(again.Stat1, after.Stat1 + 1);
    EXPECT_EQ(again.Stat2, after.Stat2);
}

TEST_F(OnlineStartup, AGameSendsItsResultsAtItsEnd) {
    startAsTheProgramDoes();
    form->LeaveOpeningScreen();
    const online::TZovStat before = statistics();
    form->SetShuffleSeed(11);
    form->Button6Click();
    ASSERT_TRUE(form->R.gameRunning);
    test::playWholeGame(*form);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(form->MenuShown);
    const std::int64_t result = form->R.GameResult;
    const online::TZovStat after = statistics();
    EXPECT_EQ(after.StatX[1], before.StatX[1] + 1) << "one game against the computer";
    EXPECT_EQ(after.StatX[2], before.StatX[2]) << "game 1 ends no cycle";
    EXPECT_EQ(after.StatX[3] - before.StatX[3], result > 0 ? result : 0);
    EXPECT_EQ(after.StatX[4] - before.StatX[4], result < 0 ? -result : 0);
    EXPECT_EQ(after.StatX[5], before.StatX[5]);
}

TEST_F(OnlineStartup, APausedWorldTopTenAndTheNoticeComeFromThePage) {
    writePage("WTGamesPause=#CTGamesPause=#NewsVantor45.3=Y#Hello#Second line#" + root() +
              "/news#DownLoad_Link_Vantor-4=" + root() +
              "/packs/app.apk#Google_Play_Link_Vantor-4=https://store.example/app#");
    startAsTheProgramDoes();
    ASSERT_TRUE(form->RemoteConfigFetched);
    EXPECT_TRUE(ctx.settings.WorldTopTenPaused);
    EXPECT_TRUE(form->RemoteConfig.chatPaused);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Hello|Second line|" + QString::fromStdString(root()) + "/news");

    form->LeaveOpeningScreen();
    ASSERT_TRUE(form->ImageAdvL2->isVisibleTo(form.get()));
    form->StoreIconClick();
    ASSERT_EQ(ctx.opened.size(), 1u);
    EXPECT_EQ(ctx.opened[0].toString(), "https://store.example/app");

    // A page naming a local file or another program's scheme opens nothing.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)"}) {
        form->RemoteConfig.googlePlayLink = link;
        form->StoreIconClick();
    }
    EXPECT_EQ(ctx.opened.size(), 1u);
    EXPECT_EQ(ctx.notices.size(), 2);
}

TEST_F(OnlineStartup, WithoutThePageTheWorldTopTenStaysOnAndTheLinksSayUnavailable) {
    writePage("nothing to say#");
    startAsTheProgramDoes();
    EXPECT_TRUE(form->RemoteConfigFetched);
    EXPECT_FALSE(ctx.settings.WorldTopTenPaused);
    form->LeaveOpeningScreen();
    form->AndroidIconClick();
    form->StoreIconClick();
    ASSERT_EQ(ctx.notices.size(), 2);
    EXPECT_EQ(ctx.notices[0], "\"Vantor-Lumora\" in Apk is temporarily unavailable!");
    EXPECT_EQ(ctx.notices[1], "\"Vantor-Lumora\" on Google Play! is temporarily unavailable!");
    EXPECT_TRUE(ctx.opened.empty());
}

TEST_F(OnlineStartup, TheAndroidIconSavesThePackageWhereThePlayerChose) {
    fs::create_directories(*data_ / "packs");
    std::ofstream(*data_ / "packs" / "VantorApp.dll", std::ios::binary) << "package bytes";
    writePage("DownLoad_Link_Vantor-4=" + root() + "/packs/VantorApp.dll#");
    startAsTheProgramDoes();
    form->LeaveOpeningScreen();
    const fs::path chosen = ctx.home / "saved" / "Vantor.dll";
    fs::create_directories(chosen.parent_path());
    QString proposed;
    ctx.onModal = [&](QDialog& window) {
        auto* dialog = dynamic_cast<QFileDialog*>(&window);
        if (!dialog) return int(QDialog::Rejected);
        proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(QString::fromStdString(chosen.string()));
        return int(QDialog::Accepted);
    };
    cues.clear();
    form->AndroidIconClick();
    EXPECT_TRUE(proposed.endsWith("/VantorApp.dll")) << proposed.toStdString();
    std::ifstream in(chosen, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "package bytes");
    EXPECT_EQ(cues, (std::vector<std::string>{"WOpenFo", "WToMenK"}));

    // A package the service does not have: nothing is written, the player hears the failure.
    form->RemoteConfig.downloadLink = root() + "/packs/Missing.dll";
    fs::remove(chosen);
    cues.clear();
    form->AndroidIconClick();
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_EQ(cues, (std::vector<std::string>{"WOpenFo", "WWrongs"}));
}

// A socket that accepts connections into its backlog and never answers one.
class TSilentListener {
public:
    TSilentListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(fd, 8) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
    }
    ~TSilentListener() {
        for (int c : accepted) ::close(c);
        ::close(fd);
    }
    // Takes the connections waiting in the backlog, still without answering them; returns how
    // many there were.
    int takeWaiting() {
        int taken = 0;
        while (true) {
            const int c = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK);
            if (c < 0) return taken;
            accepted.push_back(c);
            ++taken;
        }
    }
    std::vector<int> accepted;
    int fd = -1;
    int port = 0;
};

TEST_F(OnlineStartup, ASilentServiceDoesNotKeepTheOpeningScreenFromShowing) {
    TSilentListener silent;
    ASSERT_GT(silent.port, 0);
    ctx.serviceRoot = "http://127.0.0.1:" + std::to_string(silent.port);
    makeForm();
    // Nothing is asked of the service before the opening screen is ready: a request made
    // before it would hold the first frame until its time-out.
    int askedBeforeOpening = -1;
    QTimer early;
    QObject::connect(&early, &QTimer::timeout, [&] {
        if (askedBeforeOpening < 0 && form->StartUpDone()) askedBeforeOpening = silent.takeWaiting();
    });
    early.start(0);
    // Looks at the window while the program waits for the silent service.
    bool looked = false, openingShown = false, waiting = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!form->OnlineStarted || looked) return;
        looked = true;
        waiting = !form->RemoteConfigFetched;
        const QImage frame = form->grab().toImage();
        QImage black(frame.size(), frame.format());
        black.fill(Qt::black);
        openingShown = form->OpeningScreen && form->isVisible() && frame != black;
    });
    watcher.start(100);
    form->show();
    ASSERT_TRUE(waitFor([&] { return looked; }, 30000));
    EXPECT_EQ(askedBeforeOpening, 0);
    EXPECT_GT(silent.takeWaiting(), 0) << "the service is asked once the opening screen is up";
    EXPECT_TRUE(waiting) << "looked while the request was still open";
    EXPECT_TRUE(openingShown);
    // The requests end at their bound; the program goes on without the page.
    ASSERT_TRUE(waitFor([&] { return form->OnlineFinished; }, 30000));
    EXPECT_FALSE(form->RemoteConfigFetched);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(ctx.settings.WorldTopTenPaused);
    EXPECT_FALSE(ctx.settings.UniqueStartCounted) << "an uncounted start is tried again next run";
}

} // namespace
} // namespace vantor
