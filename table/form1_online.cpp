// The main window's exchanges with the game service: the remote configuration page and the
// statistics start request after the opening screen is up, the game's figures at the end of
// every game, and the two app links of the main menu.
#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "online/account_session.h"
#include "online/service_address.h"
#include "online/service_client.h"
#include "online/ui/account_icon.h"
#include "online/ui/form_acc1.h"
#include "records/club.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "ui/form_link.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"

#include <QFileDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace vantor {
namespace {

// An app package is far larger than a service reply; it still has an end.
constexpr std::size_t kPackageMaxBytes = std::size_t{256} << 20;
constexpr std::chrono::milliseconds kPackageDeadline{120000};

// The text after the last `separator` of `text` (all of it when there is none).
QString lastPart(const QString& text, QChar separator) {
    const qsizetype at = text.lastIndexOf(separator);
    return at < 0 ? text : text.mid(at + 1);
}

// The page comes from the network: only a web address is fetched or handed to the browser,
// never a local file or another program's scheme.
bool webAddress(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    return !link.isEmpty() && url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

online::TServiceClient& TForm1::Service() {
    if (!fService)
        fService =
            std::make_unique<online::TServiceClient>(*Context.http, online::TServiceEndpoints{});
    // The remote configuration page may have moved an address since the last request.
    online::TServiceEndpoints urls =
        online::serviceEndpoints(online::serviceRoot(Settings.AccountServiceUrl));
    urls.account = Settings.AccountServiceUrl;
    urls.records = Settings.TopTenServiceUrl;
    urls.statistics = Settings.StatsServiceUrl;
    fService->setEndpoints(std::move(urls));
    return *fService;
}

void TForm1::StartOnline() {
    if (OnlineStarted) return;
    // Never in the middle of a move, nor while the start-up's own steps still wait for a reply
    // (the transport takes one request at a time): asked again once they are over. A start-up
    // that failed closes the window, and nothing is asked.
    if (!fStartUpDone && !isVisible()) return;
    if (inMove() || !fStartUpDone) {
        QTimer::singleShot(50, this, [this] { StartOnline(); });
        return;
    }
    OnlineStarted = true;
    if (!Context.http) {
        OnlineFinished = true;
        return;
    }
    fBusy = true;
    FetchMusicLists();
    fBusy = false;
    // An address the player's settings or the configuration page left unreadable: no service.
    if (Settings.AccountServiceUrl.empty()) {
        OnlineFinished = true;
        return;
    }

    // Each request below waits in a local event loop that keeps the opening screen animated
    // but takes no input; the busy flag keeps every tick from starting a move and holds a close
    // until the requests are over.
    fBusy = true;
    const std::string configUrl = online::serviceUrl(Settings.AccountServiceUrl, "/config");
    if (const std::optional<std::string> page = Service().page(configUrl)) {
        RemoteConfig = parseRemoteConfigPage(*page);
        RemoteConfigFetched = applyRemoteConfig(Settings, RemoteConfig);
    }
    if (!markerSkipsStartupStatistics(fInstallMarker)) {
        const bool firstStart = !Settings.UniqueStartCounted;
        const bool counted = Service().statisticsStart(firstStart);
        if (firstStart && counted) {
            Settings.UniqueStartCounted = true;
            // Remembered at once, so that a run that ends without a clean close does not
            // count the same installation twice.
            if (!fRecordDamaged && !Club.damaged && !LanClub.damaged) {
                TSaveContext save;
                save.file = settingsFile(Context);
                SaveSettings(Settings, save);
            }
        }
    }
    // The account remembered in the user file logs in; its lamp shows the outcome.
    if (online::startupLogIn(Service(), Context.account, Context.shared))
        redrawAdvertIcon(AdvAccount);
    fBusy = false;
    OnlineFinished = true;
    closeWhenMoveEnds();

    if (RemoteConfig.news) {
        const auto& lines = *RemoteConfig.news;
        TFormLink form(qs(lines[0]), qs(lines[1]), qs(lines[2]), this, qw(words::Attention),
                       qw(words::Ok));
        form.openAction = [this](const QUrl& url) {
            return Context.openUrl && Context.openUrl(url);
        };
        runModal(form);
    }
}

void TForm1::PostGameResults(StatsMode mode, std::int64_t gameNumber, std::int64_t gameResult,
                             bool host) {
    if (!Context.http || Settings.StatsServiceUrl.empty()) return;
    // The outcome is of no use to the player: a failure is silent. No tick runs a move and no
    // close is handled while the request waits; the end of the game handles a close asked for
    // meanwhile.
    const bool wasBusy = fBusy;
    fBusy = true;
    Service().statisticsResults(gameResultFigures(mode, gameNumber, gameResult, host));
    fBusy = wasBusy;
}

// ---------------------------------------------------------------- the app links

void TForm1::createAdvertIcons() {
    const auto icon = [this](TAdvert which, TPictureControl*& control, bool left, int y,
                             const char* picture) {
        control = new TPictureControl(this);
        control->setCursor(programCursor(TCursorKind::Hand));
        control->hide();
        TAdvertIcon& a = Adverts[which];
        a.control = control;
        a.left = left;
        a.y = y;
        const QString name = QString::fromLatin1(picture);
        a.draw = [name] { return builtinPicture(name); };
        control->OnMouseDown = [this, which](QMouseEvent* e) {
            if (e->button() == Qt::LeftButton && Adverts[which].open) Adverts[which].open();
        };
    };
    icon(AdvOtherGames, ImageAdvL1, true, 5, "AdvGiftR");
    icon(AdvAndroid, ImageAdvL2, true, 58, "Android");
    icon(AdvTourHelp, ImHp, true, 111, "Help48");
    icon(AdvTournament, ImTR, true, 164, "Tour48");
    icon(AdvStore, ImageAdvL3, true, 217, "GooglePlay");
    icon(AdvThanks, ImageAdvR1, false, 5, "AdvGiftG");
    icon(AdvWorldTopTen, ImageAdvR2, false, 58, "Earth48");
    icon(AdvStats, ImageAdvR3, false, 111, "Stats");
    icon(AdvAccount, ImAc, false, 164, "Account48");

    Adverts[AdvAndroid].hint = [] { return qw(words::GameTitle) + QStringLiteral(".apk\""); };
    Adverts[AdvAndroid].open = [this] { AndroidIconClick(); };
    // The store icon has room only in the larger windows.
    Adverts[AdvStore].minScale = 1.3;
    Adverts[AdvStore].open = [this] { StoreIconClick(); };
    Adverts[AdvWorldTopTen].hint = [] { return qw(words::WorldTop10Hint); };
    Adverts[AdvAccount].draw = [this] { return accountIconPicture(Context.account.State); };
    Adverts[AdvAccount].hint = [this] { return accountIconHint(Context.account.State); };
    createTourControls();
    Adverts[AdvAccount].open = [this] { AccountIconClick(); };
    createWorldTopTenIcons();
}

void TForm1::redrawAdvertIcon(TAdvert which) {
    const TAdvertIcon& a = Adverts[which];
    if (!a.control->isVisible()) return;
    drawBackgroundUnder(a.control->buffer(), a.control->geometry());
    QPainter(&a.control->buffer()).drawImage(0, 0, a.draw());
    if (a.hint) a.control->setToolTip(a.hint());
    a.control->update();
}

void TForm1::layoutAdvertIcons() {
    for (TAdvertIcon& a : Adverts) {
        if (!a.open || Scale.k < a.minScale) {
            a.control->hide();
            continue;
        }
        a.control->setGeometryAndBuffer(QRect(a.left ? 5 : width() - 53, a.y, 48, 48));
        drawBackgroundUnder(a.control->buffer(), a.control->geometry());
        QPainter(&a.control->buffer()).drawImage(0, 0, a.draw());
        a.control->setToolTip(a.hint ? a.hint() : QString());
        a.control->show();
        a.control->raise();
    }
}

void TForm1::AndroidIconClick() {
    playCue("WOpenFo", false);
    const QString title = QLatin1Char('"') + qw(words::GameTitle) + QLatin1Char('"');
    const QString link = RemoteConfig.downloadLink ? qs(*RemoteConfig.downloadLink) : QString();
    if (!webAddress(link)) {
        showNotice(title + QLatin1Char(' ') + qw(words::InApkIsUnavailable), QString(), this);
        return;
    }
    const QString name = lastPart(link, QLatin1Char('/'));
    const QString extension = lastPart(name, QLatin1Char('.'));
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(QString::fromStdString(Home.string()));
    dialog.selectFile(name);
    dialog.setNameFilter(extension + QStringLiteral(" (*.") + extension + QLatin1Char(')'));
    if (runModal(dialog) != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return;

    online::THttpRequest request;
    request.url = link.toStdString();
    request.deadline = kPackageDeadline;
    request.maxBytes = kPackageMaxBytes;
    fBusy = true;
    const online::THttpReply reply = Context.http->send(request);
    fBusy = false;
    closeWhenMoveEnds();
    // The file appears only whole: a failed download leaves whatever stood there before.
    bool stored = false;
    if (reply.ok()) {
        QSaveFile file(chosen.front());
        stored = file.open(QIODevice::WriteOnly) &&
                 file.write(reply.body.data(), static_cast<qint64>(reply.body.size())) ==
                     static_cast<qint64>(reply.body.size()) &&
                 file.commit();
    }
    playCue(stored ? "WToMenK" : "WWrongs", false);
}

void TForm1::StoreIconClick() {
    playCue("WOpenFo", false);
    const QString link = RemoteConfig.googlePlayLink ? qs(*RemoteConfig.googlePlayLink) : QString();
    if (webAddress(link) && Context.openUrl) {
        Context.openUrl(QUrl(link));
        return;
    }
    showNotice(QLatin1Char('"') + qw(words::GameTitle) + QStringLiteral("\" ") +
                   qw(words::OnGooglePlay) + QLatin1Char(' ') + qw(words::IsUnavailable),
               QString(), this);
}

// ---------------------------------------------------------------- the account

void TForm1::AccountIconClick() {
    playCue("WOpenFo", false);
    const online::TAccountState state = Context.account.State;
    const std::string nick = Context.account.User.Nick;
    ShowAccount(Context, Service(), this);
    redrawAdvertIcon(AdvAccount);
    if (Context.account.State != state || Context.account.User.Nick != nick) ShowMainMenu();
}

void TForm1::AccountRowClick() {
    AccountIconClick();
    // A player who left the window playing for the global rating sits down to a game on it.
    if (Context.account.State == online::TAccountState::Rating && !R.gameRunning)
        StartAccountGame();
}

} // namespace vantor
