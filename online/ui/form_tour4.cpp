/*
 * Shows the ten four-seat tables of an online tournament and lets the player take or leave a seat.
 * The callbacks in fSide supply the player's current table, seat, own address and sound cues, and
 * carry out connecting, leaving and opening the top ten. The service client provides the table
 * list, server state, standing and seat writes. On first show Open reads the standing and place
 * and then calls Refresh, which reloads the tables and server state; Timer1 repeats that every ten
 * seconds while the window is shown. Timer2 asks the game side each second whether its connection
 * failed and, if so, clears the player's seats and leaves.
 */
#include "online/ui/form_tour4.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "ui/fonts.h"
#include "ui/form_aux.h"
#include "ui/zov_cards_button.h"

#include <QLabel>
#include <QTimer>

namespace vantor {
namespace {

// Table list refresh period and connection error check period, in milliseconds.
constexpr int kRefreshMs = 10000;
constexpr int kErrorCheckMs = 1000;
constexpr int kTables = 10;
constexpr int kSeatsPerTable = 4;
// The one address at which several players of one machine may sit at one table: a service and
// its players on the same computer.
const QString kLoopback = QStringLiteral("127.0.0.1");

// An empty seat shows "Free"; an occupied one shows its nick converted from Cp1251.
QString seatText(const online::TZovClient& c) {
    return c.empty() ? wordText(words::Free) : fromCp1251(c.Nick);
}

} // namespace

TFTour4::TFTour4(TAppContext& context, online::TServiceClient& service, TTourWindowSide side,
                 QWidget* parent)
    : QDialog(parent), TContextUser(context), fService(service), fSide(std::move(side)) {
    setModal(true);
    setFixedSize(640, 540);
    setWindowTitle(wordText(words::WorldOnlineTournament));
    setStyleSheet(QStringLiteral("TFTour4 { background: #F0E8D8; }"));

    // Each label gets the given pixel size, weight and colour; positions are fixed because the
    // dialog is a fixed 640x540.
    auto label = [this](int x, int y, int w, int h, int size, bool bold, const char* colour) {
        auto* l = new QLabel(this);
        l->setFont(slotFontPx("decor", size, bold));
        l->setGeometry(x, y, w, h);
        l->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
        return l;
    };
    auto* title = label(16, 8, 608, 34, 24, true, "#800000");
    title->setAlignment(Qt::AlignCenter);
    title->setText(wordText(words::WorldOnlineTournament));
    ImServer = new QLabel(this);
    ImServer->setGeometry(16, 58, 48, 24);
    ImServer->setScaledContents(true);
    LabelServer = label(72, 48, 250, 24, 18, true, "#000080");
    LabelMessage = label(72, 72, 250, 22, 14, false, "#404040");
    LabelScore = label(340, 48, 284, 24, 18, true, "#006000");
    LabelPlace = label(340, 72, 284, 24, 18, true, "#006000");

    for (int t = 1; t <= kTables; ++t) {
        // Rows are 36 apart from y 106, so table 10 sits at y 430, above the bottom buttons at
        // 480.
        const int y = 106 + (t - 1) * 36;
        QLabel* l = label(16, y, 110, 30, 16, true, "#800000");
        l->setText(wordText(words::Table) + QLatin1Char(' ') + QString::number(t));
        // LabelTable and fSeats are indexed from 1, matching the table and seat numbers used with
        // the service.
        LabelTable[static_cast<std::size_t>(t)] = l;
        for (int s = 1; s <= kSeatsPerTable; ++s) {
            auto* b = new TZovCardsButton(QString(), this);
            // Names run from ButtonT01a to ButtonT10d: a two-digit table, then a letter for seats
            // 1..4.
            b->setObjectName(QStringLiteral("ButtonT%1%2")
                                 .arg(t, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1Char(static_cast<char>('a' + s - 1))));
            b->setFont(slotFontPx("decor", 15));
            b->setHeightSB(D30);
            b->setColorSB(DBlue);
            b->setFontColor(QColor(Qt::white));
            b->setColorMouse(QColor(255, 255, 0));
            // Seat 1 is at x 130 and each next seat is 124 to the right, so seat 4 ends at x 610.
            b->setGeometry(130 + (s - 1) * 124, y, 118, 30);
            connect(b, &QPushButton::clicked, this, [this, t, s] { ButtonTClick(t, s); });
            fSeats[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)] = b;
        }
    }

