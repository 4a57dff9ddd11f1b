// The program put together exactly as main() puts it together: the production context (with
// only the home folder pointed at a scratch folder) and the main window. Every menu button and
// every popup entry that opens a window is clicked; each window really runs modally and is
// closed by a watcher, as a player would close it; the program must still run and answer.
#include "app/production_context.h"
#include "engine/computer.h"
#include "engine/exchange.h"
#include "engine/legality.h"
#include "lan/ui/form_wait.h"
#include "media/ui/form_radio.h"
#include "packs/pack_writer.h"
#include "records/ui/form_change_name.h"
#include "records/ui/form_count.h"
#include "records/ui/form_end_game.h"
#include "records/ui/form_history.h"
#include "records/ui/form_password.h"
#include "records/ui/form_top_ten.h"
#include "settings/ui/form_options.h"
#include "table/form1.h"
#include "table/form_speed.h"
#include "tests/qt_wait.h"
#include "tests/table/app.h"
#include "tests/test_context.h"
#include "ui/form_link.h"
#include "ui/zov_cards_button.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using test::waitFor;

std::string kindOf(QWidget* w) {
    if (dynamic_cast<TFormOptions*>(w)) return "Options";
    if (dynamic_cast<TFormTopTen*>(w)) return "TopTen";
    if (dynamic_cast<TFHistory*>(w)) return "History";
    if (dynamic_cast<TFormPassword*>(w)) return "Player";
    if (dynamic_cast<TFormCount*>(w)) return "GeneralScore";
    if (dynamic_cast<TFormSpeed*>(w)) return "Speed";
    if (dynamic_cast<TFormEndGame*>(w)) return "EndGame";
    if (dynamic_cast<TFormWait*>(w)) return "Wait";
    if (dynamic_cast<TFormRadio*>(w)) return "Radio";
    if (dynamic_cast<TFormLink*>(w)) return "Notice";
    if (dynamic_cast<QMessageBox*>(w)) return "Question";
    return "Other";
}

// Watches for modal windows while the real exec() of each runs, and answers them: by default
// the player closes the window (Esc: reject), a question is answered No.
class TModalWatcher {
public:
    TModalWatcher() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start();
    }
    std::function<bool(QWidget* window)> answer; // true: handled
    std::vector<std::string> seen;

private:
    void look() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->property("vantorAnswered").toBool()) return;
        w->setProperty("vantorAnswered", true);
        seen.push_back(kindOf(w));
        if (answer && answer(w)) return;
        if (auto* box = dynamic_cast<QMessageBox*>(w)) {
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                no->click();
                return;
            }
        }
        if (auto* d = dynamic_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }
    QTimer timer;
};

