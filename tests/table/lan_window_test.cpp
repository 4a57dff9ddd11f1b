// LAN play in the windows: the login window's LAN fields and checks, the waiting window, and
// whole games between real main windows in one process over TCP on 127.0.0.1.
#include "app.h"
#include "base/cp1251.h"
#include "engine/computer.h"
#include "engine/exchange.h"
#include "lan/session.h"
#include "lan/ui/form_wait.h"
#include "records/club.h"
#include "records/history.h"
#include "records/ui/form_password.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/test_context.h"
#include "ui/form_aux.h"
#include "records/ui/form_password.h"
#include "lan/ui/form_wait.h"
#include "tests/offline_http.h"
#include "ui/picture_control.h"
#include "ui/zov_cards_button.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantor {
namespace {
namespace fs = std::filesystem;

using vantor::test::waitFor;
inline void pump() {
    vantor::test::pumpEvents();
}

// Builds an empty folder under the temp directory that is unique to this process, the tag and the
// running test. For example, pid 4242, tag "login" and test "X" give "vantor-lanui-4242-login-X".
// Any folder of that name is wiped first, so files from an earlier run cannot leak into the club
// files seeded later.
fs::path freshHome(const std::string& tag) {
    const fs::path home = fs::temp_directory_path() /
                          ("vantor-lanui-" + std::to_string(::getpid()) + "-" + tag + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home);
    return home;
}

// ---------------------------------------------------------------- the login window

class LanLogin : public ::testing::Test {
protected:
    // The order matters. LanGame is switched on and every hook is stored in setup before the
    // password window is built, because the window receives &setup and opens in LAN mode from
    // these. The waiting window must also exist before setup.wait can point at it.
    void SetUp() override {
        testApp();
        home = freshHome("login");
        Settings.LanGame = true;
        club = clubFile(home, ClubKind::Lan);
        ASSERT_TRUE(seedClubFiles(home));
        wait = std::make_unique<TFormWait>(ctx);
        setup.wait = wait.get();
        // Records each port the login asks to host on, and reports success or failure from
        // hostSucceeds. No socket is opened. The port comes by reference, but this stub leaves it
        // unchanged.
        setup.host = [this](quint16& port, const TCurrentPlayer&, QString*) {
            hostPorts.push_back(port);
            return hostSucceeds;
        };
        // Records the address, the port and the player name the login hands over when it joins, so
        // the tests can check exactly what the form passed on.
        setup.join = [this](const QString& address, quint16 port, const TCurrentPlayer& p) {
            joins.push_back({address.toStdString(), port});
            joinedName = p.name;
        };
        setup.openUrl = [this](const QUrl& url) { opened.push_back(url); };
        // Stands in for running the waiting window modally. It counts each showing, checks that
        // the dialog is this fixture's waiting window, and lets a test act inside it through
        // onWait. It then returns whatever result the dialog holds, so a test with no onWait gets
        // a result that was never accepted.
        ctx.onModal = [this](QDialog& d) {
            ++waitShown;
            EXPECT_EQ(&d, wait.get());
            if (onWait) onWait();
            return d.result();
        };
        form = std::make_unique<TFormPassword>(ctx, TFormPassword::TMode::NewPlayer, kSlotNewPlayer,
                                               club, player, nullptr, &setup);
    }
    // The form goes first, so it is gone before the folder holding its club files is deleted.
    void TearDown() override {
        form.reset();
        fs::remove_all(home);
    }
    // Types the same password twice so the match check passes, then picks the role by radio index
    // (1 for joiner, 0 for host). Only a joiner gets an address typed in, because the host's
    // address field is disabled and emptied.
    void fill(const std::string& name, bool joiner, const QString& address, const QString& port) {
        form->Edit1->setText(QString::fromStdString(name));
        form->Edit2->setText("abc");
        form->Edit3->setText("abc");
        form->RadioGroup1->setItemIndex(joiner ? 1 : 0);
        if (joiner) form->Edit4->setText(address);
        form->Edit5->setText(port);
    }
    // A hidden Label4 counts as no error, even if it still holds text from an earlier check.
    QString shownError() const {
        return form->Label4->isHidden() ? QString() : form->Label4->text();
    }

