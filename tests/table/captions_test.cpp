// Every caption of every window is shown whole in every language: the windows are built as the
// program builds them, and each label, button, header, table cell and panel text is measured
// against the room it is given.
#include "app.h"
#include "i18n/words.h"
#include "lan/ui/form_wait.h"
#include "records/club.h"
#include "records/history.h"
#include "records/ui/form_count.h"
#include "records/ui/form_end_game.h"
#include "records/ui/form_history.h"
#include "records/ui/form_password.h"
#include "records/ui/form_top_ten.h"
#include "settings/ui/form_options.h"
#include "table/form1.h"
#include "table/form_speed.h"
#include "table/panel_text.h"
#include "tests/test_context.h"
#include "ui/form_link.h"
#include "ui/text_fit.h"
#include "ui/zov_cards_button.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace vantor {
namespace {
namespace fs = std::filesystem;

// Each parameterised suite below runs for language indices 0 to 9, which languageFromIndex turns
// into the setting.
constexpr int kLanguageCount = 10;

// Names a widget by its class, plus its object name when it has one, for failure messages.
QString describe(const QWidget* w) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) name += QLatin1Char(' ') + w->objectName();
    return name;
}

// Every text a window shows that does not fit its room, one line each.
QStringList overflowingCaptions(QWidget& window) {
    // One line per overflow: class and name, the quoted text, the size it needs in pixels, then
    // the room it has.
    QStringList bad;
    const auto report = [&bad](const QWidget* w, const QString& text, QSize need, QSize room) {
        bad << QStringLiteral("%1 \"%2\": %3 x %4 px in %5 x %6")
                   .arg(describe(w), text)
                   .arg(need.width())
                   .arg(need.height())
                   .arg(room.width())
                   .arg(room.height());
    };
    // A size with only a width, for checks that measure the length of one line and not its height.
    const auto line = [](int width) { return QSize(width, 0); };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Widgets not visible within the window are skipped, such as those on other tab pages, so
        // each page has to be made current to be measured.
        if (!w->isVisibleTo(&window)) continue;
        // The custom button is checked first, against its caption room and caption font, because
        // these differ from the widget's own size and font.
        if (auto* b = dynamic_cast<TZovCardsButton*>(w)) {
            if (b->text().isEmpty()) continue;
            const QRect room = b->captionRoom();
            if (!textFits(b->captionFont(), b->text(), room.width(), room.height()))
                report(b, b->text(), textExtent(b->captionFont(), b->text()), room.size());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // Rich text is skipped because plain font metrics cannot measure its layout.
            if (l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
            if (!labelTextFits(l))
                report(l, l->text(), textExtent(l->font(), l->text()), l->contentsRect().size());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
                   qobject_cast<QToolButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->text().isEmpty()) continue;
            // Check boxes, radio buttons and tool buttons fit when the width of their size hint is
            // within the widget; height is not compared.
            if (b->sizeHint().width() > b->width()) report(b, b->text(), b->sizeHint(), b->size());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // A group box title needs its text width plus 16 pixels for the frame around it.
            const int need = QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16;
            if (!g->title().isEmpty() && need > g->width())
                report(g, g->title(), line(need), line(g->width()));
        } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
            const QFontMetrics cell(t->font());
            // Headers are measured in bold, since bold text is wider than the same text in the
            // cell font.
            QFont bold = t->horizontalHeader()->font();
            bold.setBold(true);
            const QFontMetrics head(bold);
            for (int c = 0; c < t->columnCount(); ++c) {
                // Each column keeps 4 pixels of margin, so a column 80 wide gives 76 pixels of
                // room to its header and to every cell.
                const int room = t->columnWidth(c) - 4;
                if (const QTableWidgetItem* h = t->horizontalHeaderItem(c))
                    if (head.horizontalAdvance(h->text()) > room)
                        report(t, h->text(), line(head.horizontalAdvance(h->text())), line(room));
                for (int r = 0; r < t->rowCount(); ++r)
                    if (const QTableWidgetItem* item = t->item(r, c))
                        if (cell.horizontalAdvance(item->text()) > room)
                            report(t, item->text(), line(cell.horizontalAdvance(item->text())),
                                   line(room));
            }
        }
    }
    // Auxiliary windows also draw a title into their header. It must fit its box, and the box must
    // lie within the header rectangle starting at (0, 0).
    if (auto* aux = dynamic_cast<TAuxWindow*>(&window)) {
        const TTextBox title = aux->headerTitle(aux->headerSize());
        if (!title.text.isEmpty() && !title.fits())
            report(aux, title.text, textExtent(title.font, title.text), title.box.size());
        if (!title.text.isEmpty() && !QRect(QPoint(0, 0), aux->headerSize()).contains(title.box))
            report(aux, title.text + QStringLiteral(" (ribbon outside the header)"),
                   title.box.size(), aux->headerSize());
    }
    return bad;
}