class ProductionWiring : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        watcherOwned = std::make_unique<TModalWatcher>();
        root = test::scratchFolder("wiring");
        ::setenv("VANTOR_HOME", (root / "vantor4").c_str(), 1);
        // Exactly what main() does.
        context = makeProductionContext();
        form = std::make_unique<TForm1>(*context);
        form->show();
        ASSERT_TRUE(waitFor([this] { return form->OpeningScreen && fs::exists(home()); }))
            << "the first paint did not run";
        ASSERT_TRUE(waitFor([this] { return form->Timer1->isActive(); }));
        // A click leaves the opening screen.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10),
                          form->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(form.get(), &press);
        ASSERT_TRUE(form->MenuShown);
    }
    void TearDown() override {
        form.reset();
        context.reset();
        ::unsetenv("VANTOR_HOME");
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path home() const { return root / "vantor4"; }

    // The program is still there: the window shown, events handled, the tick running.
    void expectAlive(const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a window stayed open";
        bool handled = false;
        QTimer::singleShot(0, form.get(), [&handled] { handled = true; });
        EXPECT_TRUE(waitFor([&handled] { return handled; })) << "the window no longer answers";
        EXPECT_TRUE(form->Timer1->isActive());
    }

    // What one click opened.
    std::vector<std::string> click(const std::function<void()>& action) {
        watcher().seen.clear();
        action();
        return watcher().seen;
    }

    // An entry of the window's popup menu, as a right click offers it.
    void popup(QAction* entry) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                form->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(form.get(), &event);
        // Choosing an entry closes the menu before the entry runs.
        form->PopupMenu->hide();
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
        entry->trigger();
    }
    QAction* speedEntry() const { return form->PopupMenu->actions().value(3); }

    // Accepts the player window as a new player "Anna" with password "abc".
    static bool enterAnna(QWidget* w) {
        auto* player = dynamic_cast<TFormPassword*>(w);
        if (!player) return false;
        player->Edit1->setText("Anna");
        player->Edit2->setText("abc");
        player->Edit3->setText("abc");
        player->Button1Click();
        return true;
    }

    // The whole game through the table buttons and the cards, the computer's choice for seat 4.
    void playToTheEnd() {
        for (int guard = 0; guard < 20000 && !form->R.gameOver; ++guard) {
            TGameRecord& r = form->R;
            if (r.RoundPhase == 2 && r.turn == kLocalSeat) {
                TGameRecord scratch = r;
                decideMove(scratch, kLocalSeat);
                for (int k = 1; k <= scratch.selection.count; ++k)
                    form->HandClick(kLocalSeat,
                                    form->HandLeft[kLocalSeat][scratch.selection.slot[k]], false);
                (scratch.selection.count == 0 ? form->Button8 : form->Button7)->click();
            } else if (r.RoundPhase == 2 && (r.turn >= 1 && r.turn <= 3)) {
                test::pumpEvents(); // the tick moves the computer seats
            } else if (r.turn == tsVantorChoosing || r.turn == tsViceChoosing) {
                const int cards = r.turn == tsVantorChoosing ? 2 : 1;
                for (const auto& code : givingRuleCards(r, kLocalSeat, cards))
                    form->HandClick(kLocalSeat,
                                    form->HandLeft[kLocalSeat][findCard(r, kLocalSeat, code)],
                                    false);
                form->Button7->click();
            } else {
                ASSERT_TRUE(form->Button7->isEnabled()) << "state " << int(r.turn);
                form->Button7->click();
            }
        }
        ASSERT_TRUE(form->R.gameOver);
    }

    fs::path root;
    std::unique_ptr<TAppContext> context;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TModalWatcher> watcherOwned;
    TModalWatcher& watcher() { return *watcherOwned; }
};

using Seen = std::vector<std::string>;