    auto button = [this](int x, const WordEntry& word) {
        auto* b = new TZovCardsButton(wordText(word), this);
        b->setFont(slotFontPx("decor", 18));
        b->setHeightSB(D30);
        b->setColorSB(DRed);
        b->setFontColor(QColor(Qt::white));
        b->setLightFont(true);
        b->setColorMouse(QColor(255, 255, 0));
        b->setGeometry(x, 480, 180, 36);
        return b;
    };
    ButtonUp = button(24, words::Refresh);
    ButtonTop = button(230, words::Top10);
    ButtonClose = button(436, words::Close);
    connect(ButtonUp, &QPushButton::clicked, this, [this] { Refresh(); });
    // Top 10 does nothing when no opener was given.
    connect(ButtonTop, &QPushButton::clicked, this, [this] {
        if (fSide.openTopTen) fSide.openTopTen();
    });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { reject(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(kRefreshMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Refresh(); });
    Timer2 = new QTimer(this);
    Timer2->setInterval(kErrorCheckMs);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });

    LabelScore->setText(wordText(words::YourScore) + QStringLiteral(": -"));
    LabelPlace->setText(wordText(words::YourPlace) + QStringLiteral(": -"));
    // Before any read the server shows no connection and every seat shows "Free".
    showServer(false, false);
    showTables();
}

void TFTour4::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Open runs only on the first show; later shows just restart the timers.
    if (!fOpened) {
        fOpened = true;
        Open();
    }
    Timer1->start();
    Timer2->start();
}

void TFTour4::hideEvent(QHideEvent* event) {
    // While the dialog is hidden, neither the refresh nor the error check runs.
    Timer1->stop();
    Timer2->stop();
    QDialog::hideEvent(event);
}

void TFTour4::Open() {
    const std::string& nick = Context.account.User.Nick;
    // Without a standing, the score and place keep their "-" text, and Standing stays as it was
    // for playerRecord.
    if (const auto standing = fService.tourRating(nick)) {
        Standing = *standing;
        LabelScore->setText(wordText(words::YourScore) + QStringLiteral(": ") +
                            QString::number(Standing.score));
        // A place of zero or less is shown as no connection.
        const std::int32_t place = fService.tourPlace(online::TTourOrder::Score, Standing.score);
        LabelPlace->setText(wordText(words::YourPlace) + QStringLiteral(": ") +
                            (place > 0 ? QString::number(place) : wordText(words::NoConnect)));
    }
    Refresh();
}

void TFTour4::Refresh() {
    online::TTableList list{};
    // The list is read into a local first, so a failed read leaves Tables and TablesRead
    // untouched.
    if (!fService.tableList(list)) {
        // The previous tables stay as they were shown.
        showServer(false, false);
        return;
    }
    Tables = list;
    TablesRead = true;
    // The address and port come from table 1's entry, and each table's port is BasePort + table.
    // Example: port 5001 for table 1 gives BasePort 5000, so table 3 connects at 5003.
    ServerAddress = QString::fromStdString(Tables[1].IP);
    BasePort = Tables[1].Port - 1;
    const auto info = fService.serverInfo();
    // Missing info counts as not running, and the message label keeps its old text.
    ServerRunning = info && info->running;
    if (info) LabelMessage->setText(fromCp1251(info->message));
    showServer(ServerRunning, true);
    showTables();
}

void TFTour4::showServer(bool running, bool answered) {
    if (!answered) {
        LabelServer->setText(wordText(words::NoConnect));
        ImServer->setPixmap(QPixmap::fromImage(builtinPicture(QStringLiteral("GTourOff"))));
        return;
    }
    LabelServer->setText(wordText(running ? words::ServerOn : words::ServerOff));
    ImServer->setPixmap(QPixmap::fromImage(
        builtinPicture(running ? QStringLiteral("GTourOn") : QStringLiteral("GTourOff"))));
}

void TFTour4::showTables() {
    // Without the callbacks the player counts as seated nowhere, at table and seat 0.
    const int myTable = fSide.table ? fSide.table() : 0;
    const int mySeat = fSide.seat ? fSide.seat() : 0;
    for (int t = 1; t <= kTables; ++t) {
        for (int s = 1; s <= kSeatsPerTable; ++s) {
            TZovCardsButton* b = ButtonT(t, s);
            const online::TZovClient& c =
                Tables[static_cast<std::size_t>(t)].Seat[static_cast<std::size_t>(s)];
            // Until a list has been read, every seat shows Free whatever Tables holds.
            b->setText(TablesRead ? seatText(c) : wordText(words::Free));
            b->setToolTip(wordText(words::TakeThePlaceOf));
            // The player's own seat is green, an empty seat blue and a taken seat navy.
            b->setColorSB(t == myTable && s == mySeat ? DGreen : c.empty() ? DBlue : DNavy);
        }
    }
}

online::TZovClient TFTour4::playerRecord() const {
    const online::TZovUser& u = Context.account.User;
    online::TZovClient me;
    me.Nick = u.Nick;
    me.Score = Standing.score;
    me.Kon = Standing.games;
    me.Rating = Standing.rating;
    // A missing country or city is sent as "X" and a missing sex as "M"; only the first character
    // of the sex is kept.
    me.Country = u.Country2.empty() ? "X" : u.Country2;
    me.City = u.City.empty() ? "X" : u.City;
    me.Sex = u.Sex.empty() ? "M" : u.Sex.substr(0, 1);
    const QString own = fSide.ownAddress ? fSide.ownAddress() : QString();
    me.IP = own.isEmpty() ? "X" : own.toStdString();
    return me;
}

