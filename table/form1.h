#pragma once
// TForm1: the main window. It is the opening screen, the main menu and the card table, owns the
// game record for the life of the program and drives the table through the engine's state
// machine. It is the engine's view: it draws what the engine decided.

#include "calendar/ui/calendar_pages.h"
#include "engine/deal.h"
#include "engine/flow.h"
#include "engine/record.h"
#include "engine/view.h"
#include "media/cues.h"
#include "media/midi_player.h"
#include "media/mp3_player.h"
#include "media/radio_set.h"
#include "online/status_panel.h"
#include "online/chat_news.h"
#include "records/club.h"
#include "records/end_of_game.h"
#include "records/history.h"
#include "records/player.h"
#include "records/statistics.h"
#include "settings/remote_config.h"
#include "table/gif_recording.h"
#include "table/layout.h"
#include "ui/context.h"
#include "ui/pictures.h"

#include <QDateTime>
#include <QHostAddress>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenu;
class QAction;
class QLineEdit;

namespace vantor {

namespace online {
class TServiceClient;
}
namespace lan {
class TLanSession;
class TTourSession;
enum class TTourEnd : std::uint8_t;
} // namespace lan
class TPictureControl;
class TZovCardsButton;
class TFormPassword;
struct TExitToMenuSide;
class TFormWait;
class TLanGlue;
class TTourGlue;
class TFTour4;
struct TLanSetup;

// How a message box presents itself: errors (a missing or damaged file, a failed save) show the
// error icon.
enum class TMessageIcon { Information, Warning, Error };

// The statistics' name of a table's mode.
StatsMode statsModeOf(TTableMode mode);

// What a new game carries over from the player's record: game number, score and name.
TNewGame newGameOf(const TCurrentPlayer& player);

class TForm1 : public QWidget, public TTableView, public TContextUser {
public:
    // Everything from outside (settings, folders, sound, packs, modal windows, network, clock,
    // random source) comes from `context`, which outlives the window; every window opened from
    // here gets the same context.
    explicit TForm1(TAppContext& context, QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- start-up and the screens ----
    // Settings, opening screen, both club files, language. False: the program must end (the
    // message has been shown).
    bool FirstPaint();
    void LeaveOpeningScreen();
    void ApplyWindowSize();
    // Re-captions the main window (title, menu buttons, club heading, pop-up entries) in the
    // current language and, in the menu, redraws its pictures in it.
    void ApplyLanguage();
    // The window colour of the background colour list, or the purple menu's.
    void ApplyWindowColour();
    void ShowMainMenu();
    void AnimateMenu();
    // The frame each menu animation (0 left, 1 right) shows; -1 before the menu is drawn.
    int MenuAnimationFrame(int side) const { return fGifShown[side]; }
    void DrawOpeningScreen();
    void Timer1Timer();

    // ---- the menu ----
    void MemberClick(int slot); // Button1..Button5
    void Button6Click();        // New Player
    void BModeClick();
    void Button11Click(); // Exit

    // ---- the table ----
    void NewGame();
    void Button7Click();
    void Button8Click();
    void QuitClick(); // pop-up "Exit to menu"
    void MSpeedClick();
    void GenCountClick();   // pop-up "General score"
    void ChangeNameClick(); // pop-up "To change a name"
    void Button9Click();    // Top Ten
    void Button10Click();   // Options
    void BHistoryClick();
    // A left click on the local hand at x (hand image coordinates); a right click names a card.
    void HandClick(int seat, int x, bool rightButton);

    // ---- drawing ----
    void LayoutTable();
    void DrawHand(int seat, bool open);
    void DrawCard(QImage& image, int x, int y, const TCardCode& code);
    void DrawCardBack(QImage& image, int x, int y);
    void DrawTable();
    void Say(int seat, const QString& text, char colour);
    void PointTurn(int turn);
    void DrawRoundPanel();
    void DrawResultPanel();
    void FlyCard(int x0, int y0, int x1, int y1, const TCardCode& code, bool faceUp,
                 bool restoreAtEnd);

    // ---- the engine's view ----
    void drawHand(int seat) override;
    void drawTable() override;
    void say(int seat, TSaying saying, TBubble bubble) override;
    void pointTurn(int seat) override;
    void flyCard(const TFlight& flight) override;
    void playCue(std::string_view name, bool wait) override;
    void pause(int milliseconds) override;
    void beep() override;
    void setButton(int which, TButtonCaption caption, bool enabled) override;
    void enableButton(int which, bool enabled) override;
    void showPoints(int seat) override;
    void showResult() override;
    void runTick(bool running) override;
    void roundDealt() override;
    void roundScored() override;

    // ---- rounds recorded as animated GIF (form1_gif.cpp) ----
    // While SaveGamesAsGif is on every round is recorded, from its deal to its end, into a file
    // of the home folder's "GIFGame" named by the date and time the round ended. TimerGIF takes
    // a picture of the window ten times a second.
    void StartRecording();
    void CaptureFrame();
    // The round's final position becomes the last frame, then the file is written.
    void FinishRecording();
    // The menu's background again after the plain one the recording used.
    void RestoreBackground();
    void TimerGIFTimer();
    QTimer* TimerGIF = nullptr;
    TPictureControl* ImageGifNotice = nullptr; // "Creating a GIF..." while the file is written
    // The recording running, or null.
    const TGifRecording* Recording() const { return fRecording.get(); }

    // ---- music and radio (form1_music.cpp) ----
    // At the first paint: the MIDI song (played when the music is on) and the radio with the
    // station list on disk.
    void PrepareMusic();
    // Once the opening screen is on the window (from StartOnline): the MP3 playlist and, when
    // the settings ask for it, the service's station list. Both wait for the service, so they
    // are never asked before the first frame.
    void FetchMusicLists();
    void PlayMidi();
    void StopMidi();
    // Once a second: the song starts again when it has ended on the opening screen or the menu.
    void Timer2Timer();
    // The options' "Music" check box.
    void MusicSwitched(bool on);
    // The radio set on the menu: left click switches, right click opens the radio window.
    void ImRadioClick(bool rightButton);
    void MRadioClick(); // pop-up "Radio"
    void DrawRadioSet();
    // The MP3 player's buttons: 1 play/pause, 2 next, 3 volume.
    void DrawPlayerButtons();
    void PlayerButtonDown(int which);
    void PlayerButtonUp(int which, int x);
    void PlayerTimerTimer();
    const TMidiSong& MidiSong() const { return *fMidi; }
    TRadioSet Radio;
    TMp3Player Mp3;
    TPictureControl* ImRadio = nullptr;
    std::array<TPictureControl*, 4> ImPlayer{}; // 1..3
    QTimer* Timer2 = nullptr;
    QTimer* PlayerTimer = nullptr;
    QAction* MRadioAction = nullptr;

    // ---- the ancillary windows and the desktop links (form1_about.cpp) ----
    // The pop-up's "Convention", "Help", "Comment" and "About", and the two gift icons.
    void createAncillaryEntries();
    void MConvClick();
    void HelpClick();
    void BookClick();
    void AboutClick();
    QAction* MConvAction = nullptr;
    QAction* HelpAction = nullptr;
    QAction* BookAction = nullptr;
    QAction* AboutAction = nullptr;

    // ---- the game service (form1_online.cpp) ----
    // Run once, from the main loop, after the opening screen is on the window: the remote
    // configuration page and the statistics start request, each bounded by the client's time-out.
    void StartOnline();
    // FirstPaint went through every step: the opening screen is ready to be painted.
    bool StartUpDone() const { return fStartUpDone; }
    // The end of every game: the game's figures to the statistics service; failures are silent.
    void PostGameResults(StatsMode mode, std::int64_t gameNumber, std::int64_t gameResult,
                         bool host);
    // The Android and store icons of the main menu.
    void AndroidIconClick();
    void StoreIconClick();
    // The client of the game service, on the context's transport and the settings' addresses.
    online::TServiceClient& Service();
    // What the remote configuration page said for this run (defaults until it was fetched).
    TRemoteConfig RemoteConfig;
    bool RemoteConfigFetched = false;
    bool OnlineStarted = false;  // StartOnline has begun
    bool OnlineFinished = false; // ... and its requests are over

    // ---- the adverts bar (form1_online.cpp) ----
    // Two columns of 48 x 48 icons at the sides of the menu. An icon is shown only when it opens
    // something: the part of the program that owns the window sets its `open`.
    enum TAdvert {
        AdvOtherGames, // left, y 5: "AdvGiftR"
        AdvAndroid,    // left, y 58: the Android app package
        AdvTourHelp,   // left, y 111: the tournament's help page
        AdvTournament, // left, y 164: the online tournament
        AdvStore,      // left, y 217: the store page, only in the larger windows
        AdvThanks,     // right, y 5: "AdvGiftG"
        AdvWorldTopTen,
        AdvStats,
        AdvAccount,
        AdvCount
    };
    struct TAdvertIcon {
        TPictureControl* control = nullptr;
        bool left = true;
        int y = 0;
        double minScale = 0;           // shown only from this menu scale k on
        std::function<QImage()> draw;  // the icon's picture, 48 x 48, drawn over the background
        std::function<QString()> hint; // the balloon over the icon
        std::function<void()> open;    // the click; none: the icon is not shown
    };
    std::array<TAdvertIcon, AdvCount> Adverts;
    // Redraws one icon where the menu put it (its picture may have changed, like the account
    // lamp).
    void redrawAdvertIcon(TAdvert which);
    // The world top ten and statistics icons, and the world top ten after a cycle against the
    // computer (form1_world.cpp).
    void createWorldTopTenIcons();
    void OfferWorldTopTen(std::int64_t score);
    void ShowLocalTopTenInWorld();
    TPictureControl* ImageAdvL1 = nullptr; // "AdvGiftR"
    TPictureControl* ImageAdvL2 = nullptr; // "Android"
    TPictureControl* ImHp = nullptr;       // the tournament's help
    TPictureControl* ImTR = nullptr;       // the tournament
    TPictureControl* ImageAdvL3 = nullptr; // "GooglePlay"
    TPictureControl* ImageAdvR1 = nullptr; // "AdvGiftG"
    TPictureControl* ImageAdvR2 = nullptr; // "Earth48"
    TPictureControl* ImageAdvR3 = nullptr; // "Stats"
    TPictureControl* ImAc = nullptr;       // "Account48" with the account's lamp

    // ---- account games and the status panel (form1_account.cpp) ----
    // An account's game on the rating begins with its record pre-charged on the service; without
    // that no game starts ("Could not connect to server!") and the account counts as logged out.
    void StartAccountGame();
    // The menu's account icon: the account window, then the icon and the menu as it left them.
    void AccountIconClick();
    // Row 5 while an account is logged in: the account window, then a game on the rating when
    // the player plays for it.
    void AccountRowClick();
    bool AccountGame() const { return Player.slot == kSlotAccount; }
    // One tick of the status panel: at second 01 of a minute it turns to that minute's page.
    void StatusPanelTick();
    // Shows a page at once; its figure is asked for unless it was asked for within the minute.
    void ShowStatusPage(online::TStatusPage page);
    TPictureControl* ImClock2 = nullptr;
    online::TStatusFigure StatusFigure; // the figure shown
    int StatusFetches = 0;              // pages whose figure was asked of the service
    // ---- the chat and the news (form1_chat.cpp) ----
    // Reads the news file and the news page's number: news pending when the page is newer.
    void CheckNews();
    // Reads the chat file and the chat's newest line: chat pending when a line is unseen.
    void CheckChat();
    // Places the two menu indicators for the window's scale and draws them; each moves while
    // its item is pending.
    void ShowIndicators();
    // Popup "Chat", the chat indicator, and a new line during a game when the player asked so.
    void MChatClick();
    // The news indicator: the page in the system's browser.
    void OpenNews();
    // One tick of the checks in the background (the calendar's timer, every 10 s).
    void BackgroundChecks();
    online::TChatNews ChatNews;
    bool ChatShown = false; // the chat window is open
    // The checks of the menu wait for the service to be free.
    bool ChatNewsCheckQueued() const { return fChatNewsQueued; }
    TPictureControl* RxGIFAnNews = nullptr;
    TPictureControl* RxGIFAnChat = nullptr;
    TPictureControl* ImNews = nullptr; // their shelf in the larger windows
    QAction* MChatAction = nullptr;
    QTimer* TimerSiren = nullptr;  // the indicators' frames
    QTimer* TimerChecks = nullptr; // the checks' ten seconds while the calendar stands still

    // ---- LAN play (form1_lan.cpp) ----
    void send(TOutgoing what, const TCardCode* cards, int count) override;
    void drawFrames() override;
    // The session of the current LAN set-up or game; null before the first one.
    lan::TLanSession* LanSession() const;
    bool LanListening() const;
    quint16 LanServerPort() const;
    // Sends the chat line (Enter in Edit1 or BitBtn1).
    void BitBtn1Click();
    // The four chat lines on their frame.
    void DrawMemo();
    // The club file the menu works on: "Vantor4.net" while LanGame is on.
    TClubFile& ClubOfMode();
    // Where the LAN host listens; the program listens on every local address.
    QHostAddress LanListenAddress = QHostAddress::Any;
    // Dropped frames and other notes for the developer.
    std::function<void(std::string_view line)> LanLog;
    QLineEdit* Edit1 = nullptr; // the chat line
    TZovCardsButton* BitBtn1 = nullptr;
    TPictureControl* ImageMemo = nullptr;
    TFormWait* FormWait = nullptr;

    // ---- the online tournament (form1_tour.cpp) ----
    // The tournament icon: the tournament window for a logged-in account.
    void ImTRClick();
    // The tournament help icon: the tournament's section of the game's help page.
    void ImHpClick();
    // The tournament window; the first deal of a game closes it.
    void OpenTournament();
    // Clears the move clock of `seat` and, unless `seconds` is -1, shows the seconds left;
    // seat 0 or above 3 means seat 4.
    void DrawMoveClock(int seat, int seconds);
    void TimerTimer(); // the move clock, once a second
    void restartMoveClock(int seat) override;
    lan::TTourSession* TourSession() const;
    TFTour4* FTour4() const; // the tournament window while it is open
    // This machine's address as the service sees it; a test may answer for it.
    std::function<QString()> TourOwnAddress;
    std::array<TPictureControl*, 5> ImTimer{}; // the move clocks beside the speech bubbles
    QTimer* Timer = nullptr;                   // TimerTimer

    // Repeatable deals for tests; the program takes a fresh seed from the context's random
    // source at every shuffle.
    void SetShuffleSeed(std::uint64_t seed) { fSource = TShuffleSource(seed); }

    // ---- state, open to the windows and the tests ----
    TGameRecord R;
    TCurrentPlayer Player;
    TClubFile Club;
    TClubFile LanClub;
    std::filesystem::path Home;
    bool OpeningScreen = true;
    bool Flying = false; // a card is in flight
    bool MenuShown = false;
    TScale Scale;
    TCardSize Card;

    // What needs a person: the player window (returns true when accepted), a yes/no question,
    // a message, and the cue player. A test may put its own answers here.
    std::function<bool(TFormPassword&)> RunPasswordDialog;
    std::function<bool(const QString& question)> AskYesNo;
    std::function<void(const QString& message, TMessageIcon icon)> ShowMessage;
    std::function<void(std::string_view cue, bool wait)> CuePlayer;
    std::function<bool(const TCardCode& code)> CardSpeaker;

    // Elements, named as the program names them.
    std::array<TPictureControl*, 5> ImageCards{};
    std::array<TPictureControl*, 5> ImageSay{};
    std::array<TPictureControl*, 5> ImageHand{};
    TPictureControl* ImageStol = nullptr;
    TPictureControl* ImageKon = nullptr;
    TPictureControl* ImTitle = nullptr;
    TPictureControl* ImCaption = nullptr;
    TPictureControl* ImElite = nullptr;
    TPictureControl* ImClock1 = nullptr;
    // The calendar pages `ImCalL`, `ImCalR` and their timer `TimerCal`.
    std::unique_ptr<TCalendarDecor> Calendar;
    std::array<TPictureControl*, 2> RxGIFAn{};
    std::array<TPictureControl*, 2> ImageSv{};
    TZovCardsButton* Button7 = nullptr;
    TZovCardsButton* Button8 = nullptr;
    std::array<TZovCardsButton*, 6> MemberButtons{}; // Button1..Button5 at 1..5
    TZovCardsButton* Button6 = nullptr;
    TZovCardsButton* Button9 = nullptr;
    TZovCardsButton* Button10 = nullptr;
    TZovCardsButton* Button11 = nullptr;
    TZovCardsButton* BMode = nullptr;
    TZovCardsButton* BHistory = nullptr;
    TZovCardsButton* Panel4 = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* QuitAction = nullptr;
    QAction* GenCountAction = nullptr;
    QAction* ChangeNameAction = nullptr;
    QAction* MSpeedAction = nullptr;
    // Card faces, backs and the background, from the packs or the program's own.
    TPictures Pictures;

    // The text of a seat's speech bubble, as last drawn.
    QString SaidText(int seat) const { return fSaid[seat].first; }

    // Left edges of the cards in each hand, as last drawn.
    std::array<std::array<int, 37>, 5> HandLeft{};

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    friend class TLanGlue;
    // Holds the LAN and tournament sessions while the window runs an engine operation of its
    // own: what arrives meanwhile is applied after it.
    class THoldSessions {
    public:
        explicit THoldSessions(TForm1& form);
        ~THoldSessions();
        THoldSessions(const THoldSessions&) = delete;
        THoldSessions& operator=(const THoldSessions&) = delete;

    private:
        lan::TLanSession* fLan;
        lan::TTourSession* fTour;
    };
    void createLanControls();
    void hideLanControls();
    void layoutLanControls();
    void NewLanGame();
    void closeLan();
    void lanMenuTick();
    bool lanHandsRevealed() const;
    bool lanWaitingTable() const;
    TClubFile& clubOfGame();
    TLanSetup* lanSetup();
    void openWaitingTable();
    void lanTableOpened();
    void lanTableLost();
    struct TLanGlueDeleter {
        void operator()(TLanGlue* glue) const;
    };
    std::unique_ptr<TLanGlue, TLanGlueDeleter> fLan;

    friend class TTourGlue;
    void createTourControls();
    void layoutTourControls();
    void hideTourControls();
    void closeTour();
    void tourFirstDeal();
    void tourTableOpened();
    void tourChatChanged();
    void tourClockChanged(int seat, int seconds);
    void tourGameEnded(lan::TTourEnd why, int seat);
    void tourStepTaken();
    // The tournament's figures of the game for its end-of-game bookkeeping.
    void tourEndOfGame(TEndOfGameInput& input);
    bool tableChatOpen() const;
    struct TTourGlueDeleter {
        void operator()(TTourGlue* glue) const;
    };
    std::unique_ptr<TTourGlue, TTourGlueDeleter> fTour;

    void createControls();
    void createMusicControls();
    // The radio set and the player buttons where the menu puts them, or hidden.
    void placeRadioAndPlayer();
    // Where the radio looks for its pack and lists.
    TRadioPlaces radioPlaces() const;
    void hideRadioAndPlayer();
    void startRadioOnLeave();
    // A round is dealt: the menu's song stops.
    void roundBegins();
    void closeMusic();
    // The first start puts the station list we ship into the shared folder, unless the
    // player's other games brought one already.
    void seedStationList();
    void radioMissing();
    std::unique_ptr<TMidiSong> fMidi;
    std::array<bool, 4> fPlayerPressed{};
    void hideTable();
    void hideMenu();
    void fillClubList();
    // Loads the background for a design (purple or customizable) and brings it to the window;
    // false when a pack it needed was missing (the loader has fallen back and said so).
    bool reloadBackground(bool purple);
    // The background of the screen being shown, reloaded only when the picture in memory is of
    // the other design.
    void showBackgroundFor(bool purple);
    // The menu's moving parts: the candlesticks without flames, the flames and the animation
    // frames, made once per menu so that a tick only draws what it changes.
    void prepareMenuAnimation();
    void drawFlames();
    void drawMenuAnimations();
    void drawClock();
    void restartMenuAnimations();
    QString clubHeading() const;
    // The main window's own buttons, and those of its windows, in the chosen look.
    void refreshButtonLook();
    // A club file problem found while the program runs: an error box; a damaged file also
    // keeps the settings from being saved this run.
    void reportClubProblem(ClubStatus status, const TClubFile& file);
    // Leaves the menu for an empty table of a new game in `mode`, with the game's settings.
    void clearTableFor(TTableMode mode);
    // An unfinished game costs a member the club line; a failure to remove it is shown.
    void leaveClub();
    void drawBackgroundUnder(QImage& image, const QRect& where);
    QString sayingText(int seat, TSaying saying) const;
    QPoint cardPlaceOnTable(int k) const;
    QPoint cardPlaceInHand(int seat, int slot, int count) const;
    void updateHandCursor(int x);
    void endGame();
    void backToMenu();
    bool leaveGameAsked(const QString& question);
    void applyButtonDesign(bool menu);
    void refreshTableButtons();
    // The plain background of a recorded table, which keeps the frames small.
    void useRecordingBackground();
    QImage capturePicture();
    void showGifNotice();
    QDateTime now() const; // by the context's clock, in local time
    std::unique_ptr<TGifRecording> fRecording;
    bool fRecordingBackground = false;

    QImage fBackground;
    QImage fOpening;
    bool fFirstPaintDone = false;
    bool fSettingsRead = false; // only settings that were read are written back
    bool fClosingConfirmed = false;
    bool fBusy = false;
    // A close asked for in the middle of a move waits until the move is over.
    bool fCloseDeferred = false;
    int fLocalLoops = 0; // pauses running a local event loop
    bool inMove() const;
    void closeWhenMoveEnds();
    THistoryStamp historyStamp() const; // now, by the context's clock
    int fTicks = 0;
    int fFlamePhase = 0;
    int fGifFrame = 0;
    TCuePlayer fCues;
    TShuffleSource fSource;
    std::array<std::pair<QString, char>, 5> fSaid{};
    std::array<TSaying, 5> fSaying{};
    // A club file was found damaged while the program ran.
    bool fRecordDamaged = false;
    std::array<QImage, 2> fCandles;
    QList<QImage> fFlames;
    std::array<QList<QImage>, 2> fGifFrames;
    std::array<int, 2> fGifShown{-1, -1};
    QString fClockShown;
    std::array<QString, 5> fPointsHint{};
    bool fResultShown = false;
    // The club file's installation marker, read by the start-up check.
    std::string fInstallMarker;
    bool fStartUpDone = false;  // FirstPaint went through every step
    bool fOnlineQueued = false; // StartOnline is queued behind the first opening frame
    std::unique_ptr<online::TServiceClient> fService;
    void createAdvertIcons();
    void layoutAdvertIcons();
    // Account games and the status panel (form1_account.cpp).
    void createStatusPanel();
    void placeStatusPanel(bool shown);
    void drawStatusPage();
    bool serviceFree() const;
    // The account's row of the club list, fetched from the service; none outside an account.
    std::optional<TAccountMenuRow> accountMenuRow();
    // The account steps of the end of an account game.
    void addAccountSteps(TExitToMenuSide& side);
    // The account's state and record after its game, or after the game was left.
    void leaveAccountGame();
    TCountInput gameCountInput() const;
    std::optional<online::TAccountState> fStateBeforeAccountGame;
    std::int64_t fAccountKonL = 0; // the account's games in its cycle when its game began
    online::TStatusPageTurn fStatusTurn;
    std::optional<online::TStatusPage> fStatusWanted;
    QDateTime fStatusFetchedAt;
    void createChatControls();
    // The checks of the first menu and of the menu after a game, once the service may be asked.
    void queueChatNewsCheck();
    void runQueuedChatNewsCheck();
    bool mayAskService() const;
    void drawIndicators();
    void hideIndicators();
    std::filesystem::path chatFile() const;
    std::filesystem::path newsFile() const;
    std::string newsPageUrl() const;
    std::array<QList<QImage>, 2> fSirenFrames; // news, chat
    int fSirenFrame = 0;
    bool fChatNewsQueued = false;
};

} // namespace vantor
