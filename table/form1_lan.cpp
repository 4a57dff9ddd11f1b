// The main window at a LAN table: the session and its sockets, the login window's LAN side and
// the waiting window, the chat line and the four-line memo, the secret hand display, the lost
// player, and the club file "Vantor4.net".
#include "assets/builtin_pictures.h"
#include "base/cp1251.h"
#include "base/fields.h"
#include "base/rounding.h"
#include "engine/flow.h"
#include "i18n/words.h"
#include "lan/net/socket_transport.h"
#include "lan/session.h"
#include "lan/tour_session.h"
#include "lan/ui/form_wait.h"
#include "records/player.h"
#include "records/ui/form_password.h"
#include "records/ui/record_words.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "ui/fonts.h"
#include "ui/form_aux.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"
#include "ui/zov_cards_button.h"

#include <QAction>
#include <QDebug>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace vantor {
namespace {
// Copies the four fields straight across. QRect takes width and height here, so the right edge
// comes out as left + width - 1.
QRect qrect(const TRect& r) {
    return {r.left, r.top, r.width, r.height};
}

} // namespace

// The LAN side of the main window: it owns the sockets and the session and hears the session's
// reports.
class TLanGlue : public lan::TLanEvents, public QObject {
public:
    // Holds the two callbacks the login window calls to host or join. It also holds the waiting
    // window's two hooks. The constructor reads f.FormWait, so the waiting window must exist
    // before the glue is built.
    explicit TLanGlue(TForm1& form) : f(form) {
        setup.wait = f.FormWait;
        // Hosting builds a fresh session and makes it host before the socket listens. If listening
        // fails, the session leaves, the transport fills error and false goes back. On success,
        // port is overwritten with the transport's own server port, so the caller sees the port
        // actually in use.
        setup.host = [this](quint16& port, const TCurrentPlayer& player, QString* error) {
            startSession(player);
            session->host();
            if (!transport.listen(port, f.LanListenAddress, error)) {
                session->leave();
                return false;
            }
            port = transport.serverPort();
            return true;
        };
        // Joining runs in a fixed order: set up the game record, build the session, tell it to
        // join, and only then connect. The session is therefore attached to the transport before
        // any report of the connection arrives.
        setup.join = [this](const QString& address, quint16 port, const TCurrentPlayer& player) {
            // The record this copy will play with, as its club line stands now.
            TCurrentPlayer chosen = player;
            TNewGame game;
            // If the club line fails to load, the game stays default-built. Only the local name
            // below is filled in either way.
            if (loadGameStart(f.LanClub, chosen) == ClubStatus::Ok) game = newGameOf(chosen);
            game.localName = std::string(trimRight(cp1251ToUtf8(player.name)));
            // The game record is reset to an empty LAN record before the session is built, because
            // the session is constructed with f.R.
            f.R = TGameRecord();
            f.R.mode = TTableMode::Lan;
            startSession(player);
            session->join(game);
            transport.connectToHost(address, port);
        };
        // The waiting window asks the glue whether the session reports no game. Cancelling there
        // closes the whole LAN side.
        f.FormWait->side.noGame = [this] { return session && session->noGameFlag(); };
        f.FormWait->side.cancel = [this] { close(); };
    }

    // The transport holds a raw pointer to the current session. It is detached before shutdown and
    // before the old session is replaced and destroyed, so no report reaches a deleted session.
    void startSession(const TCurrentPlayer& player) {
        transport.attach(nullptr);
        transport.shutdown();
        lan::TLanConfig config;
        config.localName = std::string(trimRight(cp1251ToUtf8(player.name)));
        session = std::make_unique<lan::TLanSession>(f.R, f, transport, *this, config);
        // The session measures chat text with the memo's font, in unscaled units, so it can fit
        // lines to the memo.
        session->setTextWidth([this](std::string_view utf8) { return memoWidth(utf8); });
        transport.attach(session.get());
        waitingTable = false;
    }

    // Closing leaves the session and shuts the sockets but keeps the session object, so
    // LanSession() still returns it afterwards.
    void close() {
        if (session) session->leave();
        transport.shutdown();
        waitingTable = false;
    }

    // Pixel width is divided by the window scale, with a zero or negative scale treated as 1. For
    // example, 140 px at k = 1.4 gives 100.
    double memoWidth(std::string_view utf8) const {
        const QFontMetrics fm(memoFont());
        const double k = f.Scale.k > 0 ? f.Scale.k : 1.0;
        return fm.horizontalAdvance(qs(utf8)) / k;
    }
    QFont memoFont() const { return f.slotFontPx("serif", f.Scale.ScaleK(14)); }

