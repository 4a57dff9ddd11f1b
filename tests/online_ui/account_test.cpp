// The account and profile windows against a real vantor-service on 127.0.0.1: creating an
// account, logging in with a wrong and a right password, the user file, a transfer of Zovs
// between two accounts, a profile change and an avatar upload read back; and the account icon of
// the main window put together as main() does.
#include "app/production_context.h"
#include "online/account_session.h"
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "online/ui/account_icon.h"
#include "online/ui/country_picker.h"
#include "online/ui/form_acc1.h"
#include "online/ui/form_acc2.h"
#include "online/ui/judgement_mark.h"
#include "records/club.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/service/service_suite.h"
#include "tests/table/app.h"
#include "tests/test_context.h"
#include "ui/picture_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;

// SetUpTestSuite is static, so the service starts once for all tests of the suite. Each test
// object gets its own context and client.
class AccountWindows : public test::TServiceSuite {
protected:
    static void SetUpTestSuite() {
        startService("vantor-account-windows");
    }
    void SetUp() override {
        testApp();
        // The failure message prints the service's ready line, so a start that gave no port
        // explains itself.
        ASSERT_GT(service_->port(), 0) << service_->readyLine();
        // The transport must exist before the client is built, because the client takes a
        // reference to *ctx.http. Declaring ctx before client means the client is destroyed first.
        ctx.http = online::makeQtHttpTransport();
        // The shared folder is where the account window's Save writes ZovUser.zov and where
        // startupLogIn reads it.
        fs::create_directories(ctx.shared);
        client =
            std::make_unique<online::TServiceClient>(*ctx.http, online::serviceEndpoints(root()));
    }

    // An account made straight through the client, as another copy of the program would.
    void makeAccount(const std::string& nick, const std::string& password) {
        online::TZovUser user;
        user.Nick = nick;
        user.Pw = password;
        user.City = "Riga";
        user.Country1 = "Latvia";
        // The country code is derived from the name, in the same form the window produces, such as
        // "1-039".
        user.Country2 = online::countryCodeOfName("Latvia");
        user.EMail = nick + "@example.org";
        // A fatal assertion inside this void helper only returns from the helper, so the calling
        // test goes on even if the save failed.
        ASSERT_EQ(client->saveUser(user), online::TUserSave::Saved) << nick;
    }

    test::TTestContext ctx{test::scratchFolder("account-windows")};
    std::unique_ptr<online::TServiceClient> client;
};

