// The chat window and the menu's chat and news indicators against a real vantor-service on
// 127.0.0.1: a line sent and shown, a send that finds no service, the indicators that light up
// when another player writes or the maker raises the news number, and the chat opened from the
// main window.
#include "app.h"
#include "base/cp1251.h"
#include "base/rounding.h"
#include "online/chat_news.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "online/ui/form_chat.h"
#include "records/club.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/service/service_suite.h"
#include "tests/table/sign_up.h"
#include "tests/test_context.h"
#include "ui/picture_control.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <fstream>
#include <gtest/gtest.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using test::waitFor;

// Reads in binary mode so the "\r\n" line ends written by the form reach the comparison unchanged;
// a file that cannot be opened gives an empty string.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every test of this file saves at most the five chat lines a minute the service takes from one
// address: the suite's lines stay under that.
class Chat : public test::TServiceSuite {
protected:
    // The service starts once for the whole suite, and the ChatMenu fixtures inherit it, so lines
    // posted by one test stay in the list for later ones; that is why every test reads the newest
    // number at run time instead of expecting fixed numbers.
    static void SetUpTestSuite() {
        startService("vantor-chat");
    }

    // The four passport fields set here are the ones the form checks before it enables the line
    // field, and the shared folder must exist because sending writes ZovChatZov.ini there; the
    // port check prints the service's ready line when it failed to start.
    void SetUp() override {
        testApp();
        ASSERT_GT(service_->port(), 0) << service_->readyLine();
        ctx.settings.TopTenNick = "Anna";
        ctx.settings.TopTenCity = "Omsk";
        ctx.settings.TopTenCountry = "2-001";
        ctx.settings.TopTenSex = "W";
        fs::create_directories(ctx.shared);
    }


    // The chat as the service lists it, newest first.
    static online::TRecordList chatList() {
        // A fresh transport and client on every call, so the list shows the service as it is now
        // and does not go through the client of the form under test.
        auto http = online::makeQtHttpTransport();
        online::TServiceClient client(*http, online::serviceEndpoints(root()));
        online::TRecordList list;
        // EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
        // returning void; on a failed request the test is marked failed and whatever the list
        // holds is returned.
        EXPECT_TRUE(client.recordList(online::kChatRecordTable, list));
        return list;
    }

    // Another player writes a line through a client of its own.
    static void postAs(const std::string& nick, const std::string& text) {
        auto http = online::makeQtHttpTransport();
        online::TServiceClient client(*http, online::serviceEndpoints(root()));
        online::TRecordList list;
        // The list is read first because the new record's number is derived from the newest number
        // in it through nextChatNumber.
        ASSERT_TRUE(client.recordList(online::kChatRecordTable, list));
        // City, country, sex and stamp are fixed; only the nick and the text vary, and the text
        // goes through encodeChatText, which the first test shows turns blanks into underscores.
        const auto record = online::chatMessage(
            {nick, "Kazan", "1-007", "M"}, online::nextChatNumber(online::newestChatNumber(list)),
            online::encodeChatText(text),
            online::chatStamp("10:00", "12.12.2026", "Vantor-Lumora"));
        ASSERT_TRUE(client.saveRecord(record));
    }