    // ---- the session's reports ----
    void joinerSeated(int joiners) override { f.FormWait->JoinerSeated(joiners); }
    // The waiting table is laid out first, then the waiting window hears that this copy has its
    // seat.
    void seated(int) override {
        f.openWaitingTable();
        f.FormWait->Seated();
    }
    // The first deal has arrived, so the waiting form of the table ends.
    void tableOpened() override {
        waitingTable = false;
        f.lanTableOpened();
    }
    void chatChanged() override { f.DrawMemo(); }
    void tableLost(lan::TLanLoss) override { f.lanTableLost(); }
    // Lines go to the form's LAN log when one is set, otherwise to the Qt debug output.
    void log(std::string_view line) override {
        if (f.LanLog) {
            f.LanLog(line);
        } else {
            qDebug().noquote() << "LAN:" << qs(line);
        }
    }

    // The chat send button: the characters typed while it has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the send button's events are looked at, and only while a session exists. Focus
        // changes and printable key text go to the session's secret-hand handling. Returning false
        // lets the button still receive every event.
        if (watched == f.BitBtn1 && session) {
            if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
                session->secretFocusChanged();
            } else if (event->type() == QEvent::KeyPress) {
                const QString text = static_cast<QKeyEvent*>(event)->text();
                // Only the first character is checked for being printable; the whole text is then
                // passed on.
                if (!text.isEmpty() && text.at(0).isPrint())
                    session->secretTyped(text.toStdString());
            }
        }
        return false;
    }

    TForm1& f;
    lan::TLanSocketTransport transport;
    std::unique_ptr<lan::TLanSession> session;
    TLanSetup setup;
    bool waitingTable = false; // a joiner's table waits for the first deal
};

// Members are destroyed in reverse order, so the session dies before the transport. Detaching
// first keeps the transport from calling the destroyed session during its own teardown.
void TForm1::TLanGlueDeleter::operator()(TLanGlue* glue) const {
    glue->transport.attach(nullptr);
    delete glue;
}

// Holds whichever of the two sessions exist for the holder's lifetime. The destructor releases
// them in the reverse order of holding.
TForm1::THoldSessions::THoldSessions(TForm1& form)
    : fLan(form.LanSession()), fTour(form.TourSession()) {
    if (fLan) fLan->hold();
    if (fTour) fTour->hold();
}
TForm1::THoldSessions::~THoldSessions() {
    if (fTour) fTour->release();
    if (fLan) fLan->release();
}

// ---------------------------------------------------------------- controls

void TForm1::createLanControls() {
    FormWait = new TFormWait(Context, this);
    ImageMemo = new TPictureControl(this);
    Edit1 = new QLineEdit(this);
    // The chat line accepts at most 40 characters.
    Edit1->setMaxLength(40);
    BitBtn1 = new TZovCardsButton(QStringLiteral(">"), this);
    // Strong focus lets the button take the keyboard focus, which the glue's event filter reports
    // to the session.
    BitBtn1->setFocusPolicy(Qt::StrongFocus);
    BitBtn1->setColorSB(DRed);
    BitBtn1->setFontColor(QColor(Qt::white));
    BitBtn1->setGrayDis(true);
    // Return in the chat line and a click on the button both send the same way.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { BitBtn1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The glue is built after FormWait, which its constructor reads. The event filter below needs
    // the glue to exist.
    fLan.reset(new TLanGlue(*this));
    BitBtn1->installEventFilter(fLan.get());
    hideLanControls();
}

void TForm1::hideLanControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{ImageMemo, Edit1, BitBtn1})
        if (w) w->hide();
}

// The memo rectangle comes from the scale. The chat line is centred against the taller button: at
// scale 1, (35 - 20) / 2 = 7.5 rounds half-even to 8. The line is at least k20 high, or the font
// height plus 6 if that is larger. The line's width leaves ScaleK(36) for the 35-wide button at
// the memo's right edge. Chat is enabled only when the current table's chat is open.
void TForm1::layoutLanControls() {
    const QRect memo = qrect(memoRect(Scale));
    ImageMemo->setGeometryAndBuffer(memo);
    const int k35 = Scale.ScaleK(35), k20 = Scale.ScaleK(20);
    const int below = memo.top() + memo.height() + Scale.ScaleK(1);
    const int editHeight =
        std::max(k20, QFontMetrics(slotFontPx("conew", Scale.ScaleK(14))).height() + 6);
    Edit1->setFont(slotFontPx("conew", Scale.ScaleK(14)));
    Edit1->setGeometry(memo.left(), below + static_cast<int>(roundHalfEven((k35 - k20) / 2.0)),
                       memo.width() - Scale.ScaleK(36), editHeight);
    BitBtn1->setGeometry(memo.left() + memo.width() - k35, below, k35, k35);
    BitBtn1->setFont(slotFontPx("decor", Scale.ScaleK(18), true));
    Edit1->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{ImageMemo, Edit1, BitBtn1}) {
        w->show();
        w->raise();
    }
    const bool open = tableChatOpen();
    Edit1->setEnabled(open);
    BitBtn1->setEnabled(open);
    DrawMemo();
}