TEST_F(AccountWindows, CreateLogInWithWrongAndRightPasswordAndRememberTheAccount) {
    TFAcc1 form(ctx, *client);
    // Create stays disabled until every field's judgement allows it. The bad e-mail "@annika"
    // keeps it disabled below.
    EXPECT_FALSE(form.Button1->isEnabled());
    form.Edit1->setText("Annika");
    form.Edit2->setText("tulip7");
    form.Edit4->setText("Тверь");
    form.Edit5->setText("@annika");
    EXPECT_EQ(form.MarkEMail->judgement(), online::TJudgement::Bad);
    EXPECT_FALSE(form.Button1->isEnabled());
    form.Edit5->setText("annika@example.org");
    EXPECT_EQ(form.MarkCity->judgement(), online::TJudgement::Acceptable);
    ASSERT_TRUE(form.Button1->isEnabled());
    // Emitting activated(0) picks the first continent as a click would. Country index 39 in it is
    // Russia, which gives the code "1-039": continent 1, index 39.
    emit form.Country->ComboBox1->activated(0);
    form.Country->ComboBox2->setCurrentIndex(39);
    EXPECT_EQ(form.Edit3->text(), "Russia");
    EXPECT_FALSE(form.CheckBox2->isEnabled()) << "only while logged in";
    // Creating the account also logs in. So exactly one notice appears, the state becomes LoggedIn
    // and a registration date replaces "00.00.0000".
    form.Button1Click();
    ASSERT_EQ(ctx.notices.size(), 1);
    EXPECT_EQ(ctx.notices[0], "Your account has been successfully created!");
    EXPECT_EQ(ctx.account.State, online::TAccountState::LoggedIn);
    EXPECT_EQ(ctx.account.User.City, "Тверь");
    EXPECT_EQ(ctx.account.User.Country2, "1-039");
    EXPECT_NE(ctx.account.User.DateR, "00.00.0000");
    EXPECT_EQ(form.Button2->text(), "Sign out");
    EXPECT_FALSE(form.Button1->isEnabled());
    EXPECT_GE(ctx.account.Members, 1);

    // The same nick again, from another window: taken.
    form.Button2Click();
    // While logged in, Button2 signs out; while signed out, it logs in with the nick and password
    // fields.
    EXPECT_EQ(ctx.account.State, online::TAccountState::None);
    form.Edit1->setText("Annika");
    form.Edit2->setText("tulip7");
    form.Edit4->setText("Riga");
    form.Edit5->setText("a@b.lv");
    // The nick is already taken, so the state stays None and DateR keeps its unset value
    // "00.00.0000".
    form.Button1Click();
    EXPECT_EQ(ctx.notices.last(), "The club already has a player with the same Nick!");
    EXPECT_EQ(ctx.account.State, online::TAccountState::None);
    EXPECT_EQ(ctx.account.User.DateR, "00.00.0000");
    // The window opened again shows what was typed, nothing lost.
    {
        // A new window on the same context shows the refused entries. They are held in
        // ctx.account.User, whose City is now "Riga".
        TFAcc1 again(ctx, *client);
        EXPECT_EQ(again.Edit4->text(), "Riga");
        EXPECT_EQ(again.Edit5->text(), "a@b.lv");
        EXPECT_EQ(ctx.account.User.City, "Riga");
    }

    // A wrong password fails and leaves the state None. The right one then logs in and takes over
    // the service's record, with City "Тверь" instead of the local "Riga".
    form.Edit2->setText("wrong99");
    form.Button2Click();
    EXPECT_EQ(ctx.notices.last(), "Login failed!");
    EXPECT_EQ(ctx.account.State, online::TAccountState::None);
    form.Edit2->setText("tulip7");
    form.Button2Click();
    EXPECT_EQ(ctx.account.State, online::TAccountState::LoggedIn);
    EXPECT_EQ(ctx.account.User.City, "Тверь") << "the service's record is taken over";
    // The check box moves the state between LoggedIn and Rating in both directions, and is enabled
    // only while logged in.
    form.CheckBox2->setChecked(true);
    EXPECT_EQ(ctx.account.State, online::TAccountState::Rating);
    form.CheckBox2->setChecked(false);
    EXPECT_EQ(ctx.account.State, online::TAccountState::LoggedIn);

    // Save, then Delete: exactly one of them is enabled.
    EXPECT_TRUE(form.Button3->isEnabled());
    EXPECT_FALSE(form.Button4->isEnabled());
    // Saving writes the user file and swaps the enabled buttons: Save becomes disabled and Delete
    // enabled.
    form.Button3Click();
    ASSERT_TRUE(fs::exists(ctx.shared / "ZovUser.zov"));
    EXPECT_FALSE(form.Button3->isEnabled());
    EXPECT_TRUE(form.Button4->isEnabled());

    // The next start logs in from the file.
    online::TAccount next;
    // A fresh account object logs in from the file alone, as the next start of the program would.
    EXPECT_TRUE(online::startupLogIn(*client, next, ctx.shared));
    EXPECT_EQ(next.State, online::TAccountState::LoggedIn);
    EXPECT_EQ(next.User.Nick, "Annika");

    // Deleting removes the file and enables Save again.
    form.Button4Click();
    EXPECT_FALSE(fs::exists(ctx.shared / "ZovUser.zov"));
    EXPECT_TRUE(form.Button3->isEnabled());
}

TEST_F(AccountWindows, ZovsTransferBetweenTwoAccountsWithBalancesReadBack) {
    makeAccount("Boris", "birch42");
    makeAccount("Vera", "violet42");
    // A first place in the account record table earns Zovs that the account then collects.
    online::TZovRecord record;
    record.GID = online::kAccountRecordTable;
    record.Nick = "Boris";
    record.City = "Riga";
    record.Country = "Latvia";
    record.Score = 99;
    ASSERT_TRUE(client->saveRecord(record, "birch42"));
    ASSERT_TRUE(client->saveZovs("Boris", "birch42", 25));
    ASSERT_EQ(client->readZovs("Boris"), 25);

    // The login comes before the window is built, so its Zov label shows the balance of 25 at
    // once.
    ASSERT_TRUE(online::logIn(*client, ctx.account, "Boris", "birch42"));
    TFAcc1 form(ctx, *client);
    EXPECT_EQ(form.LabelZovs->text(), "Zovs: 25");
    QStringList asked;
    // AskYesNo replaces the yes/no box with a recorder that always answers yes, so no modal dialog
    // blocks the test.
    form.AskYesNo = [&](const QString& q) {
        asked << q;
        return true;
    };
    // Refused before any request.
    form.EditZovsAddUs->setText("Vera");
    // A transfer of 26 exceeds the balance of 25, and a transfer of 0 is empty. Both are refused
    // before the question is asked, so nothing has been recorded yet.
    form.SpinZovsAddUs->setValue(26);
    form.ButtonZovsAddUsClick();
    EXPECT_EQ(ctx.notices.last(), "You do not have enough Zovs to transfer!");
    form.SpinZovsAddUs->setValue(0);
    form.ButtonZovsAddUsClick();
    EXPECT_EQ(ctx.notices.last(), "I can not make an empty transfer!");
    EXPECT_TRUE(asked.isEmpty());

    // An unknown nick is only found out after the question. That is why the question list holds
    // two entries after the transfer to Vera: one for "Nobody" and one for "Vera".
    form.EditZovsAddUs->setText("Nobody");
    form.SpinZovsAddUs->setValue(5);
    form.ButtonZovsAddUsClick();
    EXPECT_EQ(ctx.notices.last(), "There is no club member with that nick!");

    form.EditZovsAddUs->setText("Vera");
    form.SpinZovsAddUs->setValue(10);
    form.ButtonZovsAddUsClick();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.last(), "Do you really want to transfer to a club member \"Vera\" 10 Zovs?");
    EXPECT_EQ(ctx.notices.last(), "Transfer is successful!");
    // The balances read back from the service are 25 - 10 = 15 for Boris and 0 + 10 = 10 for Vera.
    // The label shows the new balance without reopening the window.
    EXPECT_EQ(client->readZovs("Boris"), 15);
    EXPECT_EQ(client->readZovs("Vera"), 10);
    EXPECT_EQ(form.LabelZovs->text(), "Zovs: 15");
}