// Showing the window and processing events lets layout run, so sizes are final before measuring.
// The window is then hidden again.
QStringList shownAndMeasured(QWidget& window) {
    window.show();
    QApplication::processEvents();
    QStringList bad = overflowingCaptions(window);
    window.hide();
    return bad;
}

// A flat single-colour picture, 480 by 48 for names starting with GIcon48 and 500 by 420
// otherwise, so layouts that depend on the pack get pictures of a fixed size.
QImage standInPack(const QString& name) {
    QImage img(name.startsWith(QStringLiteral("GIcon48")) ? QSize(480, 48) : QSize(500, 420),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(90, 20, 110));
    return img;
}

// A window design: its name for messages, the AuxDesign number and whether the alternative purple
// look is used.
struct TDesign {
    const char* name;
    int aux;
    bool purple;
};
constexpr TDesign kDesigns[] = {
    {"aristocratic", 2, false}, {"ribbons", 3, false}, {"purple", 2, true}};

class WindowCaptions : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        testApp();
        // Each language gets its own folder, named from the process id and the parameter, so runs
        // do not share club files.
        home = fs::temp_directory_path() /
               ("vantor_captions_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
        fs::remove_all(home);
        fs::create_directories(home);
        // Club files must exist before windows that read them, such as the top ten and history
        // windows, are built.
        ASSERT_TRUE(seedClubFiles(home));
        // A history with a game of every kind, the longest names the file holds.
        const THistoryStamp stamp{21, 7, "03.03.2024"};
        // Each pass writes one game of kind 0 to 3 with the same stamp. Kind 1 gets the
        // four-player name, and results run from -54 to -51.
        for (int kind : {0, 1, 2, 3}) {
            THisStr g;
            g.HName = kind == 1 ? "Alice/Comp 1/Comp 2/Comp 3" : "Alice";
            g.HRes = -54 + kind;
            g.HRei = 1.25 * kind;
            g.Ac = static_cast<std::uint8_t>(kind);
            writeHistory(home, "Vantor4.clb", {g}, stamp);
        }
        // The probe answers true for every pack file name.
        ctx.packFileProbe = [](const QString&) { return true; };
    }
    void TearDown() override { fs::remove_all(home); }
    void useDesign(const TDesign& d) {
        // Settings are reset for each design. bindLanguage gets the Language field of the reset
        // settings before the language index is applied.
        Settings = TSettings{};
        bindLanguage(&Settings.Language);
        Settings.Language = languageFromIndex(GetParam());
        Settings.AuxDesign = d.aux;
        Settings.AuxDesignAlt = d.purple;
        // The grey designs draw their own headers; the purple one takes the pack's pictures.
        ctx.packPicture = [d](const QString&, const QString& name) {
            return d.purple ? standInPack(name) : QImage();
        };
    }
    // Reports every overflowing caption of the window at once, tagged with the window and the
    // language.
    void expectFits(QWidget& window, const QString& what) {
        const QStringList bad = shownAndMeasured(window);
        EXPECT_TRUE(bad.isEmpty()) << what.toStdString() << " in language " << GetParam() << ":\n  "
                                   << bad.join(QStringLiteral("\n  ")).toStdString();
    }
    // Member initialisers run before SetUp, so the scratch folder is also named from the
    // parameter.
    test::TTestContext ctx{test::scratchFolder("captions-" + std::to_string(GetParam()))};
    TSettings& Settings = ctx.settings;
    fs::path home;
};

TEST_P(WindowCaptions, RecordWindows) {
    for (const TDesign& d : kDesigns) {
        useDesign(d);
        const QString tag = QString::fromLatin1(d.name);
        TCountInput ci;
        ci.gameNumber = 27;
        ci.initialScore = 40;
        ci.result = -54;
        ci.initialRating = 1.37;
        TFormCount count(ctx, makeCount(ci), QStringLiteral("Alice"), TAccountLamp::LoggedIn);
        expectFits(count, QStringLiteral("count ") + tag);
        // Places 1, 2, 4 and 0 give cycle results of 512 for first, 230 for the other placed
        // results and -35 for place 0.
        for (int place : {1, 2, 4, 0}) {
            TEndOfCycleInput in;
            in.place = place;
            in.cycleResult = place == 1 ? 512 : place ? 230 : -35;
            TFormEndGame end(ctx, in, {});
            expectFits(end, QStringLiteral("end of cycle, place %1, ").arg(place) + tag);
        }
        // The top ten and history windows read the club and history files written in SetUp.
        TFormTopTen top(ctx, home, false);
        expectFits(top, QStringLiteral("top ten ") + tag);
        TFHistory history(ctx, home);
        expectFits(history, QStringLiteral("history ") + tag);
        TFormSpeed speed(ctx);
        expectFits(speed, QStringLiteral("speed ") + tag);
    }
}