    // ctx is declared before Settings and http because both bind to members of ctx, and members
    // are initialised in declaration order.
    test::TTestContext ctx{test::scratchFolder("lan-login")};
    TSettings& Settings = ctx.settings;
    fs::path home;
    TClubFile club;
    TCurrentPlayer player;
    TLanSetup setup;
    test::TOfflineHttp& http = *ctx.offlineHttp;
    std::unique_ptr<TFormWait> wait;
    std::unique_ptr<TFormPassword> form;
    std::function<void()> onWait;
    std::vector<quint16> hostPorts;
    std::vector<std::pair<std::string, quint16>> joins;
    std::string joinedName;
    std::vector<QUrl> opened;
    // Set to false to make the host stub report that it could not listen.
    bool hostSucceeds = true;
    int waitShown = 0;
};

// A fresh LAN login opens as the host: role 1 and radio index 0, with the address field disabled
// and empty, the saved port and a disabled spinner at 1. Typing "Alexander" leaves "Alex", so
// kLanNameLength caps the name at four characters here.
TEST_F(LanLogin, OpensAsTheHostWithTheSavedPortAndAFourCharacterName) {
    EXPECT_TRUE(form->lanMode());
    EXPECT_EQ(form->role(), 1);
    EXPECT_EQ(form->RadioGroup1->itemIndex(), 0);
    EXPECT_FALSE(form->Edit4->isEnabled());
    EXPECT_TRUE(form->Edit4->text().isEmpty());
    EXPECT_EQ(form->Edit5->text(), "25666");
    EXPECT_FALSE(form->SpinEdit1->isEnabled());
    EXPECT_EQ(form->SpinEdit1->value(), 1);
    EXPECT_EQ(form->Edit1->text(), "Mr.X");
    EXPECT_EQ(form->Edit1->maxLength(), kLanNameLength);
    form->Edit1->setText("Alexander");
    EXPECT_EQ(form->Edit1->text(), "Alex") << "a fifth character cannot go in";
    // The own-address fields, slots 1 to 6, stay hidden until Button3 fills them.
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(form->EditIP[k]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Label4->isVisibleTo(form.get()));
}

// Built without the LAN setup argument, the window has no role group at all, and the name keeps
// the length of 20.
TEST_F(LanLogin, ALocalWindowHasNoLanFields) {
    TCurrentPlayer p;
    TFormPassword local(ctx, TFormPassword::TMode::NewPlayer, kSlotNewPlayer, club, p);
    EXPECT_FALSE(local.lanMode());
    EXPECT_EQ(local.RadioGroup1, nullptr);
    EXPECT_EQ(local.Edit1->maxLength(), 20);
}

// The client role fills the address from Settings.LanAddress, and each edit is written back to the
// settings. Switching back to the host role empties and disables the field but leaves the saved
// address as it was.
TEST_F(LanLogin, ChoosingClientFillsTheSavedAddressAndServerEmptiesIt) {
    Settings.LanAddress = "10.0.0.7";
    form->RadioGroup1->setItemIndex(1);
    EXPECT_EQ(form->role(), 2);
    EXPECT_TRUE(form->Edit4->isEnabled());
    EXPECT_EQ(form->Edit4->text(), "10.0.0.7");
    form->Edit4->setText("192.168.5.5");
    EXPECT_EQ(Settings.LanAddress, "192.168.5.5");
    form->RadioGroup1->setItemIndex(0);
    EXPECT_EQ(form->role(), 1);
    EXPECT_FALSE(form->Edit4->isEnabled());
    EXPECT_TRUE(form->Edit4->text().isEmpty());
    EXPECT_EQ(Settings.LanAddress, "192.168.5.5") << "emptying the field keeps the saved address";
}

// A character that the field does not accept restores the previous text. The port setting follows
// only accepted text, so it stays at "4000" after "40a0" is rejected.
TEST_F(LanLogin, ALetterInTheFieldsBringsBackTheLastGoodText) {
    form->RadioGroup1->setItemIndex(1);
    form->Edit4->setText("10.1.1.1");
    form->Edit4->setText("10.1.1.1x");
    EXPECT_EQ(form->Edit4->text(), "10.1.1.1");
    form->Edit5->setText("4000");
    EXPECT_EQ(Settings.LanPort, "4000");
    form->Edit5->setText("40a0");
    EXPECT_EQ(form->Edit5->text(), "4000");
    EXPECT_EQ(Settings.LanPort, "4000");
}

// One row of the address table: what the joiner types, and whether Ok gets past the address check.
struct AddressCase {
    const char* address;
    bool passes;
};

class LanAddresses : public LanLogin, public ::testing::WithParamInterface<AddressCase> {};

// For a good address, the join hook is called once with the address exactly as typed and the port,
// and the waiting window opens once in joiner mode. The name handed over starts "Ann " followed by
// a space, so it arrives padded.
TEST_P(LanAddresses, TheJoinersAddressIsCheckedOnOk) {
    fill("Ann", true, QString::fromLatin1(GetParam().address), "25666");
    form->Button1Click();
    if (GetParam().passes) {
        EXPECT_TRUE(shownError().isEmpty()) << shownError().toStdString();
        ASSERT_EQ(joins.size(), 1u);
        EXPECT_EQ(joins[0].first, GetParam().address);
        EXPECT_EQ(joins[0].second, 25666);
        EXPECT_EQ(waitShown, 1);
        EXPECT_FALSE(wait->host());
        EXPECT_EQ(wait->Label1->text(), "Expectation of game...");
        EXPECT_EQ(joinedName.substr(0, 4), "Ann ");
    } else {
        EXPECT_EQ(shownError(), "Incorrect IP-address!");
        EXPECT_TRUE(joins.empty());
        EXPECT_EQ(waitShown, 0);
    }
    EXPECT_NE(form->result(), QDialog::Accepted) << "the waiting window gave no game";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LanAddresses,
    ::testing::Values(AddressCase{"192.168.1.10", true}, AddressCase{"999.999.999.999", true},
                      AddressCase{"127.0.0.1", true}, AddressCase{"192.168.1.", false},
                      AddressCase{"1922.168.1.1", false}, AddressCase{"192.168..1", false},
                      AddressCase{"192.168.1", false}, AddressCase{".168.1.1", false},
                      AddressCase{"", false}, AddressCase{"1.2.3.4.5", false}));

// One row of the port table: the role, the port text, and whether Ok gets past the port check.
struct PortCase {
    bool joiner;
    const char* port;
    bool passes;
};

class LanPorts : public LanLogin, public ::testing::WithParamInterface<PortCase> {};

// calls counts the hook the chosen role uses: join for a joiner, host for the host. A passing port
// must also be saved to Settings.LanPort as typed.
TEST_P(LanPorts, ThePortIsCheckedOnOk) {
    fill("Bo", GetParam().joiner, "127.0.0.1", QString::fromLatin1(GetParam().port));
    form->Button1Click();
    const std::size_t calls = GetParam().joiner ? joins.size() : hostPorts.size();
    if (GetParam().passes) {
        EXPECT_TRUE(shownError().isEmpty()) << shownError().toStdString();
        EXPECT_EQ(calls, 1u);
        EXPECT_EQ(Settings.LanPort, GetParam().port);
    } else {
        EXPECT_EQ(shownError(), "Incorrect Port!");
        EXPECT_EQ(calls, 0u);
        EXPECT_EQ(waitShown, 0);
    }
}

// The accepted range is 1 to 65535 for either role: "1" and "65535" pass, while "0", "65536",
// "99999" and an empty field fail.
INSTANTIATE_TEST_SUITE_P(Table, LanPorts,
                         ::testing::Values(PortCase{false, "25666", true},
                                           PortCase{true, "25666", true},
                                           PortCase{false, "", false}, PortCase{true, "", false},
                                           PortCase{false, "65535", true},
                                           PortCase{true, "65536", false},
                                           PortCase{false, "99999", false},
                                           PortCase{true, "0", false}, PortCase{true, "1", true}));

// Name and password errors appear before any network step. An empty name and then mismatched
// passwords each stop Ok, and the host hook is never called.
TEST_F(LanLogin, NameAndPasswordChecksComeFirst) {
    fill("", false, "", "25666");
    form->Button1Click();
    EXPECT_EQ(shownError(), "Incorrect name!");
    fill("Cleo", false, "", "25666");
    form->Edit3->setText("abd");
    form->Button1Click();
    EXPECT_EQ(shownError(), "The passwords do not coincide!");
    EXPECT_TRUE(hostPorts.empty());
}

// When the host hook reports failure, the error starts with the port message and may have more
// text after it. The waiting window never opens, so the login stays up for another try.
TEST_F(LanLogin, AHostThatCannotListenSaysSoAndStaysOpen) {
    hostSucceeds = false;
    fill("Cleo", false, "", "25666");
    form->Button1Click();
    EXPECT_TRUE(shownError().startsWith("Incorrect Port!"));
    EXPECT_EQ(waitShown, 0);
}

TEST_F(LanLogin, TheHostWaitsForAJoinAndOkStartsTheGame) {
    fill("Cleo", false, "", "25666");
    onWait = [this] {
        EXPECT_TRUE(wait->host());
        EXPECT_EQ(wait->Label1->text(), "Expectation of connection of other players...");
        EXPECT_FALSE(wait->Button1->isEnabled()) << "Ok waits for the first join";
        EXPECT_TRUE(wait->Button2->isEnabled());
        EXPECT_FALSE(wait->Label2->isVisibleTo(wait.get()));
        wait->Button1Click();
        EXPECT_FALSE(wait->JoinResult);
        wait->JoinerSeated(2);
        EXPECT_TRUE(wait->Button1->isEnabled());
        EXPECT_FALSE(wait->Button2->isEnabled());
        EXPECT_TRUE(wait->Label2->isVisibleTo(wait.get()));
        EXPECT_TRUE(wait->Label3->isVisibleTo(wait.get()));
        EXPECT_FALSE(wait->Label4->isVisibleTo(wait.get()));
        wait->reject(); // Esc: no Cancel once a joiner sits at the table
        EXPECT_FALSE(wait->JoinResult);
        wait->Button1Click();
    };
    form->Button1Click();
    ASSERT_EQ(hostPorts.size(), 1u);
    EXPECT_EQ(hostPorts[0], 25666);
    // After the modal call returns, the accepted waiting window has carried through to the login:
    // the dialog is accepted and the player record holds the name.
    EXPECT_TRUE(wait->JoinResult);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(player.accepted);
    EXPECT_EQ(player.name.substr(0, 4), "Cleo");
}

// Drives a joiner's waiting window by hand, with no login. Each timer tick asks side.noGame and
// switches the label when it answers true. Cancel calls side.cancel and leaves JoinResult false.
TEST_F(LanLogin, TheWaitingJoinerSeesNoAccessibleGames) {
    bool noGame = false;
    bool cancelled = false;
    wait->side.noGame = [&] { return noGame; };
    wait->side.cancel = [&] { cancelled = true; };
    wait->Prepare(false);
    wait->Timer1Timer();
    EXPECT_EQ(wait->Label1->text(), "Expectation of game...");
    noGame = true;
    wait->Timer1Timer();
    EXPECT_EQ(wait->Label1->text(), "There are no accessible games");
    wait->Button2Click();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(wait->JoinResult);
}

// Button3 fills the own-address fields in order: at most four interface addresses (of the seven
// given, only the first four appear), then the echo address, then the loopback address with the
// tooltip "Loop". With one interface, the echo and loopback move up to slots 2 and 3, and slots 4
// to 6 stay hidden.
TEST_F(LanLogin, OwnAddressesEchoAndLoop) {
    setup.interfaceAddresses = [] {
        return QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4",
                           "10.0.0.5", "10.0.0.6", "10.0.0.7"};
    };
    setup.echoAddress = [] { return QStringLiteral("203.0.113.9"); };
    form->Button3Click();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(form->EditIP[k]->isVisibleTo(form.get()));
        EXPECT_EQ(form->EditIP[k]->text(), QString("10.0.0.%1").arg(k));
    }
    EXPECT_EQ(form->EditIP[5]->text(), "203.0.113.9");
    EXPECT_EQ(form->EditIP[6]->text(), "127.0.0.1");
    EXPECT_EQ(form->EditIP[6]->toolTip(), "Loop");
    // Fewer interfaces: the echo and the loop follow them, the rest stays hidden.
    setup.interfaceAddresses = [] { return QStringList{"192.168.0.2"}; };
    setup.echoAddress = [] { return QString(); };
    form->Button3Click();
    EXPECT_EQ(form->EditIP[1]->text(), "192.168.0.2");
    EXPECT_TRUE(form->EditIP[2]->isVisibleTo(form.get()));
    EXPECT_TRUE(form->EditIP[2]->text().isEmpty()) << "a failed echo stays empty";
    EXPECT_EQ(form->EditIP[3]->text(), "127.0.0.1");
    for (int k = 4; k <= 6; ++k) EXPECT_FALSE(form->EditIP[k]->isVisibleTo(form.get()));
    // The interface list that localIPv4Addresses returns never contains the loopback address, so
    // the loopback address appears only in its own slot.
    for (const QString& a : localIPv4Addresses()) EXPECT_NE(a, "127.0.0.1");
}

