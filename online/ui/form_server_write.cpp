/*
 * Offers one cycle score to the world top ten. The constructor lays out the passport summary and
 * the three buttons, and in the grey designs also the globe icon and the club animation; it then
 * works out whether Send is allowed and paints the content. Send stores the record through the
 * service at most once and keeps the place it returns. Passport, and an Incognito nick on first
 * show, open the passport editor; afterwards the Send state and the content are rebuilt from the
 * settings. Timer48 drives either the purple header icon or the grey club frames, and Esc is
 * swallowed.
 */
#include "online/ui/form_server_write.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "online/account_rules.h"
#include "online/ui/flags.h"
#include "online/ui/form_server_info.h"
#include "online/world_top_ten.h"
#include "ui/picture_control.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace vantor {

namespace {
constexpr int kWidth = 325;
// Height of the content picture; the buttons start 8 pixels below it.
constexpr int kContentHeight = 150;

// Builds the passport sent with the record from the four top-ten fields in the settings, read at
// the moment of sending.
online::TPassport passportOf(const TSettings& s) {
    return {s.TopTenNick, s.TopTenCountry, s.TopTenCity, s.TopTenSex};
}
} // namespace

TFormServerWrite::TFormServerWrite(TAppContext& context, online::TServiceClient& client,
                                   std::int64_t score, TPlayCue cuePlayer, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("ServerW"), words::WorldTopTen, parent), service(client),
      playCue(std::move(cuePlayer)), fScore(score) {
    setWindowTitle(wordText(words::WorldTopTen));
    formIcon = loadPackPicture(kGraphicsPack, QStringLiteral("GIcon48WT"));
    iconAt = QPoint(32, 28);
    layoutHeader(kWidth);
    const bool grey = isGrey(look());
    // Purple content starts at a fixed y of 95, below the purple header.
    const int top = grey ? contentTop() : 95;
    Button1 = new TZovCardsButton(wordText(words::Send), this);
    Button2 = new TZovCardsButton(wordText(words::Passport), this);
    Button3 = new TZovCardsButton(wordText(words::Close), this);
    for (TZovCardsButton* b : {Button1, Button2, Button3}) {
        b->setButtonStyle(true);
        styleButton(b, false);
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    applyCursors(this);

    ImageContent = new TPictureControl(this);
    // The purple background's frame takes the outer edge.
    const int left = grey ? 10 : 22;
    // With the width of 325 the content is 305 wide in grey (left 10) and 281 wide in purple (left
    // 22).
    ImageContent->setGeometryAndBuffer(QRect(left, top, kWidth - 2 * left, kContentHeight));
    if (grey) {
        // The narrow header has no room beside its ribbon: the icon and the club stand at the
        // right of the content.
        Image48 = new TPictureControl(this);
        // The 48x48 icon stands at x 261, leaving a 16 pixel right margin; the club label sits 56
        // pixels lower.
        Image48->setGeometryAndBuffer(QRect(kWidth - 64, top, 48, 48));
        QPainter(&Image48->buffer()).drawImage(0, 0, builtinPicture(QStringLiteral("Earth48")));
        AnimationClub = new QLabel(this);
        AnimationClub->setGeometry(kWidth - 70, top + 56, 60, 75);
        clubFrames = builtinAnimation(QStringLiteral("GClubC"));
        // Only the first club frame is shown until the timer runs; an empty animation leaves the
        // label blank.
        if (!clubFrames.isEmpty()) AnimationClub->setPixmap(QPixmap::fromImage(clubFrames[0]));
    }
    // Example: with the purple top of 95, Send is at y 253 and Passport and Close are at y 293;
    // each of the two lower buttons is 142 wide.
    const int buttons = top + kContentHeight + 8;
    Button1->setGeometry(15, buttons, kWidth - 30, 32);
    Button2->setGeometry(15, buttons + 40, (kWidth - 40) / 2, 32);
    Button3->setGeometry(kWidth / 2 + 5, buttons + 40, (kWidth - 40) / 2, 32);
    // Grey windows end 82 pixels below Send. Purple windows are at least as tall as their
    // background, and the next line pins them to exactly the background's height when there is
    // one.
    setFixedSize(kWidth, std::max(buttons + 82, grey ? 0 : formBackground.height()));
    if (!grey && formBackground.height() > 0) setFixedSize(kWidth, formBackground.height());

    Timer48 = new QTimer(this);
    // One tick counter serves both designs; the look is checked on every tick, so the branch
    // follows the current design.
    connect(Timer48, &QTimer::timeout, this, [this] {
        ++tick;
        if (!isGrey(look())) {
            // Cycles the header icon through frames 1..20 and repaints only the icon's 48x48
            // square.
            iconFrame = tick % 20 + 1;
            update(QRect(iconAt, QSize(48, 48)));
        } else if (!clubFrames.isEmpty() && Settings.GifAnimationOn) {
            // Club frames repeat by tick modulo the frame count, and only while GIF animation is
            // on in the settings.
            AnimationClub->setPixmap(QPixmap::fromImage(clubFrames[tick % clubFrames.size()]));
        }
    });
    Timer48->start(grey ? 90 : 80);
    // Send's enabled state is worked out from the current passport before the window is first
    // painted.
    updateSend();
    drawContent();
}

void TFormServerWrite::updateSend() {
    // Only the nick and the city are judged; sendAllowed also takes whether the passport was
    // opened and whether the record was already sent.
    const online::TJudgement nick =
        online::judgeField(online::TAccountField::PassportNick, Settings.TopTenNick);
    const online::TJudgement city =
        online::judgeField(online::TAccountField::PassportCity, Settings.TopTenCity);
    Button1->setEnabled(online::sendAllowed(nick, city, fPassportOpened, fSent));
}

void TFormServerWrite::drawContent() {
    // The whole buffer is cleared and repainted on each call, so every change of passport, place
    // or sent state calls this again.
    QImage& img = ImageContent->buffer();
    img.fill(Qt::transparent);
    QPainter p(&img);
    const bool grey = isGrey(look());
    if (!grey && !formBackground.isNull())
        p.drawImage(QPoint(0, 0), formBackground, ImageContent->geometry());
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor label = grey ? QColor(128, 0, 0) : colourBGR(kGoldBGR);
    const QColor value = grey ? QColor(255, 0, 0) : QColor(255, 255, 0);
    const QFont labelFont = slotFont("decor", 10, true);
    const QFont valueFont = slotFont("decor", 12, true);
    const auto line = [&](int y, const QString& caption) {
        p.setFont(labelFont);
        p.setPen(label);
        p.drawText(QRect(0, y, img.width(), 20), Qt::AlignLeft | Qt::AlignVCenter, caption);
    };
    const auto valueAt = [&](int x, int y, const QString& text) {
        p.setFont(valueFont);
        p.setPen(value);
        p.drawText(QRect(x, y, img.width() - x, 22), Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    line(0, wordText(words::Nick));
    // Any sex other than "M", including an empty one, draws the woman's face.
    p.drawImage(0, 24,
                builtinPicture(Settings.TopTenSex == "M" ? QStringLiteral("FaceMan16")
                                                         : QStringLiteral("FaceWoman16")));
    valueAt(22, 21, QString::fromStdString(Settings.TopTenNick));
    line(46, wordText(words::Country) + QStringLiteral(" & ") + wordText(words::City));
    p.drawImage(1, 71, countryFlag(Settings.TopTenCountry));
    valueAt(22, 66, QString::fromStdString(Settings.TopTenCity));
    line(94, wordText(words::YourScore) + QLatin1Char(':'));
    valueAt(130, 93, QString::number(fScore));
    // The place row appears only after a successful send, when fPlace is no longer -1.
    if (fPlace != -1) {
        line(120, wordText(words::YourPlace) + QLatin1Char(':'));
        valueAt(130, 119, QString::number(fPlace));
    }
    ImageContent->update();
}

void TFormServerWrite::Button1Click() {
    // A click after a successful send does nothing.
    if (fSent) return;
    // The record is stored as a Windows cycle record; an empty optional means the service did not
    // store it.
    const std::optional<std::int32_t> place =
        service.saveRecord(online::windowsCycleRecord(passportOf(Settings), fScore));
    if (!place) {
        // A failure leaves fSent false, so the player may try again while the window is open.
        showNotice(wordText(words::CantWriteResult), QString(), this);
        return;
    }
    fPlace = *place;
    fSent = true;
    updateSend();
    drawContent();
}

void TFormServerWrite::openPassport() {
    // The cue plays only when a cue player was supplied.
    if (playCue) playCue("WOpenFo");
    ShowPassport(Context, this);
    // The opened flag feeds sendAllowed in the updateSend call that follows.
    fPassportOpened = true;
    updateSend();
    drawContent();
}

void TFormServerWrite::Button2Click() {
    openPassport();
}

void TFormServerWrite::showEvent(QShowEvent* event) {
    TAuxWindow::showEvent(event);
    // The steps below run only on the first show.
    if (!fFirstShow) return;
    fFirstShow = false;
    updateSend();
    // A passport still "Incognito" is asked for at once, over the window.
    if (Settings.TopTenNick == online::kIncognito)
        QTimer::singleShot(0, this, [this] {
            ShowPassport(Context, this);
            // The new passport is judged as on show, so a nick or city made bad is not sent.
            updateSend();
            drawContent();
        });
}

void TFormServerWrite::keyPressEvent(QKeyEvent* event) {
    // Esc does not throw the result away; only "Close" does.
    if (event->key() == Qt::Key_Escape) return;
    TAuxWindow::keyPressEvent(event);
}

void OfferWorldTopTen(TAppContext& context, online::TServiceClient& service, std::int64_t score,
                      const TFormServerWrite::TPlayCue& playCue, QWidget* parent) {
    // runModal blocks until the window closes, and the form is destroyed on return.
    TFormServerWrite form(context, service, score, playCue, parent);
    runModal(context, form);
}

} // namespace vantor