TEST_F(ProductionWiring, EveryMenuButtonAndPopupEntryOpensItsWindowAndTheProgramGoesOn) {
    EXPECT_EQ(context->home, home());
    EXPECT_EQ(settingsFile(*context), home() / "Vantor4.ini");

    EXPECT_EQ(click([&] { form->Button9->click(); }), Seen{"TopTen"});
    expectAlive("Top Ten");
    const Seen options = click([&] { form->Button10->click(); });
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(options.front(), "Options");
    expectAlive("Options");
    EXPECT_EQ(click([&] { form->BHistory->click(); }), Seen{"History"});
    expectAlive("History");
    for (int mode = 0; mode < 2; ++mode) {
        EXPECT_EQ(click([&] { form->BMode->click(); }), Seen{});
        expectAlive("Mode");
    }
    for (int slot = 1; slot <= 5; ++slot) {
        // The fresh club has no members: their buttons open nothing.
        EXPECT_EQ(click([&] { form->MemberButtons[slot]->click(); }), Seen{});
        expectAlive("member " + std::to_string(slot));
    }
    EXPECT_EQ(click([&] { popup(speedEntry()); }), Seen{"Speed"});
    expectAlive("Speed");
    // Without the radio pack the radio entry says what is missing.
    EXPECT_EQ(click([&] { popup(form->MRadioAction); }), Seen{"Notice"});
    expectAlive("Radio without its pack");
    // The first start put the station list we ship beside the home folder; with the pack there
    // too and the list read from disk, the entry opens the radio window.
    EXPECT_TRUE(fs::exists(root / "ZovRadio.rad"));
    TPackWriter pack;
    pack.addRcData("RRADIO_RAMKA", {0x89, 'P', 'N', 'G'});
    ASSERT_TRUE(pack.write(root / "ZovRadio02.dll"));
    form->Settings.RadioListFromServerFirst = false;
    form->Radio.ReadStationList(false, context->http.get());
    EXPECT_EQ(click([&] { popup(form->MRadioAction); }), Seen{"Radio"});
    expectAlive("Radio");
    EXPECT_EQ(click([&] { form->Button6->click(); }), Seen{"Player"});
    EXPECT_FALSE(form->R.gameRunning) << "closing the player window starts no game";
    expectAlive("New Player");

    // A game against the computer, and the table's popup during it.
    watcher().answer = enterAnna;
    EXPECT_EQ(click([&] { form->Button6->click(); }), Seen{"Player"});
    watcher().answer = nullptr;
    ASSERT_TRUE(form->R.gameRunning);
    form->Button7->click(); // "To Begin": the table is live
    EXPECT_EQ(click([&] { popup(form->GenCountAction); }), Seen{"GeneralScore"});
    expectAlive("General score");
    EXPECT_EQ(click([&] { popup(form->ChangeNameAction); }), Seen{"Player"});
    expectAlive("To change a name");
    EXPECT_EQ(click([&] { popup(speedEntry()); }), Seen{"Speed"});
    expectAlive("Speed at the table");
    EXPECT_EQ(click([&] { popup(form->QuitAction); }), Seen{"Question"});
    EXPECT_TRUE(form->R.gameRunning) << "No keeps the game";
    expectAlive("Exit to menu, No");

    playToTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    click([&] { form->Button8->click(); }); // "Exit to menu": the bookkeeping
    EXPECT_FALSE(form->R.gameRunning);
    EXPECT_TRUE(form->MenuShown);
    expectAlive("after the game");

    // Now the club has a member, whose button opens the player window.
    EXPECT_EQ(click([&] { form->MemberButtons[1]->click(); }), Seen{"Player"});
    expectAlive("member 1 of the club");

    // Exit closes the window and writes the settings.
    click([&] { form->Button11->click(); });
    EXPECT_TRUE(waitFor([&] { return !form->isVisible(); }));
    EXPECT_TRUE(fs::exists(home() / "Vantor4.ini"));
}

TEST_F(ProductionWiring, ARecordedGameLeavesAnAnimationOfEachRoundTakenByTheCaptureTimer) {
    context->settings.SaveGamesAsGif = true;
    context->settings.SaveGamesDelay = 100;
    watcher().answer = enterAnna;
    click([&] { form->Button6->click(); });
    watcher().answer = nullptr;
    ASSERT_TRUE(form->R.gameRunning);
    ASSERT_NE(form->Recording(), nullptr);
    EXPECT_TRUE(form->TimerGIF->isActive());
    form->Button7->click(); // "To Begin" changes the table: the timer's next picture is a frame
    EXPECT_TRUE(waitFor([&] { return !form->Recording() || form->Recording()->frames() >= 2; }));
    playToTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    click([&] { form->Button8->click(); });
    EXPECT_TRUE(form->MenuShown);
    expectAlive("after a recorded game");

    // Rounds that end within one second share a name, the later replacing the earlier.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(home() / "GIFGame"))
        files.push_back(entry.path());
    EXPECT_GE(files.size(), 1u);
    EXPECT_LE(files.size(), 3u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(file.extension(), ".gif");
        QImageReader reader(QString::fromStdString(file.string()));
        EXPECT_EQ(reader.format(), "gif");
        EXPECT_GE(reader.imageCount(), 2);
        EXPECT_EQ(reader.size(), QSize(760, 500));
    }
}

} // namespace
} // namespace vantor
