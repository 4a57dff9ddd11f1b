// The main window in the online tournament: the tournament and help icons of the menu, the
// tournament window, the socket `CS` and its session, the four move clocks, the notices of a
// game that ends early and the way back to the tournament window.
#include "assets/builtin_pictures.h"
#include "base/cp1251.h"
#include "base/fields.h"
#include "i18n/words.h"
#include "lan/net/tour_socket.h"
#include "lan/tour_session.h"
#include "online/address_echo.h"
#include "online/service_address.h"
#include "online/service_client.h"
#include "online/ui/form_tour4.h"
#include "online/ui/form_tour_top10.h"
#include "records/ui/form_password.h"
#include "table/form1.h"
#include "ui/fonts.h"
#include "ui/form_aux.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"
#include "ui/zov_cards_button.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <random>

namespace vantor {
namespace {

// TimerTimer passes one secondTick to the session per timeout, so the clocks count whole seconds
// only while this stays 1000.
constexpr int kClockTickMs = 1000;
// Appended to a service root in ImHpClick; its leading slash joins the root directly.
const QString kHelpPath = QStringLiteral("/help/#Label_Vantor4");

} // namespace

// The tournament side of the main window: the socket, the session and the tournament window.
class TTourGlue : public lan::TTourEvents {
public:
    // Members are built in declaration order, so `socket` exists before `session` takes a
    // reference to it. The width callback measures at the current scale and divides by the scale,
    // giving widths in unscaled units; a scale of zero or less counts as 1 so nothing is divided
    // by zero.
    explicit TTourGlue(TForm1& form) : f(form), session(form.R, form, socket, *this) {
        socket.attach(&session);
        session.setTextWidth([this](std::string_view utf8) {
            const QFontMetrics fm(f.slotFontPx("serif", f.Scale.ScaleK(14)));
            const double k = f.Scale.k > 0 ? f.Scale.k : 1.0;
            return fm.horizontalAdvance(qs(utf8)) / k;
        });
    }

    // Each session event goes straight to the form's matching method; the glue keeps no state for
    // them.
    void firstDeal() override { f.tourFirstDeal(); }
    void tableOpened() override { f.tourTableOpened(); }
    void chatChanged() override { f.tourChatChanged(); }
    void clockChanged(int seat, int seconds) override { f.tourClockChanged(seat, seconds); }
    void gameEnded(lan::TTourEnd why, int seat) override { f.tourGameEnded(why, seat); }
    // Without a log hook the line goes to Qt's debug output, unquoted.
    void log(std::string_view line) override {
        if (f.LanLog) {
            f.LanLog(line);
        } else {
            qDebug().noquote() << "Tournament:" << qs(line);
        }
    }

