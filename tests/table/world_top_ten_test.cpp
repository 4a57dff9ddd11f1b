// The world top ten, the submission and the statistics windows against a real vantor-service on
// 127.0.0.1, its tables filled through the program's own requests.
#include "app.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "online/ui/form_server_info.h"
#include "online/ui/form_server_read.h"
#include "online/ui/form_server_write.h"
#include "online/ui/form_stat.h"
#include "records/club.h"
#include "settings/settings.h"
#include "tests/qt_wait.h"
#include "tests/service/service_suite.h"
#include "tests/test_context.h"
#include "ui/picture_control.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;

// Fixture for every test here. One service is started for the whole suite and filled once, so
// results written by one test stay visible to the tests that run after it. Each test gets its own
// context and its own client.
class WorldTopTenWindows : public test::TServiceSuite {
protected:
    // Runs once before the first test. Tables are seeded only when the service reports a port; if
    // it fails to start, each test's SetUp stops at the port assertion and prints the service's
    // ready line.
    static void SetUpTestSuite() {
        testApp();
        startService("vantor-world-top-ten");
        if (service_->port() > 0) seed();
    }

    // The tables as players fill them: three Windows results, one Android result, an account
    // with a cycle result and a rating of 12.5.
    static void seed() {
        // A static member can't reach the per-test context, so seeding builds its own transport
        // and client against the same endpoints.
        auto http = online::makeQtHttpTransport();
        online::TServiceClient client(*http, online::serviceEndpoints(root()));
        // Builds one result row for table `table`. R07 carries the sex letter, and the write test
        // later reads it back from R07.
        const auto record = [](std::int32_t table, const char* nick, const char* country,
                               const char* city, const char* sex, std::int32_t score) {
            online::TZovRecord r;
            r.GID = table;
            r.Nick = nick;
            r.Country = country;
            r.City = city;
            r.R07 = sex;
            r.Score = score;
            return r;
        };
        // Table 812 gets three results. Best first, they are Boris 210, Olga 150 and Carl 90,
        // which is the order category 3 and the Windows platform must show.
        EXPECT_TRUE(client.saveRecord(record(812, "Olga", "1-012", "Tver", "W", 150)));
        EXPECT_TRUE(client.saveRecord(record(812, "Boris", "1-001", "Omsk", "M", 210)));
        EXPECT_TRUE(client.saveRecord(record(812, "Carl", "1-005", "Bonn", "M", 90)));
        EXPECT_TRUE(client.saveRecord(record(912, "Dana", "France", "Lyon", "W", 120)));
        online::TZovUser user;
        user.Nick = "Erik";
        user.Pw = "secret1";
        user.City = "Oslo";
        user.Country1 = "Norway";
        user.Country2 = "1-030";
        user.Sex = "M";
        user.EMail = "erik@example.org";
        user.R01 = user.R02 = user.R03 = "xxx";
        // The user has to be saved first: the game statistics and the table-1112 result below are
        // sent with this user's nick and password.
        EXPECT_EQ(client.saveUser(user), online::TUserSave::Saved);
        online::TZovGame game;
        // The rating appears in category 1 as "12,500", with three decimals and a comma.
        game.Rating = 12.5;
        game.Kon = 40;
        EXPECT_TRUE(client.saveGameStats("Erik", "secret1", game));
        // The password overload writes an account result. It is what category 2 and the Account
        // platform show as their first row.
        EXPECT_TRUE(client.saveRecord(record(1112, "Erik", "Norway", "Oslo", "M", 175), "secret1"));
    }