TEST_F(AccountWindows, ProfileChangeAndAvatarUploadAreReadBack) {
    makeAccount("Greta", "garden42");
    ASSERT_TRUE(online::logIn(*client, ctx.account, "Greta", "garden42"));
    TFAcc2 form(ctx, *client);
    // The profile's OK button stays disabled until a field is edited.
    EXPECT_FALSE(form.ButtonOkI->isEnabled());
    form.Edits[1]->setText("Greta");
    form.Edits[3]->setText("cards $ and ~ chess");
    // setText does not emit textEdited, so the signal is emitted by hand to run the window's edit
    // handling.
    emit form.Edits[3]->textEdited(form.Edits[3]->text());
    ASSERT_TRUE(form.ButtonOkI->isEnabled());
    form.ButtonOkIClick();
    online::TInfo14 stored;
    ASSERT_TRUE(client->readProfile("Greta", stored));
    EXPECT_EQ(stored.Name1, "Greta");
    // Each '$' and '~' in About becomes a space. So "cards $ and ~ chess" is stored as "cards
    // and   chess", with three spaces in each gap. The logged-in user's Info is updated to match
    // the stored profile.
    EXPECT_EQ(stored.About, "cards   and   chess");
    EXPECT_EQ(ctx.account.User.Info, stored);

    // A picture of the wrong size is refused; one of 200 x 250 is uploaded and read back.
    const fs::path wrong = ctx.root / "wrong.jpg";
    const fs::path right = ctx.root / "right.jpg";
    QImage small(100, 100, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(QString::fromStdString(wrong.string()), "JPG"));
    QImage photo(200, 250, QImage::Format_RGB32);
    photo.fill(QColor(250, 20, 20));
    ASSERT_TRUE(photo.save(QString::fromStdString(right.string()), "JPG"));
    // ChoosePicture stands in for the file dialog and returns the path of the picture to try. A
    // 100 x 100 picture is refused and leaves the upload button disabled.
    form.ChoosePicture = [&] { return QString::fromStdString(wrong.string()); };
    form.Image1Click();
    EXPECT_EQ(ctx.notices.last(), "The photo must be in jpg format 200x250 pixels in size!");
    EXPECT_FALSE(form.ButtonOKF->isEnabled());
    form.ChoosePicture = [&] { return QString::fromStdString(right.string()); };
    form.Image1Click();
    ASSERT_TRUE(form.ButtonOKF->isEnabled());
    // A successful upload adds no notice, so the count must stay the same; on failure the message
    // lists all notices.
    const int noticesBefore = ctx.notices.size();
    form.ButtonOKFClick();
    EXPECT_EQ(ctx.notices.size(), noticesBefore) << ctx.notices.join("\n").toStdString();
    const auto back = client->avatar("Greta");
    ASSERT_TRUE(back);
    QImage read;
    ASSERT_TRUE(read.loadFromData(QByteArray::fromStdString(*back), "JPG"));
    EXPECT_EQ(read.size(), QSize(200, 250));
    // The photo was filled with red 250, so its centre pixel stays above 200 despite JPEG loss.
    EXPECT_GT(read.pixelColor(100, 125).red(), 200);
    // The avatar tab of the account window shows it inside its frame.
    TFAcc1 account(ctx, *client);
    const QImage shown = account.ImageAva->pixmap().toImage();
    EXPECT_GT(shown.pixelColor(120, 145).red(), 200);

    // Signed out, the service refuses an upload with a wrong password.
    ctx.account.User.Pw = "wrongpass";
    form.Image1Click();
    form.ButtonOKFClick();
    EXPECT_EQ(ctx.notices.last(), "Failed to upload photo to server!");
}