TEST_F(LanLogin, WithoutAHookTheEchoPageIsAskedThroughTheTransport) {
    Settings.TopTenServiceUrl = "http://127.0.0.1:9/zov/top10";
    setup.interfaceAddresses = [] { return QStringList{"192.168.0.2"}; };
    setup.echoAddress = nullptr;
    http.reply = {online::THttpFailure::None, 200, " 198.51.100.23 \r\n"};
    form->Button3Click();
    ASSERT_EQ(http.asked.size(), 1u);
    EXPECT_EQ(http.asked[0].method, "GET");
    EXPECT_EQ(http.asked[0].url, "http://127.0.0.1:9/get_ip.php");
    EXPECT_EQ(form->EditIP[2]->text(), "198.51.100.23");
    EXPECT_EQ(form->EditIP[3]->text(), "127.0.0.1");
    // A page that is not an address, or no answer, leaves the field empty.
    http.reply = {online::THttpFailure::None, 200, "<html>not an address</html>"};
    form->Button3Click();
    EXPECT_TRUE(form->EditIP[2]->text().isEmpty());
    http.reply = {online::THttpFailure::Timeout, 0, {}};
    form->Button3Click();
    EXPECT_TRUE(form->EditIP[2]->text().isEmpty());
    EXPECT_TRUE(form->EditIP[2]->isVisibleTo(form.get()));
    EXPECT_EQ(http.asked.size(), 3u);
}

