/*
 * The main game window. It starts the program: it reads the settings, checks or seeds the two club
 * files and shows an opening screen. It then shows the menu, runs computer games through the
 * engine, and acts as the engine's view for drawing, cues, flights, pauses and the two table
 * buttons. Timer1 drives the opening screen, the menu animation and the engine's ticks. Handlers
 * raise fBusy and hold sessions while they change the game record R, so ticks and repeated clicks
 * stay out. A close that arrives during a move is deferred through fCloseDeferred and posted again
 * by closeWhenMoveEnds after each step.
 */
#include "table/form1.h"

#include "assets/builtin_pictures.h"
#include "base/cp1251.h"
#include "base/fields.h"
#include "engine/computer.h"
#include "engine/flow.h"
#include "engine/input.h"
#include "engine/legality.h"
#include "engine/round.h"
#include "engine/scoring.h"
#include "i18n/words.h"
#include "lan/ui/form_wait.h"
#include "media/cues.h"
#include "online/service_client.h"
#include "online/ui/form_server_info.h"
#include "records/end_of_game.h"
#include "records/history.h"
#include "records/home_folder.h"
#include "records/statistics.h"
#include "records/ui/form_change_name.h"
#include "records/ui/form_count.h"
#include "records/ui/form_end_game.h"
#include "records/ui/form_history.h"
#include "records/ui/form_password.h"
#include "records/ui/form_top_ten.h"
#include "records/ui/record_words.h"
#include "settings/settings.h"
#include "settings/ui/form_options.h"
#include "table/form_speed.h"
#include "ui/click_effect.h"
#include "ui/cursors.h"
#include "ui/fonts.h"
#include "ui/form_aux.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"
#include "ui/zov_cards_button.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <chrono>
#include <cstdlib>