TEST_P(WindowCaptions, OptionsWindowEveryPage) {
    for (const TDesign& d : kDesigns) {
        useDesign(d);
        TOptionsHost host;
        host.screenSize = [] { return QSize(1920, 1080); };
        TFormOptions form(ctx, host);
        // Each tab is made current before measuring, because only widgets on the visible page are
        // checked.
        for (int tab = 0; tab < form.PageControl1->count(); ++tab) {
            form.PageControl1->setCurrentIndex(tab);
            expectFits(form, QStringLiteral("options page %1 ").arg(tab + 1) +
                                 QString::fromLatin1(d.name));
        }
    }
}

TEST_P(WindowCaptions, LoginWaitingAndNoticeWindows) {
    useDesign(kDesigns[0]);
    // The computer club file takes the member stored below.
    TClubFile club = clubFile(home, ClubKind::Computer);
    {
        TCurrentPlayer player;
        TFormPassword newPlayer(ctx, TFormPassword::TMode::NewPlayer, kSlotNewPlayer, club, player);
        expectFits(newPlayer, QStringLiteral("new player"));
    }
    {
        // A member's login: the name field cannot be edited and shows the whole name of the
        // club's width from its start.
        TMemberFields member;
        member.name = "Edit One Twenty Wide";
        member.encodedPassword = encodePassword("abc");
        const TStoreOutcome stored = storeMember(club, buildMemberLine(member), false);
        // The login below needs the slot that storeMember gave the member, which must be at least
        // 1.
        ASSERT_GE(stored.memberSlot, 1);
        TCurrentPlayer player;
        TFormPassword login(ctx, TFormPassword::TMode::Login, stored.memberSlot, club, player);
        expectFits(login, QStringLiteral("login"));
        login.show();
        QApplication::processEvents();
        EXPECT_FALSE(login.Edit1->isEnabled());
        // A cursor at position 0 means the field shows the name from its start.
        EXPECT_EQ(login.Edit1->cursorPosition(), 0);
        const QString name = login.Edit1->text().trimmed();
        EXPECT_EQ(name, QString::fromStdString(member.name));
        // The name must fit the field's contents width less 4 pixels of margin.
        EXPECT_LE(QFontMetrics(login.Edit1->font()).horizontalAdvance(name),
                  login.Edit1->contentsRect().width() - 4)
            << name.toStdString();
        login.hide();
    }
    {
        TFormWait wait(ctx);
        TLanSetup lan;
        // The LAN setup points at the wait window and fixes the address lookups, so the host login
        // shows one interface address and an empty echo address.
        lan.wait = &wait;
        lan.interfaceAddresses = [] { return QStringList{"192.168.1.10"}; };
        lan.echoAddress = [] { return QString(); };
        TCurrentPlayer player;
        TFormPassword host(ctx, TFormPassword::TMode::NewPlayer, kSlotNewPlayer, club, player,
                           nullptr, &lan);
        expectFits(host, QStringLiteral("LAN login"));
        for (bool hosting : {true, false}) {
            // The wait window is prepared for hosting and for joining in turn, and each state is
            // measured.
            wait.Prepare(hosting);
            expectFits(wait, QStringLiteral("waiting window"));
        }
    }
    // The notice shows a file name with the Attention title and the Ok button in the current
    // language.
    TFormLink notice(wordText(words::CantFindTheFile), QStringLiteral("ZovCGraph1.dll"), QString(),
                     nullptr, wordText(words::Attention), wordText(words::Ok));
    expectFits(notice, QStringLiteral("notice"));
}

// The texts drawn into the main window's pictures, in the small and the large window.
TEST_P(WindowCaptions, TablePanelsAndOpeningTitle) {
    useDesign(kDesigns[0]);
    for (int size : {1, 5}) {
        // Window sizes 1 and 5 on a 1520 by 1000 area give the two scales that the panel texts are
        // checked at.
        const TScale scale = scaleOf(size, {1520, 1000});
        for (int round : {1, 5}) {
            const TTextBox caption = roundPanelCaption(Settings, scale, round);
            EXPECT_TRUE(caption.fits()) << caption.text.toStdString() << " size " << size;
            // ScaleK converts design pixels to this window size, so the caption must lie inside
            // the scaled 130 by 60 round panel.
            EXPECT_TRUE(QRect(0, 0, scale.ScaleK(130), scale.ScaleK(60)).contains(caption.box));
        }
        for (int result : {12, 0, -54}) {
            // The result panel is 298 by 194 design pixels. Results 12, 0 and -54 cover positive,
            // zero and negative.
            const QRect panel(0, 0, scale.ScaleK(298), scale.ScaleK(194));
            const auto lines = resultPanelLines(Settings, scale, result);
            for (const TTextBox& line : lines) {
                EXPECT_TRUE(line.fits()) << line.text.toStdString() << " size " << size;
                EXPECT_TRUE(panel.contains(line.box));
            }
            // The first line must end no lower than where the second begins.
            EXPECT_LE(lines[0].box.bottom(), lines[1].box.top()) << "the lines overlap";
        }
    }
    const TTextBox title = openingTitle(wordText(words::GameTitle));
    EXPECT_TRUE(title.fits()) << title.text.toStdString();
    // The opening title must fit inside the box from (230, 150) to (530, 350) and be at most 10
    // characters long.
    EXPECT_TRUE(QRect(QPoint(230, 150), QPoint(530, 350)).contains(title.box));
    EXPECT_LE(title.text.size(), 10);
}