    TForm1& f;
    lan::TTourSocket socket;
    lan::TTourSession session;
    // A QPointer becomes null by itself when the window object is destroyed, so callbacks can test
    // it instead of keeping a dangling pointer.
    QPointer<TFTour4> window;
    // Copied from the window when a seat is taken; tourEndOfGame subtracts its score from the
    // service's later figure.
    online::TTourRating standing;    // the player's tournament figures when the game began
    // Indexed by seat from 1; tourClockChanged compares against it so only a clock whose figure
    // changes is redrawn.
    std::array<int, 5> shownClock{}; // the seconds each clock shows, -1 cleared
};

// Members are destroyed in reverse order, so the session goes before the socket; detaching first
// leaves the socket no pointer to a destroyed session.
void TForm1::TTourGlueDeleter::operator()(TTourGlue* glue) const {
    glue->socket.attach(nullptr);
    delete glue;
}

// Null until createTourControls has made the glue.
lan::TTourSession* TForm1::TourSession() const {
    return fTour ? &fTour->session : nullptr;
}

TFTour4* TForm1::FTour4() const {
    return fTour ? fTour->window.data() : nullptr;
}

// ---------------------------------------------------------------- the menu icons

void TForm1::createTourControls() {
    // Made first, since the tournament icons' callbacks below reach the session through fTour.
    fTour.reset(new TTourGlue(*this));
    // Every clock starts hidden and marked -1, so the first clock change draws each seat.
    for (int s = 1; s <= kSeats; ++s) {
        ImTimer[s] = new TPictureControl(this);
        ImTimer[s]->hide();
        fTour->shownClock[s] = -1;
    }
    // Created stopped; tourTableOpened starts it, tourGameEnded and closeTour stop it.
    Timer = new QTimer(this);
    Timer->setInterval(kClockTickMs);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

    Adverts[AdvTournament].hint = [] { return qw(words::OnlineTournament); };
    Adverts[AdvTournament].open = [this] { ImTRClick(); };
    Adverts[AdvTourHelp].hint = [] { return qw(words::Rules); };
    Adverts[AdvTourHelp].open = [this] { ImHpClick(); };
}

void TForm1::ImTRClick() {
    playCue("WOpenFo", false);
    // Without a logged-in account only a notice is shown.
    if (!Context.account.loggedIn()) {
        showNotice(qw(words::LogInToYourAccount), QString(), this);
        return;
    }
    OpenTournament();
}

void TForm1::ImHpClick() {
    playCue("WOpenFo", false);
    // The help page lives on the game's own service; the program knows it on two hosts and
    // takes either with equal chance, so one host that is down costs only every other try.
    std::array<std::string, 2> roots = {online::serviceRoot(Settings.AccountServiceUrl),
                                        online::serviceRoot(Settings.TopTenServiceUrl)};
    // When one root is missing both take the other, so the pick below still has a host; with
    // neither, or no way to open a link, nothing happens.
    if (roots[0].empty()) roots[0] = roots[1];
    if (roots[1].empty()) roots[1] = roots[0];
    if (roots[0].empty() || !Context.openUrl) return;
    // With no seed source the seed is 0, and the same host is chosen on every click.
    std::mt19937_64 pick(Context.randomSeed ? Context.randomSeed() : 0);
    const std::string& root = roots[pick() % 2];
    Context.openUrl(QUrl(QString::fromStdString(root) + kHelpPath));
}

void TForm1::OpenTournament() {
    // At most one tournament window: a call while one is open returns at once.
    if (!fTour || fTour->window) return;
    TTourGlue& glue = *fTour;
    TTourWindowSide side;
    side.table = [&glue] { return glue.session.table(); };
    side.seat = [&glue] { return glue.session.seat(); };
    // The window's figures are kept in `standing`, and the session learns its seat and game before
    // the socket starts to connect.
    side.connect = [this, &glue](int table, int seat, const QString& address, quint16 port) {
        TNewGame game;
        game.freshPlayer = false;
        if (glue.window) glue.standing = glue.window->Standing;
        game.storedGameNumber = glue.standing.games;
        game.carriedScore = glue.standing.score;
        game.localName = Context.account.User.Nick;
        glue.session.seatTaken(table, seat, game);
        glue.socket.connectToHost(address, port);
    };
    side.leave = [&glue] {
        glue.session.leaveSeat();
        glue.socket.close();
    };
    // Reports the flag once: it is cleared as it is read, so a second call returns false until the
    // session sets it again.
    side.takeNoGame = [&glue] {
        if (!glue.session.noGameFlag()) return false;
        glue.session.clearNoGameFlag();
        return true;
    };
    // A hook, when set, replaces the HTTP request to the address echo page.
    side.ownAddress = [this] {
        if (TourOwnAddress) return TourOwnAddress();
        return QString::fromStdString(online::fetchEchoAddress(
            *Context.http, addressEchoPage(Settings).toString().toStdString()));
    };
    side.playCue = [this](std::string_view cue) { playCue(cue, false); };
    side.openTopTen = [this, &glue] {
        playCue("WOpenFo", false);
        const online::TTourRating standing =
            glue.window ? glue.window->Standing : online::TTourRating{};
        TFormTourTop10 top(Context, Service(), standing, glue.window);
        runModal(top);
    };
    // The window lives in this stack frame; `window` points at it only while runModal runs and is
    // reset afterwards, so callbacks never see a destroyed window.
    TFTour4 form(Context, Service(), side, this);
    glue.window = &form;
    runModal(form);
    glue.window = nullptr;
}

// ---------------------------------------------------------------- the game

void TForm1::tourFirstDeal() {
    TTourGlue& glue = *fTour;
    const int table = glue.session.table();
    // The seats' names, from the tournament window's last list when the service is silent.
    std::array<std::string, 5> names;
    // Each tournament seat takes the service's name when the seat reads non-empty, else the
    // window's last table list, else stays empty; names are converted from cp1251 to UTF-8 and
    // trimmed on the right.
    for (int t = 1; t <= kSeats; ++t) {
        std::string nick;
        if (const auto seat = Service().readSeat(table, t); seat && !seat->empty()) {
            nick = seat->Nick;
        } else if (glue.window && glue.window->TablesRead) {
            nick = glue.window->Tables[static_cast<std::size_t>(table)]
                       .Seat[static_cast<std::size_t>(t)]
                       .Nick;
        }
        names[static_cast<std::size_t>(t)] = std::string(trimRight(cp1251ToUtf8(nick)));
    }
    // The player's own seat always shows the account nick, whatever the service or the list said.
    names[static_cast<std::size_t>(glue.session.seat())] = Context.account.User.Nick;
    // The tournament window closes before the table is cleared for the game.
    if (glue.window) glue.window->done(QDialog::Accepted);
    clearTableFor(TTableMode::Tournament);
    Player.slot = kSlotTournament;
    Player.name = utf8ToCp1251(Context.account.User.Nick);
    // Names are moved from tournament seat numbers to this table's seat numbers through
    // localSeatOf.
    for (int t = 1; t <= kSeats; ++t)
        R.seatName[static_cast<std::size_t>(glue.session.localSeatOf(t))] =
            names[static_cast<std::size_t>(t)];
}

void TForm1::tourTableOpened() {
    layoutLanControls();
    layoutTourControls();
    // The clocks tick only once the table is open.
    Timer->start();
    QuitAction->setEnabled(true);
    GenCountAction->setEnabled(true);
    ChangeNameAction->setEnabled(false);
}

void TForm1::tourChatChanged() {
    DrawMemo();
    const bool open = tableChatOpen();
    Edit1->setEnabled(open);
    BitBtn1->setEnabled(open);
}

// Outside the tournament mode, or with no session, a step is ignored.
void TForm1::tourStepTaken() {
    if (R.mode == TTableMode::Tournament && TourSession()) TourSession()->stepTaken();
}

void TForm1::restartMoveClock(int) {
    // Whose clock runs is the session's one rule: the seat that acts now.
    tourStepTaken();
}

void TForm1::TimerTimer() {
    // No second is counted while a move is under way.
    if (R.mode != TTableMode::Tournament || !TourSession() || inMove()) return;
    TourSession()->secondTick();
}

void TForm1::layoutTourControls() {
    for (int s = 1; s <= kSeats; ++s) {
        // Each clock is a square as tall as the seat's speech bubble, set ScaleK(10) to its right.
        const QRect bubble = ImageSay[s]->geometry();
        const int side = bubble.height();
        ImTimer[s]->setGeometryAndBuffer(
            QRect(bubble.right() + 1 + Scale.ScaleK(10), bubble.top(), side, side));
        ImTimer[s]->show();
        ImTimer[s]->raise();
        // Marked -1 and drawn empty so the next clock change redraws it at the new place.
        fTour->shownClock[s] = -1;
        DrawMoveClock(s, -1);
    }
}

void TForm1::hideTourControls() {
    for (int s = 1; s <= kSeats; ++s)
        if (ImTimer[s]) ImTimer[s]->hide();
}

void TForm1::tourClockChanged(int seat, int seconds) {
    for (int s = 1; s <= kSeats; ++s) {
        // Only the acting seat shows seconds. For example, seat 2 at 15 s: clocks 1 and 3 get -1,
        // clock 2 gets 15, and a clock already showing its value is skipped.
        const int shown = s == seat ? seconds : -1;
        if (fTour->shownClock[s] == shown) continue;
        fTour->shownClock[s] = shown;
        DrawMoveClock(s, shown);
    }
}

void TForm1::DrawMoveClock(int seat, int seconds) {
    // A seat outside 1..3 is drawn on the local seat's clock.
    if (seat < 1 || seat > 3) seat = kLocalSeat;
    TPictureControl* clock = ImTimer[seat];
    // A clock of zero width has not been laid out yet, so nothing is drawn.
    if (!clock || clock->width() <= 0) return;
    // The background is always redrawn first; with -1 that alone clears the clock.
    drawBackgroundUnder(clock->buffer(), clock->geometry());
    if (seconds != -1) {
        // From 7 seconds down the picture changes and the digits turn from red to yellow.
        const bool urgent = seconds < 8;
        QPainter p(&clock->buffer());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(clock->rect(),
                    builtinPicture(urgent ? QStringLiteral("GTimerR") : QStringLiteral("GTimerY")));
        p.setFont(slotFontPx("serif", Scale.ScaleK(18), true));
        p.setPen(urgent ? QColor(255, 255, 0) : QColor(255, 0, 0));
        p.drawText(clock->rect(), Qt::AlignCenter, QString::number(seconds));
    }
    clock->showBuffer(false);
}

void TForm1::tourGameEnded(lan::TTourEnd why, int seat) {
    Timer->stop();
    // A seat that is not valid gives an empty name in the notices.
    const QString name = isSeat(seat) ? qs(R.seatName[static_cast<std::size_t>(seat)]) : QString();
    switch (why) {
    case lan::TTourEnd::Finished:
        // A game played to its end needs no notice.
        return;
    case lan::TTourEnd::OpponentLeft:
        showNotice(qw(words::Player) + " " + name + " " + qw(words::InterruptedTheGame),
                   qw(words::YouWon), this);
        return;
    case lan::TTourEnd::OpponentTimeUp:
        showNotice(qw(words::Player) + " " + name + " " + qw(words::TimeIsUp), qw(words::YouWon),
                   this);
        return;
    case lan::TTourEnd::TimeUp:
        showNotice(qw(words::YourTimeIsUp), qw(words::YouLose), this);
        return;
    case lan::TTourEnd::ConnectionLost:
        showNotice(qw(words::LostConnection), QString(), this);
        return;
    }
}

// The change is the service's current score minus the one kept when the seat was taken, e.g. 120
// then 135 gives +15. If the service gives no figures, the change stays as it was and the rating
// is the one kept.
void TForm1::tourEndOfGame(TEndOfGameInput& input) {
    TTourGlue& glue = *fTour;
    // The server has scored the game: the change of the player's tournament score is its word.
    input.tournamentRating = glue.standing.rating;
    if (const auto now = Service().tourRating(Context.account.User.Nick)) {
        input.tournamentScoreChange = now->score - glue.standing.score;
        input.tournamentRating = now->rating;
    }
}

// The session is told it leaves before the socket closes, then the clocks are hidden.
void TForm1::closeTour() {
    if (!fTour) return;
    Timer->stop();
    fTour->session.leave();
    fTour->socket.close();
    hideTourControls();
}

} // namespace vantor