// The help button and the echo page share the same host root as the top-ten service URL. Only the
// path after it differs.
TEST_F(LanLogin, HelpOpensTheRouterDocument) {
    Settings.TopTenServiceUrl = "http://127.0.0.1:9/zov/top10";
    form->Button4Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "http://127.0.0.1:9/downloads/any/routerc.doc");
    EXPECT_EQ(addressEchoPage(Settings).toString(), "http://127.0.0.1:9/get_ip.php");
}

// ---------------------------------------------------------------- real windows

struct TCopyWindow {
    std::string name;
    fs::path home;
    // Each copy of the program has its own context: its own settings and home folder.
    std::unique_ptr<test::TTestContext> context;
    std::unique_ptr<TForm1> form;
    // Texts the copy's window showed through ShowMessage. A clean game leaves this empty.
    std::vector<QString> messages;
    // Lines the copy's LAN code logged through LanLog.
    std::vector<std::string> logs;
    bool joiner = false;
    quint16 port = 0;
};

class LanWindows : public ::testing::Test {
protected:
    // runner is shared by every copy's onModal and is called through this, so a test can replace
    // it after the copies exist. For the waiting window it shows the window without a modal loop,
    // lets the host hook act, and then waits until the window hides itself. Any other dialog
    // returns 0 without being shown.
    void SetUp() override {
        testApp();
        runner = [this](QDialog& d) {
            auto* wait = dynamic_cast<TFormWait*>(&d);
            if (!wait) return 0;
            wait->show();
            if (wait->host() && onHostWait) onHostWait(*wait);
            EXPECT_TRUE(waitFor([wait] { return !wait->isVisible(); }))
                << "the waiting window did not close";
            wait->hide();
            return wait->result();
        };
    }
    // Every window is closed before any copy object, with its context and settings, is destroyed.
    void TearDown() override {
        for (auto& c : copies) c->form.reset();
    }

    // A change of settings made in every copy.
    void allSettings(const std::function<void(TSettings&)>& change) {
        // Each copy has its own TSettings, so a change must be made in each of them.
        for (auto& c : copies) change(c->context->settings);
    }