// Runs every WindowCaptions test once for each language index.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, WindowCaptions, ::testing::Range(0, kLanguageCount));

// The main window's menu and table buttons in the small and the large window.
class MainWindowCaptions : public ::testing::TestWithParam<int> {};

TEST_P(MainWindowCaptions, MenuAndTableButtonsFitAndLightUpUnderTheMouse) {
    testApp();
    test::TTestContext ctx{test::scratchFolder("captions-main-" + std::to_string(GetParam()))};
    TSettings& Settings = ctx.settings;
    auto form = std::make_unique<TForm1>(ctx);
    form->CuePlayer = [](std::string_view, bool) {};
    // The first paint reads the settings and the club files; the language is chosen after it.
    form->show();
    QApplication::processEvents();
    // The language is changed after the first paint, and the window size change below lays the
    // window out in it.
    Settings.Language = languageFromIndex(GetParam());
    for (int size : {1, 5}) {
        Settings.WindowSize = size;
        // The first pass leaves the opening screen, which applies the window size; later passes
        // apply it directly.
        if (form->OpeningScreen)
            form->LeaveOpeningScreen();
        else
            form->ApplyWindowSize();
        {
            const QStringList bad = shownAndMeasured(*form);
            EXPECT_TRUE(bad.isEmpty()) << "menu, size " << size << ", language " << GetParam()
                                       << ":\n  " << bad.join("\n  ").toStdString();
        }
        // Each menu button must light its caption yellow under the mouse.
        for (TZovCardsButton* b : {form->Button6, form->Button9, form->Button10, form->Button11,
                                   form->BMode, form->BHistory}) {
            EXPECT_TRUE(b->lightFont()) << b->text().toStdString();
            EXPECT_EQ(b->colorMouse(), QColor(255, 255, 0));
        }
        EXPECT_EQ(form->Button9->text(), wordText(words::TopTen));
        {
            // Under the mouse the caption is drawn in yellow.
            TZovCardsButton* b = form->Button9;
            const QPointF at(5, 5);
            // The global position is mapped from the button, so the enter event agrees with the
            // local point.
            QEnterEvent enter(at, at, b->mapToGlobal(at));
            QApplication::sendEvent(b, &enter);
            ASSERT_TRUE(b->mouseOver());
            // currentState carries the mouse-over. Pixels with red and green above 200 and blue
            // below 90 count as yellow, and more than 5 of them must appear.
            const QImage drawn = b->snapshot(b->currentState());
            int yellow = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (const QColor c = drawn.pixelColor(x, y);
                        c.red() > 200 && c.green() > 200 && c.blue() < 90)
                        ++yellow;
            EXPECT_GT(yellow, 5) << "size " << size;
            QEvent leave(QEvent::Leave);
            // The leave event clears mouse-over, so the next window size starts from the plain
            // state.
            QApplication::sendEvent(b, &leave);
        }
        // LayoutTable places the table buttons. Each caption is then set on buttons 7 and 8 and
        // checked against their caption rooms.
        form->LayoutTable();
        for (TButtonCaption c : {TButtonCaption::ToBegin, TButtonCaption::Pass,
                                 TButtonCaption::NextRound, TButtonCaption::ExitToMenu}) {
            form->setButton(7, c, true);
            form->setButton(8, c, true);
            for (TZovCardsButton* b : {form->Button7, form->Button8}) {
                const QRect room = b->captionRoom();
                EXPECT_TRUE(textFits(b->captionFont(), b->text(), room.width(), room.height()))
                    << b->text().toStdString() << " size " << size << " language " << GetParam();
                EXPECT_TRUE(b->lightFont());
                EXPECT_EQ(b->colorMouse(), QColor(255, 255, 0));
            }
        }
    }
    form.reset();
}

// Runs the main window test once for each language index.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, MainWindowCaptions, ::testing::Range(0, kLanguageCount));

} // namespace
} // namespace vantor