// Several players from one address at one table would be one person playing several seats.
bool TFTour4::sameAddressBelow(int table, int seat) const {
    // On the loopback address every player shares one address, so the check is skipped; with no
    // own address there is nothing to compare.
    if (ServerAddress == kLoopback) return false;
    const QString own = fSide.ownAddress ? fSide.ownAddress() : QString();
    if (own.isEmpty()) return false;
    // Only the seats below the chosen one are read, each with its own service call.
    for (int s = 1; s < seat; ++s) {
        const auto occupant = fService.readSeat(table, s);
        if (occupant && !occupant->empty() && QString::fromStdString(occupant->IP) == own)
            return true;
    }
    return false;
}

void TFTour4::ButtonTClick(int table, int seat) {
    // Out-of-range table or seat numbers are ignored.
    if (table < 1 || table > kTables || seat < 1 || seat > kSeatsPerTable) return;
    auto cue = [this](std::string_view name) {
        if (fSide.playCue) fSide.playCue(name);
    };
    const int myTable = fSide.table ? fSide.table() : 0;
    const int mySeat = fSide.seat ? fSide.seat() : 0;
    if (myTable != 0) {
        // One seat at a time; the fourth seat starts the game and cannot be left.
        if (table == myTable && seat == mySeat && seat <= 3) {
            leaveSeat();
        } else {
            cue("WWrongs");
        }
        return;
    }
    // Without a read list, an address and a positive base port there is nothing to connect to.
    if (!TablesRead || ServerAddress.isEmpty() || BasePort <= 0) {
        cue("WWrongs");
        return;
    }
    // Seat 1 has nobody below it to compare with.
    if (seat >= 2 && sameAddressBelow(table, seat)) {
        showNotice(wordText(words::TableTakenBySameIp), QString(), this);
        return;
    }
    const online::TSeatWrite written = fService.writeSeat(table, seat, online::TSeatAction::Take,
                                                          playerRecord(), Context.account.User.Pw);
    // A refused write plays the wrong cue and refreshes, so the player sees the seat's current
    // state.
    if (written != online::TSeatWrite::Done) {
        cue("WWrongs");
        Refresh();
        return;
    }
    // The game connection is made only after the seat has been written on the service.
    if (fSide.connect)
        fSide.connect(table, seat, ServerAddress, static_cast<quint16>(BasePort + table));
    Refresh();
}

void TFTour4::clearSeats(int table, int from, int to) const {
    // Clears every seat from..to inclusive and ignores each write's result; an empty range does
    // nothing.
    for (int s = from; s <= to; ++s)
        fService.writeSeat(table, s, online::TSeatAction::Clear, playerRecord(),
                           Context.account.User.Pw);
}

void TFTour4::leaveSeat() {
    const int table = fSide.table ? fSide.table() : 0;
    const int seat = fSide.seat ? fSide.seat() : 0;
    // Not seated, so there is nothing to leave.
    if (table == 0 || seat == 0) return;
    if (fService.writeSeat(table, seat, online::TSeatAction::Leave, playerRecord(),
                           Context.account.User.Pw) != online::TSeatWrite::Done) {
        if (fSide.playCue) fSide.playCue("WWrongs");
        return;
    }
    // The seats above a player who leaves are cleared: a table fills from its first seat.
    clearSeats(table, seat + 1, 3);
    if (fSide.leave) fSide.leave();
    Refresh();
}

void TFTour4::Timer2Timer() {
    // Nothing happens unless the game side supplies the check and it reports the failure.
    if (!fSide.takeNoGame || !fSide.takeNoGame()) return;
    const int table = fSide.table ? fSide.table() : 0;
    const int seat = fSide.seat ? fSide.seat() : 0;
    // Stopped before the modal notice, so the check does not fire again while the notice is open.
    Timer2->stop();
    showNotice(wordText(words::ServerConnectionError), QString(), this);
    // Clears from the player's own seat through seat 4.
    if (table != 0 && seat != 0) clearSeats(table, seat, kSeatsPerTable);
    if (fSide.leave) fSide.leave();
    Refresh();
    // Restarted only while the dialog is still shown.
    if (isVisible()) Timer2->start();
}

void TFTour4::reject() {
    const int seat = fSide.seat ? fSide.seat() : 0;
    // Seats 1..3 are left before closing; seat 4 is kept, since it cannot be left.
    if (seat >= 1 && seat <= 3) leaveSeat();
    QDialog::reject();
}

} // namespace vantor
