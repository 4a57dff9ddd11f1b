// The main window's side of the players' chat and the maker's news: the checks in the
// background, the two indicators of the main menu that light up when either has something new,
// and opening the chat window or the news page.
#include "assets/builtin_pictures.h"
#include "base/rounding.h"
#include "i18n/words.h"
#include "online/service_address.h"
#include "online/service_client.h"
#include "online/ui/form_chat.h"
#include "table/form1.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace vantor {

namespace {

// The shelf under both indicators in the larger windows.
constexpr int kPanelWidth = 220;
constexpr int kPanelHeight = 125;
constexpr int kSirenWidth = 30;
constexpr int kSirenHeight = 33;
// From this menu scale on the indicators stand on their shelf and are always shown.
constexpr double kShelfScale = 1.6;
constexpr int kSirenFrameMs = 100;
constexpr int kCheckTickMs = 10000;

} // namespace

std::filesystem::path TForm1::chatFile() const {
    return Context.shared / std::string(online::kChatFileName);
}

std::filesystem::path TForm1::newsFile() const {
    return Context.shared / std::string(online::kNewsFileName);
}

std::string TForm1::newsPageUrl() const {
    return online::serviceUrl(Settings.AccountServiceUrl, "/news");
}

void TForm1::createChatControls() {
    const auto siren = [this](TPictureControl*& control, const char* picture, const WordEntry& hint,
                              std::function<void()> open) {
        control = new TPictureControl(this);
        control->setCursor(programCursor(TCursorKind::Hand));
        control->setToolTip(qw(hint));
        control->hide();
        control->OnMouseDown = [open = std::move(open)](QMouseEvent* e) {
            if (e->button() == Qt::LeftButton) open();
        };
        return builtinAnimation(QString::fromLatin1(picture));
    };
    ImNews = new TPictureControl(this);
    ImNews->hide();
    fSirenFrames[0] = siren(RxGIFAnNews, "GSirenaB", words::ZovNewsHint, [this] { OpenNews(); });
    fSirenFrames[1] = siren(RxGIFAnChat, "GSirenaR", words::ZovChatHint, [this] { MChatClick(); });

    TimerSiren = new QTimer(this);
    TimerSiren->setInterval(kSirenFrameMs);
    connect(TimerSiren, &QTimer::timeout, this, [this] {
        ++fSirenFrame;
        drawIndicators();
    });
    // The checks ride on the calendar's timer; while the calendar pack is missing that timer
    // stands still, and the checks keep their ten seconds on a timer of their own.
    connect(Calendar->TimerCal, &QTimer::timeout, this, [this] { BackgroundChecks(); });
    TimerChecks = new QTimer(this);
    TimerChecks->setInterval(kCheckTickMs);
    connect(TimerChecks, &QTimer::timeout, this, [this] { BackgroundChecks(); });

    MChatAction = PopupMenu->addAction(qw(words::Chat), this, [this] { MChatClick(); });
    MChatAction->setEnabled(false); // until the opening screen is left
}

bool TForm1::mayAskService() const {
    // One request at a time, never in the middle of a move, and only once the start-up's own
    // requests (which tell whether the chat is paused) are over.
    return Context.http && !Settings.AccountServiceUrl.empty() && !Context.http->busy() &&
           !inMove() && !(fOnlineQueued && !OnlineFinished);
}

void TForm1::queueChatNewsCheck() {
    if (fChatNewsQueued) return;
    fChatNewsQueued = true;
    QTimer::singleShot(0, this, [this] { runQueuedChatNewsCheck(); });
}

void TForm1::runQueuedChatNewsCheck() {
    if (!Context.http || Settings.AccountServiceUrl.empty()) {
        fChatNewsQueued = false;
        return;
    }
    if (!mayAskService()) {
        QTimer::singleShot(50, this, [this] { runQueuedChatNewsCheck(); });
        return;
    }
    fChatNewsQueued = false;
    CheckNews();
    CheckChat();
    if (MenuShown && !R.gameRunning) ShowIndicators();
}

void TForm1::CheckNews() {
    const std::int32_t stored = online::readNewsFile(newsFile());
    const bool wasBusy = fBusy;
    fBusy = true;
    const std::optional<std::string> page = Service().page(newsPageUrl());
    fBusy = wasBusy;
    ChatNews.newsNumber = page ? online::newsNumberOfPage(*page) : 0;
    ChatNews.newsPending = stored < ChatNews.newsNumber;
    closeWhenMoveEnds();
}

void TForm1::CheckChat() {
    ChatNews.file = online::readChatFile(chatFile());
    // A paused chat could not be opened anyway.
    if (RemoteConfig.chatPaused) {
        ChatNews.newest = 0;
        ChatNews.chatPending = false;
        return;
    }
    online::TRecordList list;
    const bool wasBusy = fBusy;
    fBusy = true;
    const bool read = Service().recordList(online::kChatRecordTable, list);
    fBusy = wasBusy;
    ChatNews.newest = read ? online::newestChatNumber(list) : 0;
    ChatNews.chatPending = ChatNews.file.seen < ChatNews.newest;
    closeWhenMoveEnds();
}

void TForm1::BackgroundChecks() {
    if (OpeningScreen) return;
    const bool menu = MenuShown && !R.gameRunning;
    const online::TChecksDue due = online::backgroundTick(ChatNews, menu, mayAskService());
    if (due.news) {
        CheckNews();
        if (menu) ShowIndicators();
    }
    if (!due.chat) return;
    CheckChat();
    if (menu) ShowIndicators();
    if (!ChatNews.chatPending) return;
    playCue("WToMenK", false);
    if (R.gameRunning && ChatNews.file.openOnNew && !ChatShown) MChatClick();
}