    // Each copy gets its own TTestContext and scratch folder, keyed by name and test, so settings
    // and club files are never shared between copies. Its hooks silence sounds, answer yes to
    // every question, and collect messages and logs per copy. The login hook fills the LAN fields
    // by role: joiners type the loopback address and the host's live port, and the host asks for
    // port 0.
    TCopyWindow& addCopy(const std::string& name, bool joiner) {
        auto c = std::make_unique<TCopyWindow>();
        c->name = name;
        c->joiner = joiner;
        c->context = std::make_unique<test::TTestContext>(
            test::scratchFolder("lanui-" + name + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        c->context->onModal = [this](QDialog& d) { return runner(d); };
        c->context->notice = [this](const QString& a, const QString& b, QWidget*) {
            notices.push_back(a + " " + b);
        };
        c->home = c->context->home;
        c->form = std::make_unique<TForm1>(*c->context);
        TCopyWindow* self = c.get();
        TForm1& f = *c->form;
        // The host listens only on the loopback address, so every copy connects within this
        // machine.
        f.LanListenAddress = QHostAddress::LocalHost;
        f.CuePlayer = [](std::string_view, bool) {};
        f.ShowMessage = [self](const QString& m, TMessageIcon) { self->messages.push_back(m); };
        f.AskYesNo = [](const QString&) { return true; };
        f.LanLog = [self](std::string_view line) { self->logs.emplace_back(line); };
        f.RunPasswordDialog = [this, self](TFormPassword& p) {
            EXPECT_TRUE(p.lanMode());
            p.Edit1->setText(QString::fromStdString(self->name));
            p.Edit2->setText("pw");
            p.Edit3->setText("pw");
            p.RadioGroup1->setItemIndex(self->joiner ? 1 : 0);
            if (self->joiner) p.Edit4->setText("127.0.0.1");
            // hostPort() is read when the joiner's login runs, so the host must already be
            // listening by then. This is why seatTable opens the joiners' logins from inside the
            // host's waiting window.
            p.Edit5->setText(self->joiner ? QString::number(hostPort()) : QStringLiteral("0"));
            p.Button1Click();
            return p.result() == QDialog::Accepted;
        };
        EXPECT_TRUE(f.FirstPaint());
        f.LeaveOpeningScreen();
        // The copies are numbered in the order they are added. The host is added first, so form(0)
        // and hostPort() refer to it.
        copies.push_back(std::move(c));
        return *copies.back();
    }
    TForm1& form(std::size_t k) { return *copies[k]->form; }
    quint16 hostPort() { return form(0).LanServerPort(); }

    // A host and `joiners` joiners, seated through the login and waiting windows.
    void seatTable(int joiners, int duration) {
        // Index 0 is the host. The four names allow at most three joiners.
        const char* names[] = {"Host", "Ann", "Bo", "Cleo"};
        addCopy(names[0], false);
        for (int k = 1; k <= joiners; ++k) addCopy(names[k], true);
        // Every copy of the program has loaded its own settings; the LAN switch is on in all.
        allSettings([duration](TSettings& s) {
            s.LanGame = true;
            s.Duration = duration;
        });
        // The seed is fixed per table size (12 with one joiner, 13 with two), so the deals repeat
        // from run to run. It is set on the host only.
        form(0).SetShuffleSeed(11 + static_cast<std::uint64_t>(joiners));
        for (auto& c : copies) c->form->ShowMainMenu();
        onHostWait = [this, joiners](TFormWait& wait) {
            EXPECT_FALSE(wait.Button1->isEnabled());
            EXPECT_TRUE(form(0).LanListening());
            for (int k = 1; k <= joiners; ++k) {
                // Each joiner's own login runs its waiting window until the seat reply.
                form(static_cast<std::size_t>(k)).Button6Click();
                EXPECT_TRUE(form(0).LanSession()->joiners() == k);
            }
            // The seat news reaches the host over the socket, so Ok is awaited rather than checked
            // at once.
            EXPECT_TRUE(waitFor([&] { return wait.Button1->isEnabled(); }));
            // The joiner's table waits for the deal, which starts only after the host presses Ok.
            EXPECT_FALSE(form(1).R.gameRunning) << "the joiner's table waits for the deal";
            if (const char* shots = std::getenv("VANTOR_LAN_SHOTS"))
                form(1).grab().save(QString("%1/table_joiner_waiting.png").arg(shots));
            wait.Button1Click();
        };
        form(0).Button6Click();
        ASSERT_TRUE(form(0).R.gameRunning) << "the host's table opened";
        for (std::size_t k = 1; k < copies.size(); ++k)
            ASSERT_TRUE(waitFor([&] { return form(k).R.gameRunning; })) << "joiner " << k;
    }

    // Clicks the local player's card in hand slot slot, at the HandLeft entry for that slot.
    void click(TForm1& f, int slot) {
        f.HandClick(kLocalSeat, f.HandLeft[kLocalSeat][slot], false);
    }

    // Runs the computer's decision on a copy of the record, so the real game is not changed. It
    // then replays the choice through the window: it clicks each selected slot (selection is
    // 1-based, up to count), then presses Button7 to play. An empty selection means a pass with
    // Button8.
    void localMove(TForm1& f) {
        TGameRecord scratch = f.R;
        decideMove(scratch, kLocalSeat);
        for (int k = 1; k <= scratch.selection.count; ++k) click(f, scratch.selection.slot[k]);
        if (scratch.selection.count == 0) {
            ASSERT_TRUE(f.Button8->isEnabled());
            f.Button8Click();
        } else {
            ASSERT_TRUE(f.Button7->isEnabled()) << "play button off for a legal group";
            f.Button7Click();
        }
    }

    // Clicks the cards that the giving rule picks for the local seat, finding each one by code in
    // the hand, then confirms with Button7. gifts counts the confirmations.
    void chooseGifts(TForm1& f, int cards) {
        for (const auto& code : givingRuleCards(f.R, kLocalSeat, cards))
            click(f, findCard(f.R, kLocalSeat, code));
        ASSERT_TRUE(f.Button7->isEnabled());
        f.Button7Click();
        ++gifts;
    }

    // Plays until every copy's game is over, or `stop`; each copy's own seat through its clicks
    // and buttons, the host's pacing button pressed when it is offered.
    bool playUntil(const std::function<bool()>& stop = {}) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            pump();
            if (stop && stop()) return true;
            bool allOver = true;
            for (auto& c : copies) allOver &= c->form->R.gameOver;
            if (allOver) return true;
            for (std::size_t k = 0; k < copies.size(); ++k) {
                TForm1& f = form(k);
                TGameRecord& r = f.R;
                if (!r.gameRunning || r.gameOver) continue;
                const bool host = k == 0;
                if (r.RoundPhase == 1) {
                    if (host && f.Button7->isEnabled()) f.Button7Click();
                    continue;
                }
                switch (r.turn) {
                case 1:
                case 2:
                case 3:
                    if (host) f.Timer1Timer();
                    break;
                case kLocalSeat:
                    localMove(f);
                    break;
                case tsVantorChoosing:
                    chooseGifts(f, 2);
                    break;
                case tsViceChoosing:
                    chooseGifts(f, 1);
                    break;
                case tsVantorGives:
                case tsMinisterGives:
                case tsViceGives:
                    if (host && f.Button7->isEnabled()) f.Button7Click();
                    break;
                case tsRoundOver: {
                    bool everyone = true;
                    for (auto& c : copies)
                        everyone &= c->form->R.turn == tsRoundOver &&
                                    c->form->R.RoundNumber == r.RoundNumber;
                    // The host moves on only when every copy shows the end of this same round
                    // number, so no joiner is still catching up with the last round.
                    if (host && everyone && f.Button7->isEnabled()) f.Button7Click();
                    break;
                }
                default:
                    break;
                }
                // Stops at once after a fatal failure, so the caller's ASSERT ends the test
                // instead of looping until the time limit.
                if (HasFatalFailure()) return false;
            }
        }
        ADD_FAILURE() << "time limit";
        return false;
    }

