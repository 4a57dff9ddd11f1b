// The ancillary windows and desktop links through the program's own wiring: the production
// context (its home folder and data folders pointed at scratch and build folders, and the
// desktop's "open" action recorded instead of starting a browser), the real main window, its
// right-click menu and its gift icons, each window running modally until a watcher closes it.
#include "about/form_about.h"
#include "about/form_convention.h"
#include "about/form_other_games.h"
#include "about/form_thanks.h"
#include "app/production_context.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/table/app.h"
#include "tests/test_context.h"
#include "ui/form_link.h"
#include "ui/picture_control.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using test::waitFor;

struct TSeenWindow {
    std::string kind;
    QString text; // what the window said, for the checks below
};

// The casts are tried in order and the first match names the kind. The text is what the tests
// check for each kind.
TSeenWindow describe(QWidget* w) {
    if (auto* about = dynamic_cast<TFormAbout*>(w))
        return {"About", about->LabelVersion->text() + '\n' + about->MemoCredits->toPlainText()};
    if (auto* thanks = dynamic_cast<TFormThanks*>(w))
        return {"Thanks", thanks->LabelThanks->text()};
    if (auto* games = dynamic_cast<TFormOtherGames*>(w)) {
        QString listed;
        for (int i = 0; i < games->ListGames->count(); ++i)
            listed += games->ListGames->item(i)->text() + '\n';
        // Either the "none" label, when visible, or one line per listed game, each ending in a
        // newline.
        return {"OtherGames", games->LabelNone->isVisible() ? games->LabelNone->text() : listed};
    }
    if (auto* convention = dynamic_cast<TFormConvention*>(w))
        return {"Convention", convention->MemoText->toPlainText()};
    if (dynamic_cast<TFormLink*>(w)) return {"Notice", QString()};
    if (auto* box = dynamic_cast<QMessageBox*>(w)) return {"Message", box->text()};
    return {"Other", QString()};
}

class AncillaryWiring : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        watcher.setInterval(10);
        // Fires inside the nested event loop of any modal window the action opens. The property
        // makes each window be recorded once, even if the window is still visible on later ticks
        // while it closes.
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w->property("vantorAnswered").toBool()) return;
            w->setProperty("vantorAnswered", true);
            seen.push_back(describe(w));
            // Dialogs are rejected and other widgets closed, so each exec() returns and the action
            // runs on to its end.
            if (auto* d = dynamic_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        watcher.start();
        root = test::scratchFolder("ancillary");
        ::setenv("VANTOR_HOME", (root / "vantor4").c_str(), 1);
        context = makeProductionContext();
        // The help as the build lays it out beside the program, where an installed copy has it
        // in /usr/share/vantor-lumora.
        context->dataFolders = {fs::path(VANTOR_BUILD_DATA)};
        // Records what would be handed to the desktop instead of starting a program. Returning
        // true reports success.
        context->openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        form = std::make_unique<TForm1>(*context);
        form->show();
        // Waits until the form's timer runs, then presses the left button on the form. MenuShown
        // must be set before any test runs, or the fixture stops here.
        ASSERT_TRUE(waitFor([this] { return form->Timer1->isActive(); }));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10),
                          form->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(form.get(), &press);
        ASSERT_TRUE(form->MenuShown);
    }
    void TearDown() override {
        // The form is destroyed first because it was built on *context.
        form.reset();
        context.reset();
        ::unsetenv("VANTOR_HOME");
        std::error_code ec;
        // Uses the error_code overload, so a folder that cannot be removed does not throw in
        // teardown.
        fs::remove_all(root, ec);
    }

    // What one action showed in modal windows, and what it handed to the desktop.
    std::vector<TSeenWindow> run(const std::function<void()>& action) {
        seen.clear();
        opened.clear();
        action();
        // Any modal widget still active after the action means the watcher did not close it.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a window stayed open";
        return seen;
    }
    void popup(QAction* entry) {
        // Sends the form a context menu event as a right click would, then hides the menu and
        // triggers the entry directly. Entries are checked after that event, so a disabled one
        // fails here instead of being triggered.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                form->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(form.get(), &event);
        form->PopupMenu->hide();
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
        entry->trigger();
    }
    void clickIcon(TForm1::TAdvert which) {
        // Presses the left button on the advert's picture control. The control must be visible, or
        // the click is not sent.
        TPictureControl* icon = form->Adverts[which].control;
        ASSERT_TRUE(icon->isVisible()) << "advert " << which;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), icon->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(icon, &press);
    }
    static std::vector<std::string> kinds(const std::vector<TSeenWindow>& windows) {
        std::vector<std::string> k;
        for (const TSeenWindow& w : windows) k.push_back(w.kind);
        return k;
    }

    QTimer watcher;
    std::vector<TSeenWindow> seen;
    std::vector<QUrl> opened;
    fs::path root;
    std::unique_ptr<TAppContext> context;
    std::unique_ptr<TForm1> form;
};

using Kinds = std::vector<std::string>;