// Nothing is drawn until the memo has a size. The tournament memo is used in tournament mode when
// that session exists, otherwise the LAN memo. With neither, only the frame is drawn.
void TForm1::DrawMemo() {
    if (!ImageMemo || ImageMemo->width() <= 0) return;
    drawBackgroundUnder(ImageMemo->buffer(), ImageMemo->geometry());
    QPainter p(&ImageMemo->buffer());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // At window size 1 the frame picture is drawn at its own size; otherwise it is stretched to
    // the memo.
    if (Settings.WindowSize == 1) {
        p.drawImage(0, 0, builtinPicture("RamkaERSm"));
    } else {
        p.drawImage(ImageMemo->rect(), builtinPicture("RamkaERBg"));
    }
    const lan::TChatMemo* memo = nullptr;
    if (R.mode == TTableMode::Tournament && TourSession()) {
        memo = &TourSession()->memo();
    } else if (LanSession()) {
        memo = &LanSession()->memo();
    }
    if (memo) {
        p.setFont(fLan->memoFont());
        const auto& lines = memo->lines();
        // Four slots are read, so lines() must hold at least four entries. Slot n is drawn at y =
        // ScaleK(14n + 3): 17 for slot 1 and 59 for slot 4 at scale 1. Unused slots leave a gap.
        for (int slot = 1; slot <= 4; ++slot) {
            const lan::TMemoLine& line = lines[static_cast<std::size_t>(slot - 1)];
            if (!line.used) continue;
            p.setPen(colourBGR(line.colour));
            const QRect r(Scale.ScaleK(20), Scale.ScaleK(14 * slot + 3),
                          ImageMemo->width() - Scale.ScaleK(20), Scale.ScaleK(16));
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, qs(line.text));
        }
    }
    p.end();
    ImageMemo->showBuffer(false);
}

// The chat line is cleared only when the session accepts the text, so refused text stays for
// another try. Empty text is never sent.
void TForm1::BitBtn1Click() {
    if (R.mode == TTableMode::Tournament) {
        lan::TTourSession* t = TourSession();
        if (t && !Edit1->text().isEmpty() && t->sendChat(Edit1->text().toStdString()))
            Edit1->clear();
        return;
    }
    lan::TLanSession* s = LanSession();
    if (!s || Edit1->text().isEmpty()) return;
    if (s->sendChat(Edit1->text().toStdString())) Edit1->clear();
}

// ---------------------------------------------------------------- the session

lan::TLanSession* TForm1::LanSession() const {
    // These report no session, not listening, and port 0 before createLanControls has built the
    // glue.
    return fLan ? fLan->session.get() : nullptr;
}
bool TForm1::LanListening() const {
    return fLan && fLan->transport.listening();
}
quint16 TForm1::LanServerPort() const {
    return fLan ? fLan->transport.serverPort() : 0;
}
// Unlike its neighbours this does not check fLan, so it needs createLanControls to have run.
TLanSetup* TForm1::lanSetup() {
    return &fLan->setup;
}

// Picks the club by the LAN setting. clubOfGame below picks it by the mode of the game being
// played.
TClubFile& TForm1::ClubOfMode() {
    return Settings.LanGame ? LanClub : Club;
}
TClubFile& TForm1::clubOfGame() {
    return R.mode == TTableMode::Lan ? LanClub : Club;
}

bool TForm1::lanHandsRevealed() const {
    return R.mode == TTableMode::Lan && LanSession() && LanSession()->handsRevealed();
}
bool TForm1::lanWaitingTable() const {
    return fLan && fLan->waitingTable;
}

// Tournament moves go to the tournament session, LAN moves to the LAN session. A game against the
// computer sends nothing.
void TForm1::send(TOutgoing what, const TCardCode* cards, int count) {
    if (R.mode == TTableMode::Tournament) {
        if (lan::TTourSession* t = TourSession()) t->outgoing(what, cards, count);
        return;
    }
    if (R.mode != TTableMode::Lan) return;
    if (lan::TLanSession* s = LanSession()) s->outgoing(what, cards, count);
}

bool TForm1::tableChatOpen() const {
    if (R.mode == TTableMode::Tournament) return TourSession() && TourSession()->chatOpen();
    return LanSession() && LanSession()->chatOpen();
}

void TForm1::drawFrames() {
    // A joiner's rounds, and the tournament's, begin with a deal from elsewhere: the round panel
    // follows each one.
    if (R.mode == TTableMode::Computer) return;
    roundBegins();
    DrawRoundPanel();
}

