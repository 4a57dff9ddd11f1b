// The main window's side of an account on the game service: the account's row in the club list,
// the account game from its pre-charge to its settlement, the account's cycle result with its
// reward, and the menu's status panel with the service's figures.
#include "assets/builtin_pictures.h"
#include "base/cp1251.h"
#include "base/fields.h"
#include "engine/flow.h"
#include "i18n/words.h"
#include "online/service_client.h"
#include "records/end_of_game.h"
#include "records/ui/form_end_game.h"
#include "table/form1.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"

#include <QPainter>
#include <algorithm>
#include <climits>

namespace vantor {
namespace {

// The account's games and its cycle result go to the service under its nick and password.
TAccountTransport accountTransport(online::TServiceClient& service, const online::TZovUser& user) {
    const std::string nick = user.Nick, password = user.Pw;
    TAccountTransport transport;
    transport.fetch = [&service, nick, password](TZovGame& record) {
        const std::optional<TZovGame> stored = service.gameStatsRecord(nick, password);
        if (!stored) return false;
        record = *stored;
        return true;
    };
    transport.store = [&service, nick, password](const TZovGame& record) {
        return service.saveGameStats(nick, password, record);
    };
    return transport;
}

// The record kept in the run takes the service's figures; the world place is the account
// window's.
void keepAccountRecord(online::TAccount& account, const TZovGame& record) {
    const std::int32_t place = account.Game.Place;
    account.Game = record;
    account.Game.Place = place;
}

// The status panel's digit pictures and small picture of each page.
constexpr const char* kDigitSets[online::kStatusPages + 1] = {
    "", "GRClock", "GAClock", "GGClock", "GYClock", "GVClock", "GLClock", "GNClock"};
constexpr const char* kPagePictures[online::kStatusPages + 1] = {
    "", "Windows", "Windows", "Windows", "Android", "Account48", "GZovs128", "Account48"};

// Inside the panel's dark face: the small picture on the left, the figure right-aligned after it.
constexpr QRect kPagePicture(12, 20, 24, 24);
constexpr int kFigureLeft = 38, kFigureRight = 105, kFigureMiddle = 32;
constexpr int kDigitWidth = 18, kDigitHeight = 34;

QString statusHint(const online::TStatusFigure& figure) {
    using online::TStatusPage;
    const QString player = qs(cp1251ToUtf8(figure.player));
    const QString suffix = figure.connected ? QString() : qw(words::NoConnectSuffix);
    const QString orNoConnect = figure.connected ? player : qw(words::NoConnectCaps);
    switch (figure.page) {
    case TStatusPage::DynamicIq:
        return qw(words::DynamicIq) + suffix;
    case TStatusPage::GamesWithPc:
        return qw(words::GamesPlayedWithPc) + suffix;
    case TStatusPage::BestWindows:
        return qw(words::BestWindowsPlayer) + orNoConnect;
    case TStatusPage::BestAndroid:
        return qw(words::BestAndroidPlayer) + orNoConnect;
    case TStatusPage::BestAccount:
        return qw(words::BestAccountPlayer) + orNoConnect;
    case TStatusPage::Zovs:
        return qw(words::Zovs) + suffix;
    case TStatusPage::ClubMembers:
        return qw(words::ClubMembers) + (figure.connected ? QString() : qw(words::NoConnectCaps));
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------- the account's row

std::optional<TAccountMenuRow> TForm1::accountMenuRow() {
    const online::TAccount& account = Context.account;
    if (!account.loggedIn() || Settings.LanGame || !serviceFree()) return std::nullopt;
    const bool wasBusy = fBusy;
    fBusy = true;
    const std::optional<TZovGame> record =
        Service().gameStatsRecord(account.User.Nick, account.User.Pw);
    fBusy = wasBusy;
    if (!record) return std::nullopt;
    keepAccountRecord(Context.account, *record);
    return TAccountMenuRow{account.User.Nick, record->KonL, record->Score, record->Kon,
                           record->Rating};
}

// ---------------------------------------------------------------- the account game

void TForm1::StartAccountGame() {
    if (fBusy || R.gameRunning) return;
    online::TAccount& account = Context.account;
    fBusy = true;
    const std::optional<TZovGame> fetched = startAccountGame(
        accountTransport(Service(), account.User),
        [this](std::string_view cue) { playCue(cue, false); },
        [this](int seconds) { pause(seconds * 1000); });
    fBusy = false;
    if (!fetched) {
        ShowMessage(qw(words::CouldNotConnect), TMessageIcon::Error);
        account.State = online::TAccountState::None;
        ShowMainMenu();
        closeWhenMoveEnds();
        return;
    }
    // The game goes on from the record as it was before the pre-charge.
    keepAccountRecord(account, *fetched);
    Player = TCurrentPlayer{};
    Player.slot = kSlotAccount;
    Player.name = padRight(account.User.Nick, 20);
    Player.rating = fetched->Rating;
    Player.accepted = true;
    fAccountKonL = std::clamp<std::int64_t>(fetched->KonL, 0, kGamesPerCycle - 1);
    fStateBeforeAccountGame = account.State;
    account.State = online::TAccountState::Rating;

    clearTableFor(TTableMode::Computer);
    configureSeats(R);
    TNewGame game;
    game.freshPlayer = false;
    game.storedGameNumber = std::max(0, fetched->Kon);
    game.carriedScore = fetched->Score;
    game.localName = std::string(trimRight(cp1251ToUtf8(account.User.Nick)));
    startGame(R, *this, fSource, game);
    roundBegins();
    QuitAction->setEnabled(true);
    GenCountAction->setEnabled(true);
    closeWhenMoveEnds();
}

void TForm1::addAccountSteps(TExitToMenuSide& side) {
    const online::TZovUser user = Context.account.User;
    side.settleAccount = [this, user]() -> std::optional<TAccountSettlement> {
        const bool wasBusy = fBusy;
        fBusy = true;
        const std::optional<TAccountSettlement> settled = settleAccountGame(
            accountTransport(Service(), user), fAccountKonL, R.GameResult,
            std::int64_t{R.CarriedScore} + R.GameResult,
            [this] { return AskYesNo(qw(words::CouldNotConnect) + "\n\r" + qw(words::Repeat)); });
        fBusy = wasBusy;
        if (settled) keepAccountRecord(Context.account, settled->record);
        return settled;
    };
    side.submitAccountCycle = [this, user](std::int64_t cycleScore) -> std::optional<int> {
        online::TZovRecord record;
        record.GID = online::kAccountRecordTable;
        record.Nick = user.Nick;
        record.City = user.City;
        record.Country = user.Country1;
        record.Score =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(cycleScore, INT32_MIN, INT32_MAX));
        record.R07 = user.Sex;
        record.R09 = "#";
        record.R10 = "#";
        for (;;) {
            const bool wasBusy = fBusy;
            fBusy = true;
            const std::optional<std::int32_t> place = Service().saveRecord(record, user.Pw);
            fBusy = wasBusy;
            if (place) return *place;
            if (!AskYesNo(qw(words::CantWriteResult) + " " + qw(words::Repeat)))
                return std::nullopt;
        }
    };
    // The service granted the reward with the stored result; the program collects it into the
    // balance and reads the balance back.
    side.recordReward = [this, user](int reward) {
        const bool wasBusy = fBusy;
        fBusy = true;
        const bool collected = Service().saveZovs(user.Nick, user.Pw, reward);
        if (const std::optional<std::int32_t> balance = Service().readZovs(user.Nick))
            Context.account.User.R04 = *balance;
        fBusy = wasBusy;
        return collected;
    };
    side.showMenu = [this] { backToMenu(); };
}

void TForm1::leaveAccountGame() {
    if (!fStateBeforeAccountGame) return;
    // A failed start has logged the account out meanwhile; otherwise it is as before its game.
    if (Context.account.loggedIn()) Context.account.State = *fStateBeforeAccountGame;
    fStateBeforeAccountGame.reset();
}

TCountInput TForm1::gameCountInput() const {
    TCountInput input;
    input.mode = AccountGame() ? StatsMode::Account : statsModeOf(R.mode);
    input.gameNumber = R.GameNumber;
    input.initialScore = R.CarriedScore;
    input.result = R.GameResult;
    input.initialRating = Player.rating;
    input.accountKonL = fAccountKonL;
    return input;
}

// ---------------------------------------------------------------- the status panel

void TForm1::createStatusPanel() {
    ImClock2 = new TPictureControl(this);
    ImClock2->setAttribute(Qt::WA_OpaquePaintEvent);
    ImClock2->hide();
}

bool TForm1::serviceFree() const {
    // One request at a time, never in the middle of a move, and only once the start-up's own
    // requests are over.
    return Context.http && !Context.http->busy() && !inMove() &&
           !Settings.AccountServiceUrl.empty();
}

void TForm1::placeStatusPanel(bool shown) {
    if (!shown) {
        ImClock2->hide();
        return;
    }
    const QRect sv = ImageSv[1]->geometry();
    ImClock2->setGeometryAndBuffer(QRect(sv.left() - 7, ImClock1->y(), 115, 64));
    ImClock2->show();
    ShowStatusPage(online::statusPageAt(now().time().minute()));
}

void TForm1::ShowStatusPage(online::TStatusPage page) {
    const QDateTime at = now();
    const bool fresh = StatusFigure.page == page && fStatusFetchedAt.isValid() &&
                       fStatusFetchedAt.secsTo(at) < 60 && fStatusFetchedAt <= at;
    if (!fresh) {
        if (!serviceFree()) {
            // Asked for on a later tick, once the service is free; the last figure stays.
            fStatusWanted = page;
            drawStatusPage();
            return;
        }
        fStatusWanted.reset();
        const bool wasBusy = fBusy;
        fBusy = true;
        const online::TStatusFigure figure =
            online::fetchStatusFigure(page, Service(), Context.account);
        fBusy = wasBusy;
        ++StatusFetches;
        fStatusFetchedAt = at;
        StatusFigure = figure;
        if (figure.connected && page == online::TStatusPage::Zovs && Context.account.loggedIn())
            Context.account.User.R04 = static_cast<std::int32_t>(figure.value);
        if (figure.connected && page == online::TStatusPage::ClubMembers)
            Context.account.Members = static_cast<std::int32_t>(figure.value);
        closeWhenMoveEnds();
    }
    drawStatusPage();
}

void TForm1::StatusPanelTick() {
    if (ImClock2->isHidden()) return;
    const QTime time = now().time();
    if (const std::optional<online::TStatusPage> due =
            fStatusTurn.due(time.minute(), time.second())) {
        fStatusTurn.shown();
        fStatusWanted = due;
    }
    if (fStatusWanted && serviceFree()) ShowStatusPage(*fStatusWanted);
}

void TForm1::drawStatusPage() {
    if (ImClock2->isHidden()) return;
    const online::TStatusFigure& figure = StatusFigure;
    const int page = static_cast<int>(figure.page);
    const QString set = QString::fromLatin1(kDigitSets[page]);
    // The page's sign, then the figure: a minus when it is below zero, then its digits.
    QStringList glyphs{set + QLatin1Char('M')};
    if (figure.value < 0) glyphs << set + QStringLiteral("Minus");
    const std::int64_t magnitude = figure.value < 0 ? -figure.value : figure.value;
    for (const QChar digit : QString::number(magnitude)) glyphs << set + digit;
    const int count = static_cast<int>(glyphs.size());
    // A long figure is drawn narrower so that it keeps to the face.
    const int step = std::min(kDigitWidth, (kFigureRight - kFigureLeft) / count);
    const int height = step * kDigitHeight / kDigitWidth;
    const int top = kFigureMiddle - height / 2;

    drawBackgroundUnder(ImClock2->buffer(), ImClock2->geometry());
    QPainter p(&ImClock2->buffer());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, builtinPicture("GClockBG"));
    p.drawImage(kPagePicture, builtinPicture(QString::fromLatin1(kPagePictures[page])));
    int x = kFigureRight - count * step;
    for (const QString& name : glyphs) {
        p.drawImage(QRect(x, top, step, height), builtinPicture(name));
        x += step;
    }
    p.end();
    ImClock2->setToolTip(statusHint(figure));
    ImClock2->update();
}

} // namespace vantor