TEST_F(AncillaryWiring, AboutShowsTheVersionAndTheArtworkLicences) {
    const auto windows = run([&] { popup(form->AboutAction); });
    ASSERT_EQ(kinds(windows), Kinds{"About"});
    // The version line comes first, followed by a newline and the credits.
    EXPECT_TRUE(windows[0].text.startsWith("V 5.7f\n"));
    // The credits name the Debian packages the artwork came from, with their licences.
    EXPECT_TRUE(windows[0].text.contains("Debian package")) << windows[0].text.toStdString();
    EXPECT_TRUE(windows[0].text.contains("licence:"));
}

TEST_F(AncillaryWiring, ConventionShowsTheLicenceAndTheServiceTermsInTheLanguage) {
    auto windows = run([&] { popup(form->MConvAction); });
    ASSERT_EQ(kinds(windows), Kinds{"Convention"});
    EXPECT_TRUE(windows[0].text.contains("MIT licence"));
    EXPECT_TRUE(windows[0].text.contains("Terms of the game service"));
    form->Settings.Language = TLanguage(1);
    windows = run([&] { popup(form->MConvAction); });
    ASSERT_EQ(kinds(windows), Kinds{"Convention"});
    // After switching the setting to Russian, the same entry shows the terms in Russian.
    EXPECT_TRUE(windows[0].text.contains(QString::fromUtf8("Условия игрового сервиса")));
}

TEST_F(AncillaryWiring, HelpOpensTheContentsPageAndApologisesOnlyWhenUntranslated) {
    struct Case {
        int language;
        const char* folder;
        bool apology;
    };
    // Languages 2 and 9 have no help of their own: the English page opens and a message explains
    // this. English and Russian open their own page with no message.
    for (const Case c :
         {Case{0, "en", false}, Case{1, "ru", false}, Case{2, "en", true}, Case{9, "en", true}}) {
        SCOPED_TRACE(c.language);
        form->Settings.Language = TLanguage(c.language);
        const auto windows = run([&] { popup(form->HelpAction); });
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].isLocalFile());
        const fs::path page = opened[0].toLocalFile().toStdString();
        EXPECT_EQ(page.filename(), "index.html");
        EXPECT_EQ(page.parent_path().filename(), c.folder);
        EXPECT_TRUE(fs::is_regular_file(page));
        EXPECT_EQ(kinds(windows), c.apology ? Kinds{"Message"} : Kinds{});
        if (c.apology) {
            // The message text must not contain a carriage return.
            EXPECT_FALSE(windows[0].text.contains('\r'));
        }
    }
}

TEST_F(AncillaryWiring, HelpWithoutTheDocumentSaysSoAndOpensNothing) {
    context->dataFolders = {root / "nowhere"};
    // With no help in any data folder, only a notice window appears and no URL is handed out.
    EXPECT_EQ(kinds(run([&] { popup(form->HelpAction); })), Kinds{"Notice"});
    EXPECT_TRUE(opened.empty());
}

TEST_F(AncillaryWiring, CommentWritesToTheServiceFeedbackAddress) {
    // The settings read at the first paint name the service; a deployment's address here.
    form->Settings.AccountServiceUrl = "https://games.vantor-lumora.org/acc";
    // The address is opened without any window. When openUrl reports failure, a notice shows the
    // address instead.
    EXPECT_EQ(kinds(run([&] { popup(form->BookAction); })), Kinds{});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "mailto:feedback@games.vantor-lumora.org");
    // Without a mail program the address is shown instead.
    context->openUrl = [](const QUrl&) { return false; };
    EXPECT_EQ(kinds(run([&] { popup(form->BookAction); })), Kinds{"Notice"});
}

TEST_F(AncillaryWiring, EveryPopupEntryOnTheMenuIsAliveOrWaitsForTheTable) {
    for (QAction* entry : form->PopupMenu->actions()) {
        SCOPED_TRACE(entry->text().toStdString());
        // These three entries stay disabled away from the table. Every other entry must show a
        // window or hand something to the desktop.
        if (entry == form->QuitAction || entry == form->GenCountAction ||
            entry == form->ChangeNameAction) {
            EXPECT_FALSE(entry->isEnabled()) << "only at the table";
            continue;
        }
        const auto windows = run([&] { popup(entry); });
        EXPECT_FALSE(windows.empty() && opened.empty()) << "the entry did nothing";
    }
}

TEST_F(AncillaryWiring, TheGiftIconsOpenOtherGamesAndThanks) {
    auto windows = run([&] { clickIcon(TForm1::AdvThanks); });
    ASSERT_EQ(kinds(windows), Kinds{"Thanks"});
    EXPECT_EQ(windows[0].text, QString::fromUtf8("Thank you for Your support!"));

    windows = run([&] { clickIcon(TForm1::AdvOtherGames); });
    ASSERT_EQ(kinds(windows), Kinds{"OtherGames"});
    EXPECT_TRUE(windows[0].text.startsWith("No other games of ours"));

    // A sibling game that keeps its settings in the shared folder is listed by its folder.
    fs::create_directories(root / "zovpoker");
    // Writes a settings file in a sibling folder of root, so that folder is listed on the next
    // click.
    std::ofstream(root / "zovpoker" / "Poker2.ini") << "[Main]\n";
    windows = run([&] { clickIcon(TForm1::AdvOtherGames); });
    ASSERT_EQ(kinds(windows), Kinds{"OtherGames"});
    EXPECT_EQ(windows[0].text, "zovpoker\n");
}

} // namespace
} // namespace vantor