    std::vector<std::unique_ptr<TCopyWindow>> copies;
    std::function<void(TFormWait&)> onHostWait;
    std::vector<QString> notices;
    std::function<int(QDialog&)> runner;
    int gifts = 0;
};

// Reports whether any member slot, 1 to kMemberSlots, starts with name followed by a space. For
// example, "Ann" matches a line starting "Ann " but not one starting "Anna". An unreadable club
// file counts as not holding the player.
bool clubHolds(const TClubFile& club, const std::string& name) {
    const TClubRead read = readClubFile(club.path);
    if (read.status != ClubStatus::Ok) return false;
    for (int i = 1; i <= kMemberSlots; ++i)
        if (read.lines[static_cast<std::size_t>(i)].rfind(name + " ", 0) == 0) return true;
    return false;
}

// The parameter is the number of joiners. The seats left over are played by the computer and shown
// as "PC".
class LanWholeGames : public LanWindows, public ::testing::WithParamInterface<int> {};

// With Duration 4, the game must end in round 4. The seats' points add up to 18 for each round, so
// 72 in all.
TEST_P(LanWholeGames, WindowsPlayAGameAndEachStoresItsPlayer) {
    const int joiners = GetParam();
    seatTable(joiners, 4);
    ASSERT_FALSE(HasFatalFailure());
    // The seats as each copy sees them: its own player at the bottom.
    EXPECT_EQ(form(0).R.seatName[4], "Host");
    EXPECT_EQ(form(1).R.seatName[4], "Ann");
    // localSeatOfHostSeat(2, hs) turns a host seat into the seat where Ann, who has role 2, sees
    // it on her table.
    EXPECT_EQ(form(1).R.seatName[localSeatOfHostSeat(2, 4)], "Host");
    EXPECT_EQ(form(1).R.seatName[localSeatOfHostSeat(2, 1)], joiners >= 2 ? "Bo" : "PC");
    for (std::size_t k = 0; k < copies.size(); ++k) {
        EXPECT_TRUE(form(k).ImageMemo->isVisibleTo(&form(k)));
        EXPECT_TRUE(form(k).Edit1->isEnabled()) << "the chat opens with the first deal";
    }

    // A chat line from a joiner reaches every memo in the joiner's colour.
    form(1).Edit1->setText("hello all");
    form(1).BitBtn1Click();
    EXPECT_TRUE(form(1).Edit1->text().isEmpty());
    for (std::size_t k = 0; k < copies.size(); ++k)
        ASSERT_TRUE(waitFor([&] { return form(k).LanSession()->memo().lines()[0].used; })) << k;
    for (std::size_t k = 0; k < copies.size(); ++k) {
        const lan::TMemoLine& line = form(k).LanSession()->memo().lines()[0];
        EXPECT_EQ(line.colour, lan::roleColour(2));
        EXPECT_EQ(line.text.substr(0, 5), "hello");
    }

    // For a person to look at: the tables in the second round (VANTOR_LAN_SHOTS=<folder>).
    if (const char* shots = std::getenv("VANTOR_LAN_SHOTS")) {
        ASSERT_TRUE(
            playUntil([&] { return form(0).R.RoundNumber == 2 && form(0).R.turn == kLocalSeat; }));
        for (std::size_t k = 0; k < copies.size(); ++k)
            form(k).grab().save(QString("%1/table_%2_of_%3.png")
                                    .arg(shots)
                                    .arg(copies[k]->name.c_str())
                                    .arg(joiners + 1));
    }
    ASSERT_TRUE(playUntil());
    ASSERT_FALSE(HasFailure());
    for (std::size_t k = 0; k < copies.size(); ++k) {
        SCOPED_TRACE(copies[k]->name);
        const TGameRecord& r = form(k).R;
        EXPECT_EQ(r.RoundNumber, 4);
        int points = 0;
        for (int s = 1; s <= kSeats; ++s) points += r.GamePoints[s];
        EXPECT_EQ(points, 4 * 18);
        EXPECT_EQ(r.GameResult, form(k).R.GameResult);
        EXPECT_TRUE(form(k).Button8->isEnabled()) << "Exit to menu is offered";
    }
    // Every copy's game is the host's, seen from its own seat.
    for (std::size_t k = 1; k < copies.size(); ++k)
        for (int hs = 1; hs <= kSeats; ++hs)
            EXPECT_EQ(form(k).R.GamePoints[localSeatOfHostSeat(form(k).R.localRole, hs)],
                      form(0).R.GamePoints[hs]);

    // "Exit to menu" ends the finished game in each copy and brings back the menu.
    for (std::size_t k = 0; k < copies.size(); ++k) {
        form(k).Button8Click();
        EXPECT_TRUE(form(k).MenuShown);
        EXPECT_FALSE(form(k).R.gameRunning);
    }
    // Each copy stores its own player in the LAN club, not the computer club, and writes one
    // net-game history row. That row lists the four names with this copy's own name first.
    for (std::size_t k = 0; k < copies.size(); ++k) {
        SCOPED_TRACE(copies[k]->name);
        TForm1& f = form(k);
        EXPECT_TRUE(clubHolds(f.LanClub, copies[k]->name)) << "Vantor4.net holds the player";
        EXPECT_FALSE(clubHolds(f.Club, copies[k]->name)) << "the computer club is untouched";
        EXPECT_TRUE(copies[k]->messages.empty()) << copies[k]->messages.front().toStdString();
        EXPECT_TRUE(copies[k]->logs.empty()) << copies[k]->logs.front();
        const auto rows = readHistoryRows(historyFilePath(f.Home, "Vantor4.clb", 1));
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ(rows->front().typeText, RecordText::TypeNet);
        EXPECT_EQ(rows->front().player.rfind(copies[k]->name + "/", 0), 0u)
            << "the four names, this copy's first: " << rows->front().player;
    }
    // Back in the menu the sockets are closed.
    EXPECT_TRUE(waitFor([&] { return !form(0).LanListening(); }));
    EXPECT_TRUE(notices.empty()) << notices.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Joiners, LanWholeGames, ::testing::Values(1, 2));