void TForm1::MChatClick() {
    if (ChatShown || OpeningScreen) return;
    playCue("WOpenFo", false);
    if (RemoteConfig.chatPaused) {
        showNotice(qw(words::ChatUnavailable), QString(), this);
        return;
    }
    // The file counts the lines as seen from now on; the window still marks the lines newer
    // than the player had seen as new. A check that could not reach the service knows no newest
    // line: what the player saw before stays seen.
    online::TChatFile seen = ChatNews.file;
    seen.seen = std::max(seen.seen, ChatNews.newest);
    online::writeChatFile(chatFile(), seen);
    ChatNews.chatPending = false;
    const bool menu = MenuShown && !R.gameRunning;
    if (menu) ShowIndicators();
    // No tick moves a seat while the window is open: its requests wait with the table still.
    ChatShown = true;
    const bool wasBusy = fBusy;
    fBusy = true;
    ShowChat(
        Context, Service(), ChatNews, [this](std::string_view cue) { playCue(cue, false); }, this);
    fBusy = wasBusy;
    ChatShown = false;
    ChatNews.chatPending = false;
    if (MenuShown && !R.gameRunning) ShowIndicators();
    closeWhenMoveEnds();
}

void TForm1::OpenNews() {
    // A check that could not read the page knows no number: the file keeps the one it holds.
    online::writeNewsFile(newsFile(),
                          std::max(online::readNewsFile(newsFile()), ChatNews.newsNumber));
    playCue("WOpenFo", false);
    const QUrl url(qs(newsPageUrl()), QUrl::StrictMode);
    const bool web =
        url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    if (web && Context.openUrl) Context.openUrl(url);
    ChatNews.newsPending = false;
    if (MenuShown && !R.gameRunning) ShowIndicators();
}

void TForm1::ShowIndicators() {
    if (Calendar->TimerCal->isActive())
        TimerChecks->stop();
    else if (!TimerChecks->isActive())
        TimerChecks->start();

    auto r = [](double v) { return static_cast<int>(roundHalfEven(v)); };
    const double cx = (RxGIFAn[1]->x() + Button6->x() + Button6->width()) / 2.0;
    const double cy = (MemberButtons[5]->y() + MemberButtons[5]->height() + height()) / 2.0;
    const bool shelf = Scale.k >= kShelfScale;
    QPoint news, chat;
    if (shelf) {
        ImNews->setGeometryAndBuffer(QRect(r(cx - kPanelWidth / 2.0), r(cy - kPanelHeight / 2.0),
                                           kPanelWidth, kPanelHeight));
        drawBackgroundUnder(ImNews->buffer(), ImNews->geometry());
        QPainter p(&ImNews->buffer());
        p.drawImage(0, 71, builtinPicture(QStringLiteral("GPolkaNw")));
        p.drawImage(30, 20, builtinPicture(QStringLiteral("GNews072")));
        p.drawImage(107, 22, builtinPicture(QStringLiteral("GChat072")));
        p.end();
        ImNews->show();
        ImNews->update();
        news = ImNews->pos() + QPoint(50, 55);
        chat = ImNews->pos() + QPoint(140, 55);
    } else {
        ImNews->hide();
        const int left = r(cx - kSirenWidth / 2.0);
        const int top = r(cy - kSirenHeight / 2.0);
        news = QPoint(left - 25, top);
        chat = QPoint(left + 15, top);
    }
    RxGIFAnNews->setGeometryAndBuffer(QRect(news, QSize(kSirenWidth, kSirenHeight)));
    RxGIFAnChat->setGeometryAndBuffer(QRect(chat, QSize(kSirenWidth, kSirenHeight)));
    RxGIFAnNews->setVisible(shelf || ChatNews.newsPending);
    RxGIFAnChat->setVisible(shelf || ChatNews.chatPending);
    for (TPictureControl* c : {ImNews, RxGIFAnNews, RxGIFAnChat}) c->raise();
    fSirenFrame = 0;
    drawIndicators();
    const bool moving = ChatNews.newsPending || ChatNews.chatPending;
    if (moving && !TimerSiren->isActive()) TimerSiren->start();
    if (!moving) TimerSiren->stop();
}

void TForm1::drawIndicators() {
    const std::array<std::pair<TPictureControl*, bool>, 2> sirens = {
        {{RxGIFAnNews, ChatNews.newsPending}, {RxGIFAnChat, ChatNews.chatPending}}};
    for (std::size_t i = 0; i < sirens.size(); ++i) {
        const auto [control, pending] = sirens[i];
        if (!control->isVisible()) continue;
        const QList<QImage>& frames = fSirenFrames[i];
        QImage& buffer = control->buffer();
        drawBackgroundUnder(buffer, control->geometry());
        QPainter p(&buffer);
        if (ImNews->isVisible())
            p.drawImage(ImNews->geometry().topLeft() - control->geometry().topLeft(),
                        ImNews->buffer());
        // Standing still on the first frame while there is nothing new.
        if (!frames.isEmpty()) p.drawImage(0, 0, frames[pending ? fSirenFrame % frames.size() : 0]);
        p.end();
        control->update();
    }
}

void TForm1::hideIndicators() {
    for (TPictureControl* c : {ImNews, RxGIFAnNews, RxGIFAnChat})
        if (c) c->hide();
    if (TimerSiren) TimerSiren->stop();
}

} // namespace vantor