    void SetUp() override {
        testApp();
        ASSERT_GT(service_->port(), 0) << service_->readyLine();
        // Replaces the context's default transport with a real one, so the windows talk to the
        // running service instead of answering offline.
        ctx.http = online::makeQtHttpTransport();
        client =
            std::make_unique<online::TServiceClient>(*ctx.http, online::serviceEndpoints(root()));
        applyWorldTopTenDefaults(ctx.settings);
        // The passport is made to match Olga's seeded record, so the own-entry search of the
        // Windows table finds her at place 2.
        ctx.settings.TopTenNick = "Olga";
        ctx.settings.TopTenCity = "Tver";
        ctx.settings.TopTenCountry = "1-012";
        ctx.settings.TopTenSex = "W";
        // A logged-in account named Erik is what makes Erik the own entry of the Account platform.
        ctx.account.State = online::TAccountState::LoggedIn;
        ctx.account.User.Nick = "Erik";
        ctx.account.User.City = "Oslo";
        fs::create_directories(ctx.home);
        // The club files written here are what categories 6 and 7 and the `local` table read.
        ASSERT_TRUE(seedClubFiles(ctx.home));
        // The purple design needs its window background from the graphics pack.
        ctx.packPictures = [](const QString&, const QString& name) {
            // Only pictures whose names start with "GForm" get an image: a solid purple 800x720.
            // Every other picture stays null.
            if (!name.startsWith(QLatin1String("GForm"))) return QImage();
            QImage img(800, 720, QImage::Format_RGB32);
            img.fill(QColor(60, 10, 90));
            return img;
        };
    }

    // Collects, in order, every cue name the windows pass to the callback that `cue()` returns.
    std::vector<std::string> cues;
    TFormServerRead::TPlayCue cue() {
        return [this](std::string_view c) { cues.emplace_back(c); };
    }