// Five rounds keep the game running until Ann leaves in round 2 while a seat is on turn. Ann's own
// copy neither shows a message nor stores her result. The host and Bo each get exactly one
// interruption message, and their tables, cards and chat are taken down.
TEST_F(LanWindows, AJoinerLeavingMidGameStopsTheTableForTheOthers) {
    seatTable(2, 5);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(playUntil([&] { return form(0).R.RoundNumber == 2 && isSeat(form(0).R.turn); }));
    ASSERT_FALSE(form(0).R.gameOver);
    // Ann leaves with "Exit to menu" from the table's menu.
    form(1).QuitClick();
    EXPECT_TRUE(form(1).MenuShown);
    EXPECT_FALSE(clubHolds(form(1).LanClub, "Ann"));
    ASSERT_TRUE(
        waitFor([&] { return !copies[0]->messages.empty() && !copies[2]->messages.empty(); }));
    const QString lost =
        "One of player has interrupted game!\n\rPress OK for exit to the main menu...";
    EXPECT_EQ(copies[0]->messages, std::vector<QString>{lost}) << "the host loses a joiner";
    EXPECT_EQ(copies[2]->messages, std::vector<QString>{lost}) << "the other joiner is aborted";
    EXPECT_TRUE(copies[1]->messages.empty());
    for (std::size_t k : {0u, 2u}) {
        TForm1& f = form(k);
        EXPECT_FALSE(f.R.gameRunning);
        EXPECT_TRUE(f.MenuShown);
        EXPECT_FALSE(f.Button7->isVisibleTo(&f));
        EXPECT_FALSE(f.ImageCards[kLocalSeat]->isVisibleTo(&f));
        EXPECT_FALSE(f.ImageMemo->isVisibleTo(&f));
        EXPECT_FALSE(f.Edit1->isVisibleTo(&f));
        EXPECT_FALSE(f.Edit1->isEnabled());
    }
    EXPECT_TRUE(waitFor([&] { return !form(0).LanListening(); }));
}