// main()'s own context and modal runner: the user file logs in at start-up, and the menu's
// account icon opens the account window, which opens the profile window, and whose sign out
// turns the lamp red.
TEST_F(AccountWindows, TheMenuIconOpensTheAccountWindowOfTheProgram) {
    makeAccount("Hanna", "hazel42");
    const fs::path scratch = test::scratchFolder("account-wiring");
    const fs::path home = scratch / "vantor4";
    fs::create_directories(home);
    // The home folder gets the club files and a settings file, so the production context starts as
    // the program would.
    ASSERT_TRUE(seedClubFiles(home));
    TSettings stored;
    stored.PlayerName = "Olga";
    applyWorldTopTenDefaults(stored);
    std::ofstream(home / "Vantor4.ini", std::ios::binary) << SettingsFileBytes(stored);
    // The user file holds the nick and the scrambled password; the start-up login reads it.
    ASSERT_TRUE(online::writeUserFile(scratch, {"Hanna", online::scramblePassword("hazel42")}));
    ::setenv("VANTOR_HOME", home.c_str(), 1);
    ::setenv("VANTOR_SERVICE_ROOT", root().c_str(), 1);
    // The environment variables are set only around building the context and removed at once, so
    // no later test sees them.
    std::unique_ptr<TAppContext> context = makeProductionContext();
    ::unsetenv("VANTOR_SERVICE_ROOT");
    ::unsetenv("VANTOR_HOME");
    {
        TForm1 form(*context);
        form.show();
        // Waits up to 30 seconds for the main window's online start-up. That start-up includes the
        // login from the user file.
        ASSERT_TRUE(test::waitFor([&] { return form.OnlineFinished; }, 30000));
        EXPECT_EQ(context->account.State, online::TAccountState::LoggedIn);
        EXPECT_TRUE(context->account.UserFileUsed);
        // Leaving the opening screen makes the menu's account icon visible.
        form.LeaveOpeningScreen();
        ASSERT_TRUE(form.ImAc->isVisibleTo(&form));
        EXPECT_EQ(form.ImAc->toolTip(), "You are logged in to your account!");

        bool sawAccount = false;
        bool sawProfile = false;
        int ticks = 0;
        // The mouse press below opens the account window modally and does not return until it
        // closes. So this timer, every 20 ms, drives whatever modal window is active.
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // After 1000 ticks, about 20 seconds, any modal dialog is closed with done(0), so a
            // window that never comes up cannot hang the test.
            if (++ticks > 1000) {
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
                return;
            }
            if (auto* profile = dynamic_cast<TFAcc2*>(modal)) {
                sawProfile = true;
                // The profile window is cancelled from the event loop, which returns control to
                // the account window.
                QTimer::singleShot(0, profile->ButtonCancel, &QAbstractButton::click);
            } else if (auto* window = dynamic_cast<TFAcc1*>(modal)) {
                if (!sawAccount) {
                    sawAccount = true;
                    EXPECT_EQ(window->Edit1->text(), "Hanna");
                    EXPECT_TRUE(window->Button4->isEnabled()) << "the file was read at start-up";
                    // Clicked from the event loop, so that this timer keeps running.
                    QTimer::singleShot(0, window->ButtonProfile, &QAbstractButton::click);
                } else if (sawProfile && context->account.loggedIn()) {
                    QTimer::singleShot(0, window->Button2, &QAbstractButton::click);
                } else if (!context->account.loggedIn()) {
                    window->reject();
                }
            }
        });
        driver.start();
        // A left press at (10, 10) on the icon opens the account window.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.ImAc, &press);
        driver.stop();
        EXPECT_TRUE(sawAccount);
        EXPECT_TRUE(sawProfile);
        EXPECT_EQ(context->account.State, online::TAccountState::None);
        EXPECT_EQ(form.ImAc->toolTip(), "You are not logged in to your account!");
        // The lamp over the icon's top right quarter is red now.
        const QColor lamp = form.ImAc->buffer().pixelColor(36, 12);
        // The lamp pixel must be clearly red: its red channel exceeds green by more than 80.
        EXPECT_GT(lamp.red(), lamp.green() + 80) << lamp.name().toStdString();
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing at the end of the test.
    fs::remove_all(scratch, ec);
}

} // namespace
} // namespace vantor