    // Each test's scratch folder carries the test's name, so tests never share a home folder.
    // `scratchFolder` empties it first, and the context removes it again on destruction.
    test::TTestContext ctx{test::scratchFolder(
        std::string("world-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::unique_ptr<online::TServiceClient> client;
};

TEST_F(WorldTopTenWindows, EveryCategoryOfThePurpleDesignIsFilled) {
    ctx.settings.AuxDesignAlt = true;
    TFormServerRead form(ctx, *client, cue());
    ASSERT_TRUE(form.purple());
    // Read before any click, straight from the computer club file. The check at the end only needs
    // it to be non-empty.
    const std::array<TTopTenEntry, 10> local =
        readTopTen(clubFile(ctx.home, ClubKind::Computer).path);
    // One case per category: the expected first row, how many of rows 1 to 10 hold a nick, and
    // whether the result area is shown. Category 5 expects no rows at all.
    const struct {
        int category;
        const char* firstNick;
        const char* firstValue;
        const char* firstPlace;
        int rows;
        bool result;
    } cases[] = {
        {1, "Erik", "12,500", "Oslo", 1, false},  {2, "Erik", "175", "Oslo, Norway", 1, true},
        {3, "Boris", "210", "Omsk", 3, true},     {4, "Dana", "120", "Lyon, France", 1, true},
        {5, nullptr, nullptr, nullptr, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        form.CategoryClick(c.category);
        EXPECT_EQ(ctx.worldTopTen.category, c.category);
        const TWorldTopTenView& v = form.view();
        EXPECT_TRUE(v.listRead);
        int filled = 0;
        // Rows are counted from index 1 to 10, so element 0 never counts.
        for (std::size_t n = 1; n <= 10; ++n) filled += v.rows[n].nick.empty() ? 0 : 1;
        EXPECT_EQ(filled, c.rows);
        if (c.firstNick) {
            EXPECT_EQ(v.rows[1].nick, c.firstNick);
            EXPECT_EQ(v.rows[1].value, c.firstValue);
            EXPECT_EQ(v.rows[1].place, c.firstPlace);
        }
        EXPECT_EQ(v.resultArea, c.result);
    }
    // The Windows table: its three results best first, the flag of each, the count and the
    // passport's own entry with its place in the whole table.
    form.CategoryClick(3);
    const TWorldTopTenView& v = form.view();
    EXPECT_EQ(v.rows[1].number, "1");
    EXPECT_EQ(v.rows[2].nick, "Olga");
    EXPECT_EQ(v.rows[2].flag, "1-012");
    EXPECT_EQ(v.rows[3].nick, "Carl");
    EXPECT_TRUE(v.rows[4].nick.empty());
    EXPECT_TRUE(v.countRead);
    // At least three rather than exactly three, because the service lives for the whole suite and
    // the write test adds Fedor's result to table 812.
    EXPECT_GE(v.count, 3);
    EXPECT_TRUE(v.searchRead);
    EXPECT_EQ(v.own[1].nick, "Olga");
    EXPECT_EQ(v.own[1].place, "2");
    // The local tables come from the club files.
    for (int category : {6, 7}) {
        form.CategoryClick(category);
        const ClubKind kind = category == 6 ? ClubKind::Computer : ClubKind::Lan;
        const auto entries = readTopTen(clubFile(ctx.home, kind).path);
        EXPECT_TRUE(form.view().listRead);
        EXPECT_EQ(form.view().rows[1].nick, fromCp1251(entries[0].name).toStdString());
        EXPECT_EQ(form.view().rows[10].number, "10");
    }
    EXPECT_FALSE(local[0].name.empty());
    // The tournament's options act only in category 5.
    form.CategoryClick(3);
    form.OptionClick(2);
    EXPECT_EQ(ctx.worldTopTen.tourSelector, 0);
    form.CategoryClick(5);
    form.OptionClick(2);
    EXPECT_EQ(ctx.worldTopTen.tourSelector, 2);
    EXPECT_TRUE(form.view().listRead);
}

TEST_F(WorldTopTenWindows, EachPlatformOfTheGreyDesignIsFilled) {
    // Design 2 with no alternative flag gives the grey window, which is switched by platform
    // instead of by category.
    ctx.settings.AuxDesign = 2;
    TFormServerRead form(ctx, *client, cue());
    ASSERT_FALSE(form.purple());
    const struct {
        online::TPlatform platform;
        const char* firstNick;
        const char* firstPlace;
        const char* ownNick;
    } cases[] = {
        {online::TPlatform::Android, "Dana", "Lyon, France", nullptr},
        {online::TPlatform::Account, "Erik", "Oslo, Norway", "Erik"},
        {online::TPlatform::Windows, "Boris", "Omsk", "Olga"},
    };
    for (const auto& c : cases) {
        cues.clear();
        form.PlatformClick(c.platform);
        // Each switch to a different platform plays exactly one cue, "WOpenFo".
        EXPECT_EQ(cues, std::vector<std::string>{"WOpenFo"});
        EXPECT_EQ(ctx.worldTopTen.platform, c.platform);
        EXPECT_EQ(form.view().rows[1].nick, c.firstNick);
        EXPECT_EQ(form.view().rows[1].place, c.firstPlace);
        EXPECT_TRUE(form.view().countRead);
        EXPECT_EQ(form.view().own[1].nick, c.ownNick ? c.ownNick : "");
    }
    // A click on the platform shown changes nothing.
    cues.clear();
    // The loop ended on Windows, so clicking Windows again neither plays a cue nor reloads.
    form.PlatformClick(online::TPlatform::Windows);
    EXPECT_TRUE(cues.empty());
    // The refresh button hides until Timer1 brings it back.
    form.RefreshClick();
    // The refresh image is hidden at once; the one-shot timer, set to 10000 ms, is what shows it
    // again.
    EXPECT_TRUE(form.ImageRefresh->isHidden());
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 10000);
}

TEST_F(WorldTopTenWindows, TheMenuIconRemembersOnlyTheTablesOfCycleResults) {
    std::vector<int> opened;
    // Catches the read window instead of showing it, records the category it opened on, and
    // accepts it.
    ctx.onModal = [&](QDialog& w) {
        if (auto* f = dynamic_cast<TFormServerRead*>(&w)) opened.push_back(f->category());
        return int(QDialog::Accepted);
    };
    ctx.settings.AuxDesignAlt = true;
    ctx.worldTopTen.category = 5;
    ShowWorldTopTen(ctx, *client, cue(), nullptr);
    ctx.worldTopTen.category = 4;
    ShowWorldTopTen(ctx, *client, cue(), nullptr);
    // The stored category 5 opens as 3, while 4 opens unchanged.
    EXPECT_EQ(opened, (std::vector<int>{3, 4}));
    // Paused by the remote configuration: the notice and no window.
    ctx.settings.WorldTopTenPaused = true;
    // With the pause flag set, only one notice is recorded and `opened` stays at two entries.
    ShowWorldTopTen(ctx, *client, cue(), nullptr);
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_EQ(ctx.notices.size(), 1);
    EXPECT_EQ(ctx.notices[0], "World Top Ten Tournament is temporarily unavailable!");
}

TEST_F(WorldTopTenWindows, ACycleResultIsSentOnceAndItsPlaceReadBack) {
    ctx.settings.TopTenNick = "Fedor";
    ctx.settings.TopTenCity = "Kazan";
    // A score of 180 for Fedor of Kazan. The sex "W" comes from SetUp. Place -1 means nothing has
    // been read back yet.
    TFormServerWrite form(ctx, *client, 180, cue());
    ASSERT_TRUE(form.Button1->isEnabled());
    EXPECT_EQ(form.place(), -1);
    form.Button1Click();
    ASSERT_TRUE(form.sent());
    EXPECT_FALSE(form.Button1->isEnabled());
    online::TRecordList own;
    // Searches table 812 directly on the service, to confirm that exactly this result was stored.
    ASSERT_TRUE(client->recordSearch(812, "Fedor", "Kazan", own));
    EXPECT_EQ(own[1].Score, 180);
    EXPECT_EQ(own[1].R07, "W");
    EXPECT_EQ(form.place(), own[1].Place);
    // 180 ranks behind Boris's 210 and ahead of Olga's 150.
    EXPECT_EQ(form.place(), 2); // behind Boris's 210
    EXPECT_TRUE(ctx.notices.isEmpty());
}

TEST_F(WorldTopTenWindows, AFailedSendSaysSoAndMaySendAgain) {
    // A client whose endpoints the test expects to fail, so the send cannot succeed.
    online::TServiceClient dead(*ctx.http, online::serviceEndpoints("http://127.0.0.1:9"));
    TFormServerWrite form(ctx, dead, 99, cue());
    form.Button1Click();
    EXPECT_FALSE(form.sent());
    // After a failed send the button stays enabled, so the player can try again.
    EXPECT_TRUE(form.Button1->isEnabled());
    ASSERT_EQ(ctx.notices.size(), 1);
    EXPECT_EQ(ctx.notices[0], "Unable to write the result of the game!");
}

TEST_F(WorldTopTenWindows, ARussianNickSendsFromTheFirstShowButNotAfterThePassport) {
    // The nick is UTF-8 Cyrillic. The send button is still enabled on the first show.
    ctx.settings.TopTenNick = "\xD0\x9E\xD0\xBB\xD1\x8F"; // Оля
    TFormServerWrite form(ctx, *client, 50, cue());
    EXPECT_TRUE(form.Button1->isEnabled());
    // With no `onModal` set, the context accepts the passport without changing it. The window
    // plays "WOpenFo", and because the nick is still Cyrillic the button becomes disabled.
    form.Button2Click(); // the passport window, closed unchanged
    EXPECT_EQ(cues, std::vector<std::string>{"WOpenFo"});
    EXPECT_FALSE(form.Button1->isEnabled());
    // The player writes the nick in Latin letters in the passport window.
    ctx.onModal = [](QDialog& w) {
        auto* passport = dynamic_cast<TFormServerInfo*>(&w);
        if (!passport) return int(QDialog::Rejected);
        // Typing a Latin nick and accepting stores it in the settings and enables sending again.
        passport->Edit1->setText("Olya");
        return int(QDialog::Accepted);
    };
    form.Button2Click();
    EXPECT_EQ(ctx.settings.TopTenNick, "Olya");
    EXPECT_TRUE(form.Button1->isEnabled());
}

TEST_F(WorldTopTenWindows, AnIncognitoPassportIsAskedForOnTheFirstShowOnly) {
    ctx.settings.TopTenNick = "Incognito";
    int passports = 0;
    ctx.onModal = [&](QDialog& w) {
        auto* passport = dynamic_cast<TFormServerInfo*>(&w);
        if (!passport) return int(QDialog::Rejected);
        ++passports;
        passport->Edit1->setText("Vera");
        return int(QDialog::Accepted);
    };
    TFormServerWrite form(ctx, *client, 60, cue());
    // The passport for an Incognito nick comes after the show, through the event loop. That is why
    // the count is waited for, with a limit of 10000 ms.
    form.show();
    ASSERT_TRUE(test::waitFor([&] { return passports == 1; }, 10000));
    EXPECT_EQ(ctx.settings.TopTenNick, "Vera");
    EXPECT_TRUE(form.Button1->isEnabled());
    form.hide();
    form.show();
    // Lets any deferred passport from the second show run before the count is checked, so a second
    // request would be caught.
    test::pumpEvents();
    EXPECT_EQ(passports, 1);
    EXPECT_TRUE(cues.empty()) << "the first show's passport plays no cue";
}

TEST_F(WorldTopTenWindows, AnIncognitoLikeAsksForANickUntilItIsNotBad) {
    ctx.settings.TopTenNick = "Incognito";
    ctx.settings.StatsWindowFlag = false;
    online::TZovStat before;
    // The count before the like, so the test can check an increase of exactly one both in the
    // window and on the service.
    ASSERT_TRUE(client->readStatistics(before));
    TFStat form(ctx, *client);
    EXPECT_TRUE(form.note().endsWith(" 5.7"));
    EXPECT_EQ(form.values()[3], QString::number(before.Stat3));
    ASSERT_TRUE(form.Button2->isEnabled());
    std::vector<QString> asked;
    const QStringList answers = {"Z", "Zoya"};
    // Answers each nick box in turn: "Z" first, then "Zoya". `value` returns an empty string past
    // the end of the list instead of failing.
    ctx.onModal = [&](QDialog& w) {
        auto* box = dynamic_cast<QInputDialog*>(&w);
        if (!box) return int(QDialog::Rejected);
        asked.push_back(box->labelText());
        box->setTextValue(answers.value(static_cast<qsizetype>(asked.size()) - 1));
        return int(QDialog::Accepted);
    };
    form.Button2Click();
    EXPECT_EQ(asked, (std::vector<QString>{"Nick", "Nick"})) << "a one-letter nick is asked again";
    EXPECT_EQ(ctx.settings.TopTenNick, "Zoya");
    EXPECT_FALSE(form.Button2->isEnabled());
    // The flag goes up only after a like has been sent, and the settings file is written
    // immediately.
    EXPECT_TRUE(ctx.settings.StatsWindowFlag);
    EXPECT_EQ(form.values()[3], QString::number(before.Stat3 + 1));
    EXPECT_EQ(form.values()[4], "Zoya");
    online::TZovStat after;
    ASSERT_TRUE(client->readStatistics(after));
    EXPECT_EQ(after.Stat3, before.Stat3 + 1);
    EXPECT_EQ(after.Stat4, "Zoya");
    EXPECT_TRUE(fs::exists(ctx.home / "Vantor4.ini")) << "the flag is saved at once";
}

TEST_F(WorldTopTenWindows, ACancelledNickSendsNoLikeAndAFailedReadSaysNoConnect) {
    ctx.settings.TopTenNick = "Incognito";
    ctx.settings.StatsWindowFlag = false;
    // The dead client makes the first figure "No Connect". Rejecting the nick box then leaves the
    // button, the flag and the nick as they were.
    online::TServiceClient dead(*ctx.http, online::serviceEndpoints("http://127.0.0.1:9"));
    TFStat form(ctx, dead);
    EXPECT_EQ(form.values()[1], "No Connect");
    ctx.onModal = [](QDialog&) { return int(QDialog::Rejected); };
    form.Button2Click();
    EXPECT_TRUE(form.Button2->isEnabled());
    EXPECT_FALSE(ctx.settings.StatsWindowFlag);
    EXPECT_EQ(ctx.settings.TopTenNick, "Incognito");
}

TEST_F(WorldTopTenWindows, TheStatisticsWindowShowsTheServicesFigures) {
    online::TZovStat stat;
    ASSERT_TRUE(client->readStatistics(stat));
    // Both the grey and the purple design must show the same figures, read from the service once
    // beforehand.
    for (const bool purple : {false, true}) {
        ctx.settings.AuxDesignAlt = purple;
        TFStat form(ctx, *client);
        EXPECT_EQ(form.values()[1], QString::number(stat.Stat1));
        EXPECT_EQ(form.values()[5], QString::number(stat.StatX[1]));
        EXPECT_TRUE(form.Button2->isEnabled()) << "a new installation has sent no like yet";
    }
}

} // namespace
} // namespace vantor