// Keys typed while the send button has the focus are collected into a code, and losing the focus
// clears them. "7194", then a focus change, then "8" therefore reveals nothing. The full code
// typed in one focus turns the other hands face up in this copy only, and typing it again turns
// them back.
TEST_F(LanWindows, TheSecretCodeOnTheSendButtonShowsTheOtherHands) {
    seatTable(1, 3);
    ASSERT_FALSE(HasFatalFailure());
    TForm1& j = form(1);
    const QImage hidden = j.ImageCards[1]->buffer().copy();
    auto type = [&](const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(j.BitBtn1, &press);
        }
    };
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(j.BitBtn1, &in);
    type("7194");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(j.BitBtn1, &out);
    QCoreApplication::sendEvent(j.BitBtn1, &in);
    type("8");
    EXPECT_FALSE(j.LanSession()->handsRevealed()) << "losing the focus forgets what was typed";
    QCoreApplication::sendEvent(j.BitBtn1, &out);
    QCoreApplication::sendEvent(j.BitBtn1, &in);
    type("71948");
    EXPECT_TRUE(j.LanSession()->handsRevealed());
    EXPECT_NE(j.ImageCards[1]->buffer(), hidden) << "the hand is drawn face up";
    EXPECT_FALSE(form(0).LanSession()->handsRevealed()) << "only this copy";
    type("71948");
    EXPECT_FALSE(j.LanSession()->handsRevealed());
    EXPECT_EQ(j.ImageCards[1]->buffer(), hidden);
}

// A raw socket connecting to the host's port proves it is listening before Cancel closes it. The
// login stays open after Cancel, so the hook presses Ok again, and the port listens anew. The host
// hook cancels that second waiting window too, so no game starts and the menu returns.
TEST_F(LanWindows, CancelOnTheHostClosesTheListeningSocketAndOkOpensItAgain) {
    addCopy("Host", false);
    allSettings([](TSettings& s) { s.LanGame = true; });
    int shown = 0;
    onHostWait = [&](TFormWait& wait) {
        ++shown;
        EXPECT_TRUE(form(0).LanListening());
        const quint16 port = form(0).LanServerPort();
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(probe.waitForConnected(3000));
        wait.Button2Click();
        EXPECT_FALSE(form(0).LanListening());
    };
    // Through the menu: the login stays open after Cancel, so the hook presses Ok twice.
    form(0).RunPasswordDialog = [&](TFormPassword& p) {
        p.Edit1->setText("Host");
        p.Edit2->setText("pw");
        p.Edit3->setText("pw");
        p.Edit5->setText("0");
        p.Button1Click();
        EXPECT_NE(p.result(), QDialog::Accepted);
        EXPECT_FALSE(form(0).LanListening());
        p.Button1Click();
        return p.result() == QDialog::Accepted;
    };
    form(0).Button6Click();
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(form(0).R.gameRunning);
    EXPECT_TRUE(form(0).MenuShown);
}

// A server bound to a free loopback port goes out of scope straight away, so nothing listens on
// that port. The joiner's connection fails and the session sets its no-game flag. The replaced
// runner then ticks the timer to show the message and cancels, which leaves the connection state
// at 0.
TEST_F(LanWindows, NobodyAnsweringShowsNoAccessibleGamesAndCancelLeaves) {
    quint16 closed = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closed = probe.serverPort();
    }
    TCopyWindow& j = addCopy("Ann", true);
    allSettings([](TSettings& s) { s.LanGame = true; });
    runner = [&](QDialog& d) {
        auto* wait = dynamic_cast<TFormWait*>(&d);
        if (!wait) return 0;
        wait->show();
        EXPECT_TRUE(waitFor([&] { return j.form->LanSession()->noGameFlag(); }));
        wait->Timer1Timer();
        EXPECT_EQ(wait->Label1->text(), "There are no accessible games");
        wait->Button2Click();
        return wait->result();
    };
    j.form->RunPasswordDialog = [&](TFormPassword& p) {
        p.Edit1->setText("Ann");
        p.Edit2->setText("pw");
        p.Edit3->setText("pw");
        p.RadioGroup1->setItemIndex(1);
        p.Edit4->setText("127.0.0.1");
        p.Edit5->setText(QString::number(closed));
        p.Button1Click();
        return p.result() == QDialog::Accepted;
    };
    j.form->Button6Click();
    EXPECT_FALSE(j.form->R.gameRunning);
    EXPECT_TRUE(j.form->MenuShown);
    EXPECT_EQ(j.form->LanSession()->connectionState(), 0);
}

// A result stored straight into the LAN club appears on the menu's member buttons only while
// LanGame is on, and ClubOfMode then returns the LAN club.
TEST_F(LanWindows, TheMenuShowsTheLanClubAndItsCaption) {
    TCopyWindow& c = addCopy("Host", false);
    TCurrentPlayer p;
    p.name = "Zed                 ";
    p.password = "pw   ";
    p.slot = kSlotNewPlayer;
    ASSERT_EQ(storeGameResult(c.form->LanClub, p, 123.0, 1, 9).store.status, ClubStatus::Ok);
    allSettings([](TSettings& s) { s.LanGame = false; });
    c.form->ShowMainMenu();
    bool seen = false;
    for (int i = 1; i <= 5; ++i) seen |= c.form->MemberButtons[i]->text().startsWith("Zed");
    EXPECT_FALSE(seen) << "the computer club does not list the LAN player";
    allSettings([](TSettings& s) { s.LanGame = true; });
    c.form->ShowMainMenu();
    for (int i = 1; i <= 5; ++i) seen |= c.form->MemberButtons[i]->text().startsWith("Zed");
    EXPECT_TRUE(seen) << "the LAN club lists its player";
    EXPECT_EQ(&c.form->ClubOfMode(), &c.form->LanClub);
}

} // namespace
} // namespace vantor