    // Each test gets a scratch folder named after itself, so files written by one test never show
    // up in another.
    test::TTestContext ctx{test::scratchFolder(
        std::string("chat-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(Chat, ASentLineTravelsWithUnderscoresAndShowsInBandOneOrAtTheBottom) {
    auto http = online::makeQtHttpTransport();
    online::TServiceClient client(*http, online::serviceEndpoints(root()));
    online::TChatNews state;
    // Marking the current newest line as seen before the window opens means only lines written
    // afterwards count as new, which is what Band(1).isNew checks below.
    state.file.seen = online::newestChatNumber(chatList());
    TFormChat form(ctx, client, state);
    EXPECT_FALSE(form.NoConnect());
    ASSERT_TRUE(form.Edit1->isEnabled());
    EXPECT_EQ(form.Edit1->maxLength(), 80);

    form.Edit1->setText("Hello world!");
    form.Button3Click();
    EXPECT_TRUE(ctx.notices.isEmpty()) << ctx.notices.join("; ").toStdString();
    const online::TRecordList list = chatList();
    // Index 1 holds the newest record, the line just sent; its blanks arrive as underscores.
    EXPECT_EQ(list[1].R10, "Hello_world!");
    EXPECT_EQ(list[1].Nick, "Anna");
    EXPECT_EQ(list[1].Country, "2-001");
    EXPECT_EQ(list[1].R07, "W");
    EXPECT_EQ(list[1].R08, "5.7f");
    EXPECT_TRUE(list[1].R09.ends_with("_Vantor-Lumora")) << list[1].R09;

    // Without CheckBox1 the newest line takes the top band, numbered 1.
    EXPECT_EQ(form.Band(1).number, list[1].Score);
    EXPECT_EQ(form.Band(1).text, "Hello world!");
    EXPECT_TRUE(form.Band(1).header.startsWith("Omsk : ")) << form.Band(1).header.toStdString();
    EXPECT_TRUE(form.Band(1).header.endsWith(" 5.7f : Anna")) << form.Band(1).header.toStdString();
    EXPECT_TRUE(form.Band(1).isNew) << "newer than what was seen when the window opened";
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    // After a send the field, the refresh button Image3 and CheckBox1 stay locked until the next
    // Timer1Timer call.
    EXPECT_FALSE(form.Edit1->isEnabled()) << "one line per refresh period";
    EXPECT_TRUE(form.Image3->isHidden());
    // Sending moves both the newest and the seen number to the sent line, and the file holds three
    // CRLF lines: the seen number, then 0 or 1 for each of the two check boxes.
    EXPECT_EQ(state.newest, list[1].Score);
    EXPECT_EQ(state.file.seen, list[1].Score);
    const fs::path file = ctx.shared / "ZovChatZov.ini";
    EXPECT_EQ(fileText(file), std::to_string(list[1].Score) + "\r\n0\r\n0\r\n");

    // The newest line at the bottom: band 11 - k for the k-th line of the list.
    form.CheckBox1->click();
    EXPECT_FALSE(form.CheckBox1->isEnabled());
    EXPECT_EQ(form.Band(10).number, list[1].Score);
    EXPECT_EQ(form.Band(10).text, "Hello world!");
    for (int k = 2; k <= 10 && !list[k].empty(); ++k)
        EXPECT_EQ(form.Band(11 - k).number, list[k].Score);
    // The second line of the file follows CheckBox1 and the third follows CheckBox2.
    EXPECT_EQ(fileText(file), std::to_string(list[1].Score) + "\r\n1\r\n0\r\n");
    form.CheckBox2->click();
    EXPECT_EQ(fileText(file), std::to_string(list[1].Score) + "\r\n1\r\n1\r\n");

    // The refresh period gives back the field, the refresh button and the option.
    form.Timer1Timer();
    EXPECT_TRUE(form.Edit1->isEnabled());
    EXPECT_TRUE(form.CheckBox1->isEnabled());
    EXPECT_FALSE(form.Image3->isHidden());

    // Russian letters travel as themselves.
    form.Edit1->setText("Привет, Ёжик!");
    form.Button3Click();
    EXPECT_EQ(chatList()[1].R10, "Привет,_Ёжик!");
    // CheckBox1 is still on, so the new line shows in the bottom band, 10, decoded back to blanks.
    EXPECT_EQ(form.Band(10).text, "Привет, Ёжик!");
}

TEST_F(Chat, NoListBeforeSendingMeansNoSaveAndTheMessage) {
    // The context's transport answers every request as a network without the service would.
    online::TServiceClient client(*ctx.http, online::serviceEndpoints(root()));
    online::TChatNews state;
    TFormChat form(ctx, client, state);
    // The list failed to load on opening, so the form reports no connection and every band is
    // empty.
    EXPECT_TRUE(form.NoConnect());
    EXPECT_TRUE(form.Band(1).text.isEmpty());
    form.Edit1->setText("Anybody there?");
    form.Button3Click();
    ASSERT_EQ(ctx.notices.size(), 1);
    EXPECT_EQ(ctx.notices[0], "Unable to send a message!");
    EXPECT_EQ(form.Edit1->text(), "Anybody there?") << "the typed line is kept";
    // A request whose body carries R10= would be a save. Only the two list requests are present,
    // so the send stopped when its fresh list read failed.
    ASSERT_EQ(ctx.offlineHttp->asked.size(), 2u) << "the list on opening and before sending";
    for (const auto& request : ctx.offlineHttp->asked)
        EXPECT_EQ(request.body.find("R10="), std::string::npos) << "no save was tried";
    // An empty field sends nothing at all.
    form.Edit1->clear();
    // The request count does not grow, so an empty field does not even ask for the list.
    form.Button3Click();
    EXPECT_EQ(ctx.offlineHttp->asked.size(), 2u);
}

// Under the offline client Anna/Omsk still enables the field, so the check depends on the settings
// and not on a loaded list. Cyrillic names pass; an empty nick or city, a blank in either, or a
// one-letter nick leave the field off.
TEST_F(Chat, TheFieldTakesALineOnlyUnderAnAcceptablePassport) {
    const struct {
        const char* nick;
        const char* city;
        bool enabled;
    } cases[] = {{"Anna", "Omsk", true}, {"Олег", "Тула", true}, {"", "Omsk", false},
                 {"Anna", "", false},    {"A b", "Omsk", false}, {"Anna", "Om sk", false},
                 {"A", "Omsk", false}};
    online::TServiceClient client(*ctx.http, online::serviceEndpoints(root()));
    // A new state and form for every case, because the passport is checked while the form is
    // built.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.nick) + " / " + c.city);
        ctx.settings.TopTenNick = c.nick;
        ctx.settings.TopTenCity = c.city;
        online::TChatNews state;
        TFormChat form(ctx, client, state);
        EXPECT_EQ(form.Edit1->isEnabled(), c.enabled);
    }
}

// With an empty nick the field starts off. ctx.onModal stands in for running the passport dialog:
// it records the title, types a nick into the settings and returns Accepted, after which the form
// checks the passport again.
TEST_F(Chat, ThePassportButtonOpensThePassportAndGivesTheFieldBack) {
    online::TServiceClient client(*ctx.http, online::serviceEndpoints(root()));
    online::TChatNews state;
    ctx.settings.TopTenNick = "";
    TFormChat form(ctx, client, state);
    std::vector<std::string> cues;
    form.PlayCue = [&](std::string_view cue) { cues.emplace_back(cue); };
    ASSERT_FALSE(form.Edit1->isEnabled());
    QString opened;
    ctx.onModal = [&](QDialog& window) {
        opened = window.windowTitle();
        ctx.settings.TopTenNick = "Vera"; // what the player typed there
        return int(QDialog::Accepted);
    };
    form.Button2->click();
    // The button plays exactly one cue before opening the window.
    EXPECT_EQ(cues, std::vector<std::string>{"WOpenFo"});
    EXPECT_FALSE(opened.isEmpty()) << "the passport window ran";
    EXPECT_TRUE(form.Edit1->isEnabled());
}

// Without a graphics pack the form switches AuxDesignAlt off and sets AuxDesign to 2, keeps the
// ribbon Image0 and leaves Timer48 stopped.
TEST_F(Chat, ThePurpleDesignNeedsItsBackgroundElseTheRibbonStands) {
    online::TServiceClient client(*ctx.http, online::serviceEndpoints(root()));
    online::TChatNews state;
    ctx.settings.AuxDesignAlt = true;
    {
        TFormChat form(ctx, client, state);
        EXPECT_FALSE(ctx.settings.AuxDesignAlt) << "no graphics pack: the purple design is off";
        EXPECT_EQ(ctx.settings.AuxDesign, 2);
        EXPECT_TRUE(form.Image0->isVisibleTo(&form));
        EXPECT_FALSE(form.Timer48->isActive());
    }
    ctx.settings.AuxDesignAlt = true;
    // Only the pack "ZovCGraph1.dll" answers: a 480x48 picture for "GIcon48Chat" and an 800x680
    // one for any other name; every other pack gives an empty image.
    ctx.packPictures = [](const QString& pack, const QString& name) {
        QImage img(name == "GIcon48Chat" ? 480 : 800, name == "GIcon48Chat" ? 48 : 680,
                   QImage::Format_RGB32);
        img.fill(Qt::darkMagenta);
        return pack == "ZovCGraph1.dll" ? img : QImage();
    };
    // With the pack present the design is kept, the ribbon hides, the icon strip's timer runs, and
    // the window is at least as tall as the 680-pixel background.
    TFormChat form(ctx, client, state);
    EXPECT_TRUE(ctx.settings.AuxDesignAlt);
    EXPECT_FALSE(form.Image0->isVisibleTo(&form));
    EXPECT_TRUE(form.Timer48->isActive()) << "the icon strip moves";
    EXPECT_GE(form.height(), 680);
}

// The main window as the program runs it, on the service: its checks, its indicators and the
// chat opened from its pop-up entry.
class ChatMenu : public Chat {
protected:
    // ChatMenu swaps the context's offline transport for a real one aimed at the service and
    // writes a settings file with a passport. windowSize is read here, after the constructor of a
    // derived fixture has had its chance to change it.
    void SetUp() override {
        Chat::SetUp();
        ctx.http = online::makeQtHttpTransport();
        ctx.serviceRoot = root();
        fs::create_directories(ctx.home);
        ASSERT_TRUE(seedClubFiles(ctx.home));
        TSettings stored;
        stored.PlayerName = "Olga";
        stored.TopTenNick = "Olga";
        stored.TopTenCity = "Tver";
        stored.TopTenCountry = "2-001";
        stored.TopTenSex = "W";
        stored.WindowSize = windowSize;
        applyWorldTopTenDefaults(stored);
        std::ofstream(ctx.home / "Vantor4.ini", std::ios::binary) << SettingsFileBytes(stored);
        // The service's news page is kept, because some tests overwrite it, the service is shared
        // by the whole suite, and TearDown writes the page back.
        std::ifstream in(*data_ / "news.html", std::ios::binary);
        seededNews.assign(std::istreambuf_iterator<char>(in), {});
        // The player has read the news the service starts with.
        ASSERT_EQ(online::newsNumberOfPage(seededNews), 1);
        // The page starts with news number 1 and the file records 1 as read, so no news indicator
        // shows at the start.
        ASSERT_TRUE(online::writeNewsFile(ctx.shared / "ZovNewsZov.ini", 1));
    }
    void TearDown() override {
        // The main window is destroyed before the page is written back.
        form.reset();
        std::ofstream(*data_ / "news.html", std::ios::binary | std::ios::trunc) << seededNews;
    }

    // Sound, message boxes and yes/no questions are replaced by test hooks, and the password
    // dialog signs up as Olga. ASSERT only leaves this helper, so callers check HasFailure
    // afterwards.
    void startMenu() {
        form = std::make_unique<TForm1>(ctx);
        form->CuePlayer = [this](std::string_view cue, bool) { cues.emplace_back(cue); };
        form->ShowMessage = [](const QString&, TMessageIcon) {};
        form->AskYesNo = [](const QString&) { return true; };
        form->RunPasswordDialog = test::signUpAs("Olga");
        form->show();
        // Waits up to 30 seconds for the online start to finish before leaving the opening screen.
        ASSERT_TRUE(waitFor([this] { return form->OnlineFinished; }, 30000));
        form->LeaveOpeningScreen();
        // The first menu's checks.
        ASSERT_TRUE(waitFor([this] { return !form->ChatNewsCheckQueued(); }, 30000));
    }

    // windowSize 1 is the default; ChatMenuLarge sets 4.
    int windowSize = 1;
    std::unique_ptr<TForm1> form;
    std::vector<std::string> cues;
    std::string seededNews;
};

TEST_F(ChatMenu, AnotherPlayersLineLightsTheChatIndicatorAndThePopupOpensTheChat) {
    // The player has read every line so far.
    ASSERT_TRUE(online::writeChatFile(ctx.shared / "ZovChatZov.ini",
                                      {online::newestChatNumber(chatList()), false, false}));
    startMenu();
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(form->MChatAction->isEnabled());
    EXPECT_FALSE(form->ChatNews.chatPending);
    // At this window size neither the small chat indicator nor the news shelf ImNews is shown.
    EXPECT_FALSE(form->RxGIFAnChat->isVisible()) << "nothing new in the small window: hidden";
    EXPECT_FALSE(form->ImNews->isVisible());

    postAs("Boris", "Hi all, new here!");
    const std::int32_t newest = online::newestChatNumber(chatList());
    // The 90th tick since the last chat check asks the service again.
    form->ChatNews.chatTicks = online::kChatCheckTicks - 1;
    cues.clear();
    form->BackgroundChecks();
    // Pending is true right after the call, so the check completes inside BackgroundChecks.
    EXPECT_TRUE(form->ChatNews.chatPending)
        << "ticks " << form->ChatNews.chatTicks << " newest " << form->ChatNews.newest << " seen "
        << form->ChatNews.file.seen;
    EXPECT_EQ(form->ChatNews.newest, newest);
    EXPECT_TRUE(form->RxGIFAnChat->isVisible());
    EXPECT_TRUE(form->TimerSiren->isActive());
    EXPECT_EQ(form->RxGIFAnChat->toolTip(), "Zov Chat!");
    EXPECT_NE(std::find(cues.begin(), cues.end(), "WToMenK"), cues.end());
    // Where the indicator stands: beside the middle between the right animation and "New
    // Player", halfway down from the last member to the window's bottom.
    const double cx = (form->RxGIFAn[1]->x() + form->Button6->geometry().right() + 1) / 2.0;
    const double cy = (form->MemberButtons[5]->geometry().bottom() + 1 + form->height()) / 2.0;
    const auto r = [](double v) { return static_cast<int>(roundHalfEven(v)); };
    // The 30x33 box is centred by rounding half to even and then shifted 15 to the right of the
    // middle. For example cx = 400.5 gives r(385.5) = 386 and a left edge of 401; cy = 300.25
    // gives r(283.75) = 284 as the top.
    EXPECT_EQ(form->RxGIFAnChat->geometry(), QRect(r(cx - 15) + 15, r(cy - 16.5), 30, 33));

    // The pop-up entry opens the chat, which shows Boris's line as new.
    bool shown = false;
    // Only a TFormChat is inspected; any other dialog is rejected. The checks run while the chat
    // is open, which is the only time the bands and the hidden indicator can be seen together.
    ctx.onModal = [&](QDialog& window) {
        auto* chat = dynamic_cast<TFormChat*>(&window);
        if (!chat) return int(QDialog::Rejected);
        shown = true;
        EXPECT_EQ(chat->Band(1).number, newest);
        EXPECT_EQ(chat->Band(1).text, "Hi all, new here!");
        EXPECT_TRUE(chat->Band(1).isNew) << "the line the indicator stood for";
        EXPECT_FALSE(chat->Band(2).isNew);
        EXPECT_TRUE(chat->Band(1).header.endsWith(": Boris"));
        EXPECT_FALSE(form->RxGIFAnChat->isVisible()) << "no longer pending while it is open";
        return int(QDialog::Accepted);
    };
    form->MChatAction->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form->ChatNews.chatPending);
    EXPECT_FALSE(form->RxGIFAnChat->isVisible());
    // Closing the chat writes the newest number as seen into the file.
    EXPECT_EQ(online::readChatFile(ctx.shared / "ZovChatZov.ini").seen, newest);
}

TEST_F(ChatMenu, DuringAGameANewLineOpensTheChatWhenThePlayerAskedSo) {
    // Here the third field, open-on-new, is true; the test reads it back below through
    // file.openOnNew.
    ASSERT_TRUE(online::writeChatFile(ctx.shared / "ZovChatZov.ini",
                                      {online::newestChatNumber(chatList()), false, true}));
    startMenu();
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(form->ChatNews.file.openOnNew);
    form->Button6Click(); // a new player's game
    ASSERT_TRUE(form->R.gameRunning);

    int opened = 0;
    ctx.onModal = [&](QDialog& window) {
        if (dynamic_cast<TFormChat*>(&window)) ++opened;
        return int(QDialog::Accepted);
    };
    postAs("Vera", "Anyone at table 3?");
    form->ChatNews.chatTicks = online::kChatCheckTicks - 1;
    cues.clear();
    form->BackgroundChecks();
    // During a game a new line opens the chat window itself, once, still with the cue, and closing
    // it clears the pending state.
    EXPECT_EQ(opened, 1);
    EXPECT_NE(std::find(cues.begin(), cues.end(), "WToMenK"), cues.end());
    EXPECT_FALSE(form->ChatNews.chatPending) << "closing the window took the sign away";
    EXPECT_FALSE(form->RxGIFAnChat->isVisible()) << "no indicator over the table";
}

TEST_F(ChatMenu, APausedChatOnlySaysSo) {
    startMenu();
    ASSERT_FALSE(HasFailure());
    // With chatPaused set, MChatClick only adds the notice. ctx.modalRuns is compared before and
    // after to show that no window ran.
    form->RemoteConfig.chatPaused = true;
    ctx.onModal = [](QDialog&) { return int(QDialog::Accepted); };
    const int modals = ctx.modalRuns;
    form->MChatClick();
    ASSERT_FALSE(ctx.notices.isEmpty());
    EXPECT_EQ(ctx.notices.back(), "Chat is temporarily unavailable!");
    EXPECT_EQ(ctx.modalRuns, modals) << "no chat window";
}

TEST_F(ChatMenu, ANewerNewsNumberLightsTheNewsIndicatorUntilTheNewsIsOpened) {
    // The news number is taken from the marker in the page: here 42, one above the 41 recorded in
    // the file, so the news counts as unread.
    std::ofstream(*data_ / "news.html", std::ios::binary | std::ios::trunc)
        << "<html><!-- ZovNews00042 --><body>News!</body></html>";
    fs::create_directories(ctx.shared);
    ASSERT_TRUE(online::writeNewsFile(ctx.shared / "ZovNewsZov.ini", 41));
    startMenu();
    ASSERT_FALSE(HasFailure());
    // Waited for rather than read at once, because startMenu only waits for the check queue and
    // the news number may arrive later.
    ASSERT_TRUE(waitFor([this] { return form->ChatNews.newsNumber == 42; }));
    EXPECT_TRUE(form->ChatNews.newsPending);
    EXPECT_TRUE(form->RxGIFAnNews->isVisible());
    EXPECT_EQ(form->RxGIFAnNews->toolTip(), "Zov News!");

    // Opening the news goes to the service's /news address, records 42 as read in the file and
    // turns the indicator off.
    form->OpenNews();
    ASSERT_FALSE(ctx.opened.empty());
    EXPECT_EQ(ctx.opened.back().toString().toStdString(), root() + "/news");
    EXPECT_EQ(fileText(ctx.shared / "ZovNewsZov.ini"), "42\r\n");
    EXPECT_FALSE(form->ChatNews.newsPending);
    EXPECT_FALSE(form->RxGIFAnNews->isVisible());

    // The page is read afresh: the next number lights the indicator again at the third tick.
    std::ofstream(*data_ / "news.html", std::ios::binary | std::ios::trunc) << "ZovNews00043";
    // Exactly kNewsCheckTicks calls, so the page is read again by the last of them.
    for (int tick = 0; tick < online::kNewsCheckTicks; ++tick) form->BackgroundChecks();
    EXPECT_EQ(form->ChatNews.newsNumber, 43);
    EXPECT_TRUE(form->RxGIFAnNews->isVisible());
}

class ChatMenuLarge : public ChatMenu {
protected:
    // Set in the constructor so that ChatMenu::SetUp stores window size 4 in the settings file.
    ChatMenuLarge() { windowSize = 4; } // k = 1.7
};

// From scale 1.6 on, the 220x125 news shelf shows, and both indicators stand on it at offsets (50,
// 55) and (140, 55) even though nothing is new; the siren timer stays off.
TEST_F(ChatMenuLarge, FromScaleOnePointSixBothStandOnTheirShelf) {
    startMenu();
    ASSERT_FALSE(HasFailure());
    ASSERT_GE(form->Scale.k, 1.6);
    EXPECT_TRUE(form->ImNews->isVisible());
    EXPECT_EQ(form->ImNews->size(), QSize(220, 125));
    EXPECT_TRUE(form->RxGIFAnNews->isVisible());
    EXPECT_TRUE(form->RxGIFAnChat->isVisible());
    EXPECT_EQ(form->RxGIFAnNews->pos(), form->ImNews->pos() + QPoint(50, 55));
    EXPECT_EQ(form->RxGIFAnChat->pos(), form->ImNews->pos() + QPoint(140, 55));
    EXPECT_FALSE(form->TimerSiren->isActive()) << "still while nothing is new";
}

} // namespace
} // namespace vantor