void TForm1::closeLan() {
    if (fLan) fLan->close();
}

// Listening stops unless a session exists that reports connection state 1 and role 1.
void TForm1::lanMenuTick() {
    // Back in the menu, a server that no set-up waits on stops listening.
    if (!LanListening()) return;
    const lan::TLanSession* s = LanSession();
    if (!s || s->connectionState() != 1 || s->role() != 1) fLan->transport.stopListening();
}

// ---------------------------------------------------------------- the table

void TForm1::openWaitingTable() {
    // A joiner was seated: its table opens in waiting form until the host deals.
    fLan->waitingTable = true;
    // The menu is dropped and the table is laid out as for play. The deal buttons are hidden, and
    // every seat's cards, bid and hand pictures are painted with plain background.
    MenuShown = false;
    Timer1->stop();
    hideMenu();
    fResultShown = false;
    LayoutTable();
    layoutLanControls();
    Button7->hide();
    Button8->hide();
    for (int s = 1; s <= kSeats; ++s) {
        for (TPictureControl* c : {ImageCards[s], ImageSay[s], ImageHand[s]}) {
            drawBackgroundUnder(c->buffer(), c->geometry());
            c->showBuffer(false);
        }
    }
    drawBackgroundUnder(ImageKon->buffer(), ImageKon->geometry());
    ImageKon->showBuffer(false);
    drawBackgroundUnder(ImageStol->buffer(), ImageStol->geometry());
    ImageStol->showBuffer(false);
    // The message goes in the card area of the seat where this copy sees the host.
    const int hostSeat = localSeatOfHostSeat(R.localRole, kLocalSeat);
    TPictureControl* hand = ImageCards[hostSeat];
    {
        // The text is drawn twice, dark first and then light one pixel up and to the left, giving
        // it a shadow.
        QPainter p(&hand->buffer());
        p.setFont(slotFontPx("decor", Scale.ScaleK(18), true));
        p.setPen(QColor(128, 64, 0));
        p.drawText(QRect(0, 0, hand->width(), Card.height), Qt::AlignCenter | Qt::TextWordWrap,
                   qw(words::WaitingForServer));
        p.setPen(QColor(255, 255, 160));
        p.drawText(QRect(-1, -1, hand->width(), Card.height), Qt::AlignCenter | Qt::TextWordWrap,
                   qw(words::WaitingForServer));
    }
    hand->showBuffer(false);
    QuitAction->setEnabled(true);
    GenCountAction->setEnabled(false);
    ChangeNameAction->setEnabled(false);
}

// Unlike the waiting form, the open table enables GenCountAction.
void TForm1::lanTableOpened() {
    DrawRoundPanel();
    layoutLanControls();
    QuitAction->setEnabled(true);
    GenCountAction->setEnabled(true);
    ChangeNameAction->setEnabled(false);
}

// A club file that will not load closes the LAN side, returns to the menu if it is not already
// shown, and reports the problem. Only the role whose table duties include shuffling goes on to
// clear the table and deal. If the session cannot open the table, the LAN side closes and the menu
// returns.
void TForm1::NewLanGame() {
    lan::TLanSession* s = LanSession();
    if (!s) return;
    const ClubStatus start = loadGameStart(LanClub, Player);
    if (start != ClubStatus::Ok) {
        closeLan();
        if (!MenuShown) backToMenu();
        reportClubProblem(start, LanClub);
        return;
    }
    // A joiner's table opened when its seat came; the host's deal starts its game.
    if (!tableDuties(TTableMode::Lan, s->role()).shuffles) return;
    clearTableFor(TTableMode::Lan);
    if (!s->openTable(fSource, newGameOf(Player))) {
        closeLan();
        backToMenu();
        return;
    }
    lanTableOpened();
}

// Chat is disabled at once. If the waiting window is up, it is abandoned after the message. When
// neither a waiting table nor a running game existed, the login window is left as it is. Otherwise
// the game is stopped, the hands are hidden and the menu comes back.
void TForm1::lanTableLost() {
    const QString text = qw(words::OneOfPlayer) + " " + qw(words::HasInterruptedGame) + "\n\r" +
                         qw(words::PressOkForMenu);
    Edit1->setEnabled(false);
    BitBtn1->setEnabled(false);
    if (FormWait->isVisible()) {
        // Lost before the game began: the waiting window closes, the login window stays.
        ShowMessage(text, TMessageIcon::Warning);
        FormWait->Abandon();
        if (!lanWaitingTable() && !R.gameRunning) return;
    } else {
        ShowMessage(text, TMessageIcon::Warning);
    }
    fLan->waitingTable = false;
    R.gameRunning = false;
    for (int s = 1; s <= kSeats; ++s) ImageHand[s]->hide();
    backToMenu();
}

} // namespace vantor