namespace vantor {
namespace fs = std::filesystem;

// The MP3 player and the shuffle source both take their seeds from the context's randomSeed. A
// context without one gives seed 0.
TForm1::TForm1(TAppContext& context, QWidget* parent)
    : QWidget(parent), TContextUser(context), Radio(*context.music),
      Mp3(*context.music,
          [&context] { return context.randomSeed ? context.randomSeed() : std::uint64_t{0}; }),
      Pictures(context.settings), fCues(*context.sound, context.settings, context.instant),
      fSource(TShuffleSource::seededBy(
          [&context] { return context.randomSeed ? context.randomSeed() : std::uint64_t{0}; })) {
    registerFontSubstitutes();
    // Word() shows texts in the language of these settings.
    bindLanguage(&Settings.Language);
    // File names: the home folder holds the settings and the two club files.
    Home = Context.home;
    // Computer games use Club and LAN games use LanClub; ClubOfMode and clubOfGame choose between
    // them.
    Club = clubFile(Home, ClubKind::Computer);
    LanClub = clubFile(Home, ClubKind::Lan);

    setWindowTitle(qw(words::GameTitle));
    // The design size holds only until ApplyWindowSize, which runs when the opening screen is left
    // and sets the size from the settings.
    setFixedSize(kDesignWidth, kDesignHeight);
    move(0, 0);
    QPalette pal = palette();
    // This grey holds until FirstPaint calls ApplyWindowColour with the colour from the settings.
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setMouseTracking(true);

    createControls();
    Calendar = std::make_unique<TCalendarDecor>(Context, this);
    // The calendar counts the menu as showing only while it is up and no game runs. Rebuild
    // redraws the whole menu.
    Calendar->MenuShowing = [this] { return MenuShown && !R.gameRunning; };
    Calendar->Rebuild = [this] { ShowMainMenu(); };
    createMusicControls();
    createLanControls();
    createAdvertIcons();
    createStatusPanel();
    // hideTable and hideMenu reach LAN, tour, radio, advert and indicator controls, so they run
    // after all the create calls above.
    hideTable();
    hideMenu();

    Timer1 = new QTimer(this);
    // The 20 ms interval is the menu's pace; runTick changes it while a game runs and backToMenu
    // sets it back. TimerGIF's 100 ms runs only while a game is recorded.
    Timer1->setInterval(20);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    TimerGIF = new QTimer(this);
    TimerGIF->setInterval(100);
    connect(TimerGIF, &QTimer::timeout, this, [this] { TimerGIFTimer(); });

    PopupMenu = new QMenu(this);
    QuitAction = PopupMenu->addAction(qw(words::ExitToMenu), this, [this] { QuitClick(); });
    GenCountAction =
        PopupMenu->addAction(qw(words::GeneralScore), this, [this] { GenCountClick(); });
    ChangeNameAction =
        PopupMenu->addAction(qw(words::ToChangeAName), this, [this] { ChangeNameClick(); });
    MSpeedAction = PopupMenu->addAction(qw(words::Speed), this, [this] { MSpeedClick(); });
    MRadioAction = PopupMenu->addAction(qw(words::Radio), this, [this] { MRadioClick(); });
    MRadioAction->setEnabled(false); // until the opening screen is left
    createAncillaryEntries();
    createChatControls();
    // The three game-only entries are enabled by NewGame and disabled again by backToMenu.
    // contextMenuEvent recomputes them every time the menu opens.
    for (QAction* a : {QuitAction, GenCountAction, ChangeNameAction}) a->setEnabled(false);
    Pictures.setNotice([this](const QString& line) { showNotice(line, QString(), this); });
    Pictures.setToday([this] { return now().date(); });
    // The result picks a back picture from 1 to n. For example, seed 17 and n 5 give 17 % 5 + 1 =
    // 3. An n of 0 or less gives 1.
    Pictures.setRandomBack([this](int n) {
        const std::uint64_t seed = Context.randomSeed ? Context.randomSeed() : 0;
        return n > 0 ? static_cast<int>(seed % static_cast<std::uint64_t>(n)) + 1 : 1;
    });

    // The questions and messages go through these members, so every path asks and reports in the
    // same way. ShowMessage shows an Error as Critical, a Warning as Warning and anything else as
    // Information.
    AskYesNo = [this](const QString& q) {
        return QMessageBox::question(this, qw(words::GameTitle), q) == QMessageBox::Yes;
    };
    ShowMessage = [this](const QString& m, TMessageIcon icon) {
        const QMessageBox::Icon shown = icon == TMessageIcon::Error     ? QMessageBox::Critical
                                        : icon == TMessageIcon::Warning ? QMessageBox::Warning
                                                                        : QMessageBox::Information;
        QMessageBox box(shown, qw(words::GameTitle), m, QMessageBox::Ok, this);
        box.exec();
    };
    // Only an accepted password dialog counts as success; a cancel or close gives false.
    RunPasswordDialog = [this](TFormPassword& f) { return runModal(f) == QDialog::Accepted; };
    CuePlayer = [this](std::string_view cue, bool wait) { fCues.PlayCue(cue, wait); };
    CardSpeaker = [this](const TCardCode& code) { return fCues.SpeakCard(code, false); };
    // The window starts in computer mode with its seats laid out, so the record has seats before
    // the first game.
    R.mode = TTableMode::Computer;
    configureSeats(R);
}

TForm1::~TForm1() {
    // Word() must not read the settings of a window that is gone.
    bindLanguage(nullptr);
}

void TForm1::createControls() {
    auto picture = [this] { return new TPictureControl(this); };
    // Seats are numbered 1 to kSeats. A mouse-down on a hand passes its x in the hand and whether
    // the right button was used.
    for (int s = 1; s <= kSeats; ++s) {
        ImageCards[s] = picture();
        ImageSay[s] = picture();
        ImageHand[s] = picture();
        ImageCards[s]->OnMouseDown = [this, s](QMouseEvent* e) {
            HandClick(s, static_cast<int>(e->position().x()), e->button() == Qt::RightButton);
        };
    }
    // Only the local hand follows the mouse, to switch between the hand and arrow cursors.
    ImageCards[kLocalSeat]->OnMouseMove = [this](QMouseEvent* e) {
        updateHandCursor(static_cast<int>(e->position().x()));
    };
    ImageStol = picture();
    ImageKon = picture();
    ImTitle = picture();
    ImCaption = picture();
    ImElite = picture();
    ImClock1 = picture();
    for (auto& p : RxGIFAn) p = picture();
    for (auto& p : ImageSv) p = picture();
    // The menu's moving pictures carry the background under them: nothing behind them needs
    // painting when they change.
    for (TPictureControl* p : {RxGIFAn[0], RxGIFAn[1], ImageSv[0], ImageSv[1], ImClock1})
        p->setAttribute(Qt::WA_OpaquePaintEvent);
    ImCaption->OnMouseDown = [this](QMouseEvent*) {
        // A click on the caption cycles CaptionStyle through 1 to 7. For example, 7 % 7 + 1 = 1
        // and 3 % 7 + 1 = 4; a value of 0 becomes 1.
        Settings.CaptionStyle = Settings.CaptionStyle % 7 + 1;
        ShowMainMenu();
    };

    auto button = [this](const QString& text) {
        auto* b = new TZovCardsButton(text, this);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Button7 = button(qw(words::ToBegin));
    Button8 = button(qw(words::ExitToMenu));
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    // There are five member buttons for club slots 1 to 5, and each passes its own slot to
    // MemberClick.
    for (int i = 1; i <= 5; ++i) {
        MemberButtons[i] = button(QString());
        connect(MemberButtons[i], &QPushButton::clicked, this, [this, i] { MemberClick(i); });
    }
    Button6 = button(qw(words::NewPlayer));
    Button9 = button(qw(words::TopTen));
    Button10 = button(qw(words::Options));
    Button11 = button(qw(words::Exit));
    BMode = button(qw(words::Mode));
    BHistory = button(qw(words::History));
    // Panel4 carries the club list heading (ApplyLanguage sets it from clubHeading) and takes no
    // clicks.
    Panel4 = button(QString());
    Panel4->setEnabled(false);
    Panel4->setGrayDis(false);
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(BMode, &QPushButton::clicked, this, [this] { BModeClick(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(BHistory, &QPushButton::clicked, this, [this] { BHistoryClick(); });
}

void TForm1::hideTable() {
    for (int s = 1; s <= kSeats; ++s) {
        ImageCards[s]->hide();
        ImageSay[s]->hide();
        ImageHand[s]->hide();
    }
    ImageStol->hide();
    ImageKon->hide();
    Button7->hide();
    Button8->hide();
    hideLanControls();
    hideTourControls();
}

void TForm1::hideMenu() {
    ImRadio->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{
             ImTitle, ImCaption, ImElite, ImClock1, ImClock2, Button6, Button9, Button10, Button11,
             BMode, BHistory, Panel4, RxGIFAn[0], RxGIFAn[1], ImageSv[0], ImageSv[1]})
        w->hide();
    // The calendar pages stay built and keep turning; a game only hides them.
    if (Calendar) {
        Calendar->ImCalL->hide();
        Calendar->ImCalR->hide();
    }
    for (int i = 1; i <= 5; ++i) MemberButtons[i]->hide();
    for (const TAdvertIcon& icon : Adverts) icon.control->hide();
    hideIndicators();
}

// ---------------------------------------------------------------- start-up

void TForm1::showEvent(QShowEvent*) {
    // Only the first show runs start-up. It is posted, so the window is shown before FirstPaint
    // reads files. A failed start-up sets fClosingConfirmed, which lets closeEvent close without
    // the leave-game question.
    if (fFirstPaintDone) return;
    fFirstPaintDone = true;
    QTimer::singleShot(0, this, [this] {
        if (!FirstPaint()) {
            fClosingConfirmed = true;
            close();
        }
    });
}

bool TForm1::FirstPaint() {
    // The first start is judged from the home folder's contents before anything below writes into
    // it.
    const bool firstStart = isFirstStart(homeContents(Home));
    removeStaleRecordTemporaries(Home);
    // The remote configuration page is fetched once the opening screen is up (StartOnline), so
    // the first frame never waits for the service.
    LoadSettings(Settings, settingsFile(Context), {});
    applyMissingServiceDefaults(Settings);
    // From here on closeEvent saves the settings. A close before this point leaves the settings
    // file untouched.
    fSettingsRead = true;
    // A run against a service of its own: every service address of the settings names it.
    if (!Context.serviceRoot.empty() && !Settings.AccountServiceUrl.empty()) {
        // The three service addresses are rewritten only when the context names a service root and
        // the settings hold an account address.
        const online::TServiceEndpoints urls = online::serviceEndpoints(Context.serviceRoot);
        Settings.AccountServiceUrl = urls.account;
        Settings.TopTenServiceUrl = urls.records;
        Settings.StatsServiceUrl = urls.statistics;
    }
    // A new installation has not been counted by the service yet, whatever the defaults say.
    if (firstStart) Settings.UniqueStartCounted = false;
    // The opening screen is drawn before the folder and club files are made, so the player sees it
    // while they are prepared.
    OpeningScreen = true;
    DrawOpeningScreen();
    if (firstStart) {
        std::error_code ec;
        // A failure to make the folder is not reported here; seedClubFiles then fails and that
        // failure is what stops start-up.
        fs::create_directories(Home, ec);
        if (!seedClubFiles(Home)) {
            ShowMessage(qw(words::DiskWriteError), TMessageIcon::Error);
            return false;
        }
        seedStationList();
    }
    // Any status other than Ok for either file ends start-up with a message. An unwritable file
    // only warns. Only the computer club can switch the language to Russian and supply the install
    // marker.
    for (TClubFile* file : {&Club, &LanClub}) {
        const TClubVerify verify = verifyClubFile(*file);
        if (verify.status != ClubStatus::Ok) {
            ShowMessage(qs(clubFailureMessage(verify.status, file->path, recordWord)),
                        TMessageIcon::Error);
            return false;
        }
        if (verify.unwritable)
            ShowMessage(qs(clubAttributesWarning(file->path, recordWord)), TMessageIcon::Warning);
        if (verify.russian && file == &Club) Settings.Language = TLanguage::Russian;
        if (file == &Club) fInstallMarker = verify.marker;
    }
    // These run after the club check, because the language may have just been switched to Russian.
    // The ticks start last, once everything they draw is ready.
    ApplyWindowColour();
    ApplyLanguage();
    applyCursors(this);
    PrepareMusic();
    Timer1->start(20);
    fStartUpDone = true;
    return true;
}

void TForm1::LeaveOpeningScreen() {
    // On the opening screen this does nothing, so a second click or key after leaving it has no
    // effect. No tick runs while the window is resized and the menu is built.
    if (!OpeningScreen) return;
    Timer1->stop();
    OpeningScreen = false;
    startRadioOnLeave();
    ApplyWindowSize();
    Timer1->start(20);
    MenuShown = true;
    MChatAction->setEnabled(true);
    queueChatNewsCheck();
}

void TForm1::ApplyWindowSize() {
    // Without a primary screen a 1920 x 1080 screen is assumed.
    QSize screen(1920, 1080);
    if (const QScreen* sc = QGuiApplication::primaryScreen())
        screen = sc->availableGeometry().size();
    // A WindowSize outside 1 to 5 is treated as 1. Forty pixels are kept off the available height.
    const int size = Settings.WindowSize >= 1 && Settings.WindowSize <= 5 ? Settings.WindowSize : 1;
    const TSize client = clientSizeOf(size, {screen.width(), screen.height() - 40});
    // Recording keeps to the small window, whose frames stay a size a GIF can hold.
    if (size != 1) Settings.SaveGamesAsGif = false;
    Scale = scaleOf(size, client);
    setFixedSize(client.width, client.height);
    // Every size but 2 is centred on the screen. For example, on a 1920 x 1040 screen a 1000 x 700
    // window moves to (460, 170).
    if (size != 2 && QGuiApplication::primaryScreen())
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    // Pictures gets the new size and scale before the background and faces load. Card then takes
    // its width, height and drawing mode from the loaded face set.
    Pictures.setWindow(size, QSize(client.width, client.height), Scale.k);
    reloadBackground(Settings.MenuDesign == 1);
    Pictures.LoadFaceSet();
    Card = {Pictures.cardSize().width(), Pictures.cardSize().height(), Pictures.drawingMode()};
    ShowMainMenu();
}

bool TForm1::reloadBackground(bool purple) {
    // The result reports the loader, even when the built-in picture stands in below. FonG is used
    // for a scale under 1.3 and FonGB otherwise, and either is stretched to the window's size.
    const bool ok = Pictures.LoadBackground(purple);
    QImage picture = Pictures.background();
    if (picture.isNull()) picture = builtinPicture(Scale.k < 1.3 ? "FonG" : "FonGB");
    // Opaque, so that painting it is a plain copy.
    fBackground = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    update();
    return ok;
}

void TForm1::showBackgroundFor(bool purple) {
    // A purple picture that could not be loaded has turned the designs off, so this asks once.
    if (fBackground.isNull() || Pictures.backgroundIsPurple() != purple) reloadBackground(purple);
}

void TForm1::ApplyWindowColour() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, windowColourFor(Settings));
    setPalette(pal);
}

void TForm1::ApplyLanguage() {
    setWindowTitle(qw(words::GameTitle));
    const std::pair<TZovCardsButton*, const WordEntry*> buttons[] = {
        {Button6, &words::NewPlayer}, {Button9, &words::TopTen}, {Button10, &words::Options},
        {Button11, &words::Exit},     {BMode, &words::Mode},     {BHistory, &words::History}};
    for (const auto& [button, entry] : buttons) button->setText(qw(*entry));
    Panel4->setText(clubHeading());
    // MConvAction, HelpAction, BookAction, AboutAction and MChatAction come from
    // createAncillaryEntries and createChatControls, which run in the constructor before this can
    // be called.
    const std::pair<QAction*, const WordEntry*> actions[] = {
        {QuitAction, &words::ExitToMenu},
        {GenCountAction, &words::GeneralScore},
        {ChangeNameAction, &words::ToChangeAName},
        {MSpeedAction, &words::Speed},
        {MRadioAction, &words::Radio},
        {MConvAction, &words::Convention},
        {HelpAction, &words::Help},
        {BookAction, &words::Comment},
        {AboutAction, &words::About},
        {MChatAction, &words::Chat}};
    for (const auto& [action, entry] : actions) action->setText(qw(*entry));
    // The title and caption pictures are drawn in the language too.
    if (!OpeningScreen && MenuShown) ShowMainMenu();
}

QString TForm1::clubHeading() const {
    // ClubListMode 2 takes heading 2; every other value takes heading 1.
    return qs(
        Word(Settings.ClubListMode == 2 ? words::ClubListHeading[2] : words::ClubListHeading[1]));
}

// The image is filled with the part of the background under `where`. Drawing at the negative
// corner lines them up: with `where` at (100, 50), the background is drawn at (-100, -50). The
// transparent fill leaves any part past the background's edge clear.
void TForm1::drawBackgroundUnder(QImage& image, const QRect& where) {
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawImage(-where.left(), -where.top(), fBackground);
}

void TForm1::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // On the opening screen the window shows fOpening, or black while that is not drawn yet.
    // fOnlineQueued makes StartOnline post only once.
    if (OpeningScreen) {
        if (!fOpening.isNull()) {
            p.drawImage(0, 0, fOpening);
            // The service is asked only once the opening screen is on the window, so a slow
            // or silent service never holds back the first frame.
            if (!fOnlineQueued) {
                fOnlineQueued = true;
                QTimer::singleShot(0, this, [this] { StartOnline(); });
            }
        } else
            p.fillRect(rect(), Qt::black);
        return;
    }
    // Only the parts asked for: a flickering flame repaints a flame's worth of background.
    if (!fBackground.isNull())
        for (const QRect& r : e->region()) p.drawImage(r.topLeft(), fBackground, r);
}

void TForm1::mousePressEvent(QMouseEvent* e) {
    // A left click or any key release leaves the opening screen; LeaveOpeningScreen ignores later
    // calls.
    if (OpeningScreen && e->button() == Qt::LeftButton) LeaveOpeningScreen();
}

void TForm1::keyReleaseEvent(QKeyEvent*) {
    if (OpeningScreen) LeaveOpeningScreen();
}

void TForm1::contextMenuEvent(QContextMenuEvent* e) {
    if (OpeningScreen) return;
    // "Exit to menu" also serves a LAN table that is still waiting. Renaming is allowed only in a
    // computer game that is not an account game.
    QuitAction->setEnabled(R.gameRunning || lanWaitingTable());
    GenCountAction->setEnabled(R.gameRunning);
    ChangeNameAction->setEnabled(R.gameRunning && R.mode == TTableMode::Computer && !AccountGame());
    PopupMenu->popup(e->globalPos());
}

void TForm1::Timer1Timer() {
    // The engine tick is skipped when no game runs, in tournament mode, and while a move is in
    // progress, so a tick never starts inside a pause or a waiting cue of another step. fBusy
    // stays raised until the sessions are released, and any deferred close is posted afterwards.
    ++fTicks;
    if (OpeningScreen) DrawOpeningScreen();
    if (MenuShown) {
        AnimateMenu();
        lanMenuTick();
    }
    if (!R.gameRunning || R.mode == TTableMode::Tournament || inMove()) return;
    fBusy = true;
    {
        THoldSessions hold(*this);
        tick(R, *this);
    }
    fBusy = false;
    closeWhenMoveEnds();
}

// ---------------------------------------------------------------- the menu

void TForm1::MemberClick(int slot) {
    // The club file is read again on each click, so the slot's line reflects the file as it is
    // now. chooseMember decides between the account window, the login dialog and doing nothing.
    if (fBusy || R.gameRunning) return;
    const TClubRead read = readClub(ClubOfMode());
    if (read.status != ClubStatus::Ok) {
        reportClubProblem(read.status, ClubOfMode());
        return;
    }
    const ChooseAction action =
        chooseMember(read.lines[slot], slot, Context.account.loggedIn(), Settings.LanGame);
    if (action == ChooseAction::OpenAccountWindow) {
        AccountRowClick();
        return;
    }
    if (action != ChooseAction::OpenLogin) return;
    playCue("WOpenFo", false);
    TCurrentPlayer chosen;
    // The LAN setup is passed only in LAN mode.
    TFormPassword form(Context, TFormPassword::TMode::Login, slot, ClubOfMode(), chosen, this,
                       Settings.LanGame ? lanSetup() : nullptr);
    if (!RunPasswordDialog(form)) return;
    // The chosen player keeps the slot it was chosen from; newGameOf treats kSlotNewPlayer as a
    // fresh player.
    Player = chosen;
    Player.slot = slot;
    NewGame();
}

void TForm1::Button6Click() {
    if (fBusy || R.gameRunning) return;
    playCue("WOpenFo", false);
    TCurrentPlayer chosen;
    TFormPassword form(Context, TFormPassword::TMode::NewPlayer, kSlotNewPlayer, ClubOfMode(),
                       chosen, this, Settings.LanGame ? lanSetup() : nullptr);
    if (!RunPasswordDialog(form)) return;
    Player = chosen;
    Player.slot = kSlotNewPlayer;
    NewGame();
}

void TForm1::BModeClick() {
    playCue("WOpenFo", false);
    // The mode swaps between 1 and 2; any other value becomes 2.
    Settings.ClubListMode = Settings.ClubListMode == 1 ? 2 : 1;
    fillClubList();
}

void TForm1::Button11Click() {
    playCue("WOpenFo", false);
    close();
}

// ---------------------------------------------------------------- the game

StatsMode statsModeOf(TTableMode mode) {
    // Computer mode and any value not named in the switch give StatsMode::Computer.
    switch (mode) {
    case TTableMode::Lan:
        return StatsMode::Lan;
    case TTableMode::Tournament:
        return StatsMode::Tournament;
    case TTableMode::Computer:
        break;
    }
    return StatsMode::Computer;
}

TNewGame newGameOf(const TCurrentPlayer& player) {
    TNewGame game;
    // The stored name is converted from cp1251 to UTF-8 and trailing blanks are cut.
    game.freshPlayer = player.slot == kSlotNewPlayer;
    game.storedGameNumber = static_cast<std::int32_t>(gamesBefore(player));
    game.carriedScore = static_cast<std::int32_t>(initialScore(player));
    game.localName = std::string(trimRight(cp1251ToUtf8(player.name)));
    return game;
}

void TForm1::clearTableFor(TTableMode mode) {
    MenuShown = false;
    Timer1->stop();
    hideMenu();
    // R is reset to its defaults first, and the round count and rules are then copied from the
    // settings. The timer stays stopped here.
    R = TGameRecord();
    R.mode = mode;
    R.RoundsPerGame = Settings.Duration;
    R.NoJokers = Settings.NoJokers;
    R.QuickGame = Settings.QuickGame;
    LayoutTable();
    fResultShown = false;
}

void TForm1::NewGame() {
    if (Settings.LanGame) {
        NewLanGame();
        return;
    }
    // The club start is checked before the table is cleared, so a failure leaves the menu as it
    // was.
    const ClubStatus start = loadGameStart(Club, Player);
    if (start != ClubStatus::Ok) {
        reportClubProblem(start, Club);
        return;
    }
    clearTableFor(TTableMode::Computer);
    // Seats are configured again because the reset of R above cleared them.
    configureSeats(R);
    startGame(R, *this, fSource, newGameOf(Player));
    roundBegins();
    QuitAction->setEnabled(true);
    GenCountAction->setEnabled(true);
    ChangeNameAction->setEnabled(true);
}

void TForm1::Button7Click() {
    // A click is ignored during a move and while the button is disabled.
    if (fBusy || !Button7->isEnabled()) return;
    if (Settings.SaluteButtons) ClickEffect(this, Context.instant);
    fBusy = true;
    {
        THoldSessions hold(*this);
        // A press on a finished round clears the result panel flag. roundBegins runs when the
        // press has started a new round (phase 1).
        if (R.turn == tsRoundOver) fResultShown = false;
        pressButton7(R, *this, fSource);
        if (R.RoundPhase == 1) roundBegins();
        tourStepTaken();
    }
    // The buttons are refreshed after the sessions are released, from the state the press left.
    refreshTableButtons();
    fBusy = false;
    closeWhenMoveEnds();
}

void TForm1::Button8Click() {
    if (fBusy || !Button8->isEnabled()) return;
    if (Settings.SaluteButtons) ClickEffect(this, Context.instant);
    fBusy = true;
    TButtonOutcome outcome;
    {
        THoldSessions hold(*this);
        outcome = pressButton8(R, *this);
    }
    fBusy = false;
    closeWhenMoveEnds();
    // The exit runs only after the move's flags are down, since endGame opens its own windows and
    // returns to the menu.
    if (outcome == TButtonOutcome::ExitToMenu) endGame();
}

void TForm1::refreshTableButtons() {
    // Buttons that follow the local player's choices: play and pass while the local seat moves,
    // "Ok" while it chooses its gifts.
    if (R.turn == kLocalSeat && R.RoundPhase == 2 && seatsWithCards(R) > 1) {
        Button7->setEnabled(mayPlaySelection(R));
        Button8->setEnabled(mayPass(R));
    } else if (R.turn == tsVantorChoosing || R.turn == tsViceChoosing) {
        Button7->setEnabled(giftsComplete(R));
        Button8->setEnabled(false);
    }
}

void TForm1::HandClick(int seat, int x, bool rightButton) {
    if (!R.gameRunning || fBusy) return;
    const int count = R.hand[seat].count;
    // cardAt gives 0 for a click between or beside the cards, and that click does nothing.
    const int slot = cardAt(HandLeft[seat], count, Card.width, x);
    if (slot == 0) return;
    if (rightButton) {
        // A right click reads a card aloud: any card of the local hand, and other seats' cards
        // only once the round is over.
        if (seat == kLocalSeat || R.turn == tsRoundOver)
            if (CardSpeaker) CardSpeaker(R.hand[seat].code[slot]);
        return;
    }
    // Left clicks count only on the local hand in play phase 2, and only on its turn or while it
    // chooses gifts.
    if (seat != kLocalSeat || R.RoundPhase != 2) return;
    TClickResult result = TClickResult::Ignored;
    switch (R.turn) {
    case kLocalSeat:
        result = clickToPlay(R, slot);
        break;
    case tsVantorChoosing:
        result = clickVantorGift(R, slot);
        break;
    case tsViceChoosing:
        result = clickViceGift(R, slot);
        break;
    default:
        return;
    }
    // A result without a cue plays nothing. The click effect follows only selection changes.
    if (const char* cue = clickCue(result)) playCue(cue, false);
    if (Settings.SaluteCards &&
        (result == TClickResult::Selected || result == TClickResult::Deselected))
        ClickEffect(this, Context.instant);
    DrawHand(kLocalSeat, true);
    updateHandCursor(x);
    refreshTableButtons();
}

void TForm1::updateHandCursor(int x) {
    const int slot = cardAt(HandLeft[kLocalSeat], R.hand[kLocalSeat].count, Card.width, x);
    // The hand cursor shows only over a card that a click would take in play phase 2.
    const bool take = R.gameRunning && R.RoundPhase == 2 && slot != 0 && clickWouldTake(R, slot);
    ImageCards[kLocalSeat]->setCursor(programCursor(take ? TCursorKind::Hand : TCursorKind::Arrow));
}

void TForm1::endGame() {
    for (int s = 1; s <= kSeats; ++s) ImageHand[s]->hide();
    const bool tournament = R.mode == TTableMode::Tournament;
    TEndOfGameInput input;
    input.mode = gameCountInput().mode;
    input.accountLoggedIn = Context.account.loggedIn();
    input.gameResult = R.GameResult;
    input.gameNumber = R.GameNumber;
    input.carriedScore = R.CarriedScore;
    // The seat names are converted to cp1251 for the end-of-game records.
    for (int s = 1; s <= kSeats; ++s) input.seatNames[s] = utf8ToCp1251(R.seatName[s]);
    if (tournament) tourEndOfGame(input);
    TExitToMenuSide side;
    side.playCue = [this](std::string_view cue) { playCue(cue, false); };
    side.showMenu = [this] { backToMenu(); };
    side.closeLan = [this] { closeLan(); };
    side.postStatistics = [this](const TEndOfGameInput& game, double) {
        // On a LAN the host counts the game; the tournament's first seat would count its own.
        PostGameResults(game.mode, game.gameNumber, game.gameResult, R.localRole == 1);
    };
    side.offerWorldTopTen = [this](std::int64_t score) { OfferWorldTopTen(score); };
    side.parent = this;
    if (AccountGame()) addAccountSteps(side);
    // The end-of-game steps run through the side callbacks. A club store that finds the file
    // Incorrect marks the records damaged, which keeps the settings unchanged at close.
    const TEndOfGameOutcome outcome =
        ExitToMenu(Context, input, Player, clubOfGame(), Home, side, historyStamp());
    if (outcome.club.store.status == ClubStatus::Incorrect) fRecordDamaged = true;
    // The menu is shown here unless the steps above already returned to it.
    if (!MenuShown) backToMenu();
    if (tournament) {
        // The tournament's player goes back to its tables.
        closeTour();
        OpenTournament();
    }
    closeWhenMoveEnds();
}

void TForm1::backToMenu() {
    leaveAccountGame();
    // A recording is finished before the table is hidden. The interval returns to the menu's 20 ms
    // after runTick's game pace.
    if (TimerGIF->isActive()) FinishRecording();
    R.gameRunning = false;
    hideTable();
    RestoreBackground();
    Timer1->setInterval(20);
    for (QAction* a : {QuitAction, GenCountAction, ChangeNameAction}) a->setEnabled(false);
    ShowMainMenu();
    Timer1->start();
    MenuShown = true;
    if (Settings.MusicOn) PlayMidi();
    queueChatNewsCheck();
}

void TForm1::reportClubProblem(ClubStatus status, const TClubFile& file) {
    // An unwritable file was reported at start-up and is simply never written.
    if (!isClubFailure(status)) return;
    if (status == ClubStatus::Incorrect) fRecordDamaged = true;
    ShowMessage(qs(clubFailureMessage(status, file.path, recordWord)), TMessageIcon::Error);
}

void TForm1::leaveClub() {
    TClubFile& club = clubOfGame();
    reportClubProblem(leaveGame(club, Player), club);
}

bool TForm1::leaveGameAsked(const QString& question) {
    playCue("WOpenFo", false);
    return AskYesNo(question);
}

void TForm1::QuitClick() {
    // This works only while a game runs or a LAN table waits, never on the opening screen or the
    // menu.
    if (OpeningScreen || MenuShown || (!R.gameRunning && !lanWaitingTable())) return;
    const QString q = qw(words::WantToLeaveToMenu) + "\n\r" + qw(words::AllDataWillBeLost);
    if (!leaveGameAsked(q)) return;
    // An abandoned game costs the member's line; a joiner still waiting for its first deal has
    // not begun one.
    if (R.gameRunning) leaveClub();
    closeLan();
    closeTour();
    for (int s = 1; s <= kSeats; ++s) ImageHand[s]->hide();
    backToMenu();
}

void TForm1::Button9Click() {
    // The purple windows show the local tables inside the world top ten.
    if (Settings.AuxDesignAlt) {
        ShowLocalTopTenInWorld();
        return;
    }
    ShowTopTen(
        Context, Home, Settings.LanGame, [this](std::string_view cue) { playCue(cue, false); },
        this);
}

void TForm1::BHistoryClick() {
    ShowHistory(
        Context, Home, [this](std::string_view cue) { playCue(cue, false); }, this);
}

void TForm1::Button10Click() {
    playCue("WOpenFo", false);
    TOptionsHost host;
    // The full screen size is offered, not the available area, with 1920 x 1080 when there is no
    // primary screen.
    host.screenSize = [] {
        const QScreen* sc = QGuiApplication::primaryScreen();
        return sc ? sc->size() : QSize(1920, 1080);
    };
    host.applyWindowSize = [this] { ApplyWindowSize(); };
    // A new face set changes the card size, so Card is read again.
    host.loadFaceSet = [this] {
        const bool ok = Pictures.LoadFaceSet();
        Card = {Pictures.cardSize().width(), Pictures.cardSize().height(), Pictures.drawingMode()};
        return ok;
    };
    host.loadBackSet = [this] { return Pictures.LoadBackSet(); };
    host.loadBackground = [this](bool purple) { return reloadBackground(purple); };
    host.applyWindowColour = [this] { ApplyWindowColour(); };
    host.redrawMenu = [this](bool rebuild) {
        // A new menu design brings its own window colour.
        if (rebuild) ApplyWindowColour();
        ShowMainMenu();
    };
    host.applyLanguage = [this] { ApplyLanguage(); };
    host.menuAnimations = [this](bool) { restartMenuAnimations(); };
    host.refreshButtons = [this] { refreshButtonLook(); };
    // A font change only needs the menu redrawn, since the menu is drawn with the font slots.
    host.applyFonts = [this] { ShowMainMenu(); };
    host.playCue = [this](std::string_view cue) { playCue(cue, false); };
    host.applyCursors = [this] { applyCursors(this); };
    host.clickEffect = [this] {
        if (Settings.SaluteButtons) ClickEffect(this, Context.instant);
    };
    host.openSpeedWindow = [this] { MSpeedClick(); };
    host.openPassport = [this] { ShowPassport(Context, this); };
    host.modeChanged = [this] { ShowMainMenu(); };
    host.facePicture = [](const QString& name) { return builtinPicture(name); };
    host.music = [this](bool on) { MusicSwitched(on); };
    host.reloadRadioList = [this] {
        Radio.ReadStationList(Settings.RadioListFromServerFirst, Context.http.get());
        if (ImRadio->isVisible()) DrawRadioSet();
    };
    TFormOptions form(Context, host, this);
    runModal(form);
    // The menu is redrawn once more after the window closes, whatever was changed.
    ShowMainMenu();
}

void TForm1::GenCountClick() {
    if (!R.gameRunning) return;
    // An account game outranks a plain login, which outranks no account at all.
    const TAccountLamp lamp = AccountGame()                ? TAccountLamp::AccountGame
                              : Context.account.loggedIn() ? TAccountLamp::LoggedIn
                                                           : TAccountLamp::None;
    ShowGameInformation(
        Context, gameCountInput(), qs(R.seatName[kLocalSeat]), lamp,
        [this](std::string_view cue) { playCue(cue, false); }, this);
}

void TForm1::ChangeNameClick() {
    if (!R.gameRunning || R.mode != TTableMode::Computer || AccountGame()) return;
    TChangeNameSide side;
    side.playCue = [this](std::string_view cue) { playCue(cue, false); };
    side.writeSeatName = [this](const QString& name) {
        R.seatName[kLocalSeat] = name.trimmed().toStdString();
        // A plate that shows the name shows the new one, with its points when it had them.
        const TSaying shown = fSaying[kLocalSeat];
        if (shown == TSaying::Name || shown == TSaying::NameAndPoints)
            say(kLocalSeat, shown, TBubble::Yellow);
    };
    side.parent = this;
    // The records are marked damaged only when the rename hit a file problem and a fresh read
    // finds the file Incorrect.
    if (ChangeName(Context, Player, Club, side) == TChangeNameResult::FileProblem &&
        readClubFile(Club.path).status == ClubStatus::Incorrect)
        fRecordDamaged = true;
}

void TForm1::MSpeedClick() {
    TFormSpeed form(Context, this);
    runModal(form);
}

THistoryStamp TForm1::historyStamp() const {
    // The context's clock is used when set, and the system clock otherwise.
    return historyStampAt(Context.clock ? Context.clock() : std::chrono::system_clock::now());
}

bool TForm1::inMove() const {
    // A move is in progress while a handler holds fBusy, while a pause's local loop runs, or while
    // a cue is being waited on.
    return fBusy || fLocalLoops > 0 || fCues.IsCueWaiting();
}

void TForm1::closeWhenMoveEnds() {
    // Posted, so the close runs from the main loop once the handler that finished the move has
    // returned; a close that comes in a later pause of the same move waits again.
    if (fCloseDeferred)
        QTimer::singleShot(0, this, [this] {
            // The flag is checked again because the posted call runs later and the flag may have
            // been cleared by then.
            if (!fCloseDeferred) return;
            fCloseDeferred = false;
            close();
        });
}

void TForm1::closeEvent(QCloseEvent* e) {
    // A pause, a flight or a waiting cue lets events through while the move is half done; the
    // questions, the club line and the settings must not run in between.
    if (inMove()) {
        fCloseDeferred = true;
        e->ignore();
        return;
    }
    // A failed start-up sets fClosingConfirmed and closes without asking. Otherwise leaving a
    // running game asks first and costs the member's line.
    if (R.gameRunning && !fClosingConfirmed) {
        const QString q = qw(words::WantToLeaveGame) + " " + qw(words::AllDataWillBeLost);
        if (!leaveGameAsked(q)) {
            e->ignore();
            return;
        }
        leaveClub();
    }
    // Recording, LAN, tournament, ticks and music are all closed before the settings are saved, so
    // their state is final when it is written.
    if (TimerGIF->isActive()) FinishRecording();
    closeLan();
    closeTour();
    Timer1->stop();
    // The song stops and its player closes; the streams end and the radio keeps its settings.
    closeMusic();
    if (fSettingsRead) {
        TSaveContext save;
        save.file = settingsFile(Context);
        // The home folder is normally made at the first start; a save never fails only
        // because it is missing.
        std::error_code ignored;
        fs::create_directories(Context.home, ignored);
        save.temporaryMidi = Context.temporaryMidi;
        // A club file found damaged during the run keeps the settings as they were.
        save.recordIntegrityRaised = fRecordDamaged || Club.damaged || LanClub.damaged;
        const TSaveResult saved = SaveSettings(Settings, save);
        // The failure is shown only while the message function is still set.
        if (saved.status == TSaveStatus::Failed && ShowMessage)
            ShowMessage(qs(saved.message), TMessageIcon::Error);
    }
    e->accept();
}

// ---------------------------------------------------------------- the engine's view

void TForm1::drawHand(int seat) {
    // A hand is drawn face up when the record says so or when the LAN reveals the hands.
    DrawHand(seat, R.faceUp[seat] || lanHandsRevealed());
}
void TForm1::drawTable() {
    DrawTable();
}

void TForm1::say(int seat, TSaying saying, TBubble bubble) {
    static constexpr char colours[] = {'y', 'r', 'b', 'o', 'g'};
    // Only real seats remember their saying; ChangeNameClick reads it to redraw a name plate. The
    // bubble's value indexes the five colour letters.
    if (isSeat(seat)) fSaying[seat] = saying;
    Say(seat, sayingText(seat, saying), colours[static_cast<int>(bubble)]);
}

QString TForm1::sayingText(int seat, TSaying saying) const {
    switch (saying) {
    case TSaying::Name:
        return qs(R.seatName[seat]);
    case TSaying::NameAndPoints:
        // For example, this gives the seat's name, ": " and 12 for a seat with 12 game points.
        return qs(R.seatName[seat]) + ": " + QString::number(R.GamePoints[seat]);
    case TSaying::Go:
        return qw(words::IGo);
    case TSaying::Pass:
        return qw(words::Pass);
    case TSaying::Vantor:
        return qw(words::Vantor);
    case TSaying::ViceVantor:
        return qw(words::ViceVantor);
    case TSaying::Minister:
        return qw(words::Minister);
    case TSaying::Citizen:
        return qw(words::Citizen);
    }
    // Any saying not named in the switch gives an empty text.
    return {};
}

void TForm1::pointTurn(int seat) {
    PointTurn(seat);
}

void TForm1::flyCard(const TFlight& f) {
    // Flights are skipped when flying cards are off, unless the flight is marked always.
    if (!f.always && !Settings.FlyCardsOn) return;
    QPoint from, to;
    // There are three paths. A card leaving the table flies past its left edge, to x = -Card.width
    // - 1. A card going to the table (toSeat 0) starts at its own place in the local hand, or at
    // the centre of another hand: with the hand at x 100, width 300 and card width 70, that gives
    // 215. Any other card flies from hand to hand.
    if (f.offTable) {
        from = cardPlaceOnTable(f.fromSlot);
        to = QPoint(-Card.width - 1, from.y());
    } else if (f.toSeat == 0) {
        to = cardPlaceOnTable(f.toSlot);
        const QRect hand = ImageCards[f.fromSeat]->geometry();
        if (f.fromSeat == kLocalSeat) {
            from = cardPlaceInHand(f.fromSeat, f.fromSlot, f.fromCount);
            from.setY(hand.top());
        } else {
            from = QPoint(static_cast<int>(hand.left() + hand.width() / 2.0 - Card.width / 2.0),
                          hand.top());
        }
    } else {
        from = cardPlaceInHand(f.fromSeat, f.fromSlot, f.fromCount);
        to = cardPlaceInHand(f.toSeat, f.toSlot, f.toCount);
    }
    FlyCard(from.x(), from.y(), to.x(), to.y(), f.code, f.faceUp, true);
}

QPoint TForm1::cardPlaceOnTable(int k) const {
    const QRect table = ImageStol->geometry();
    // A table place keeps the table's top and moves across by tablePlaceX for place k.
    return {table.left() + tablePlaceX(Scale, k), table.top()};
}

QPoint TForm1::cardPlaceInHand(int seat, int slot, int count) const {
    const QRect hand = ImageCards[seat]->geometry();
    const auto left = LayoutHandX(hand.width(), count, Card.width);
    // A slot outside 1 to 36 is treated as 1, and the lift index is capped at kSlots. A lift of
    // kLiftUnits moves the card ScaleK(15) pixels from its base.
    const int s = slot >= 1 && slot <= 36 ? slot : 1;
    return {hand.left() + left[s],
            hand.top() + handBaseTop(Scale, seat) +
                R.lift[seat][std::min(s, kSlots)] * Scale.ScaleK(15) / kLiftUnits};
}

void TForm1::playCue(std::string_view name, bool wait) {
    if (CuePlayer) CuePlayer(name, wait);
    // A waiting cue lets events through, so a close that came during the wait is posted once it
    // ends.
    if (wait) closeWhenMoveEnds();
}

void TForm1::pause(int milliseconds) {
    // In instant mode, or for a zero or negative time, this returns at once.
    if (Context.instant || milliseconds <= 0) return;
    // The window stays painted; no tick, click or socket event runs in the middle of the move,
    // and a close that comes meanwhile waits for the move's end (closeEvent).
    const bool ticking = Timer1->isActive();
    Timer1->stop();
    // fLocalLoops counts nested pauses for inMove. Timer1 restarts only if it was ticking before
    // the pause.
    ++fLocalLoops;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --fLocalLoops;
    if (ticking) Timer1->start();
    closeWhenMoveEnds();
}

void TForm1::beep() {
    QApplication::beep();
}

void TForm1::setButton(int which, TButtonCaption caption, bool enabled) {
    // 7 picks Button7 and any other number picks Button8. The button is always shown with the
    // caption and state given.
    TZovCardsButton* b = which == 7 ? Button7 : Button8;
    switch (caption) {
    case TButtonCaption::ToBegin:
        b->setText(qw(words::ToBegin));
        break;
    case TButtonCaption::Ok:
        b->setText("Ok");
        break; // this caption is not translated
    case TButtonCaption::Pass:
        b->setText(qw(words::Pass));
        break;
    case TButtonCaption::NextRound:
        b->setText(qw(words::NextRound));
        break;
    case TButtonCaption::ExitToMenu:
        b->setText(qw(words::ExitToMenu));
        break;
    }
    b->setEnabled(enabled);
    b->show();
}

void TForm1::enableButton(int which, bool enabled) {
    (which == 7 ? Button7 : Button8)->setEnabled(enabled);
}

void TForm1::showPoints(int seat) {
    // The points appear as the tooltip of the seat's plate, for example "$: 12".
    fPointsHint[seat] = "$: " + QString::number(R.GamePoints[seat]);
    ImageSay[seat]->setToolTip(fPointsHint[seat]);
}

void TForm1::showResult() {
    fResultShown = true;
    DrawResultPanel();
}

void TForm1::runTick(bool running) {
    // Game ticks come every 200 ms, or every 1 ms in instant mode; backToMenu sets the menu's 20
    // ms back.
    Timer1->setInterval(Context.instant ? 1 : 200);
    if (running) {
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

} // namespace vantor
