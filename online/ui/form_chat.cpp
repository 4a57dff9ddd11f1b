/*
 * Runs the chat window. When it opens and on each refresh, it reads the service's chat table,
 * draws the records into one 700 x 500 picture of ten two-line bands, and marks the lines numbered
 * above the number that was seen when the window opened. A typed line is sent only when the
 * passport nick and city pass judgeField, and it is numbered from a list read just before the
 * send. Timer1 paces the user: after a send, a manual refresh or a change of order, the field, the
 * refresh button or the order box stays off until the next tick. The shared TChatNews holds the
 * newest number, the seen number and the two options; the chat file is written on each option
 * change, after a send and on close.
 */
#include "online/ui/form_chat.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "online/account_rules.h"
#include "online/ui/flags.h"
#include "online/ui/form_server_info.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace vantor {

namespace {

constexpr int kWidth = 800;
constexpr int kAreaLeft = 50;
constexpr int kAreaWidth = 700;
constexpr int kAreaHeight = 500;
// kBands * kBandHeight = 10 * 50 = kAreaHeight; each band is split into a 25 px header half and a
// 25 px text half.
constexpr int kBands = 10;
constexpr int kBandHeight = 50;
// The purple design's background carries its header above this line and its frame around.
constexpr int kPurpleTop = 86;
// The least height of the purple window; see layoutControls.
constexpr int kPurpleHeight = 680;
// The Timer1 period, which also limits sends, manual refreshes and order changes to one of each
// per tick.
constexpr int kRefreshMs = 15000;
// Timer48 steps iconFrame through 1, 2 .. 10 and back to 1 every 100 ms, so one full turn takes a
// second.
constexpr int kIconFrames = 10;

const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Chat text as stored becomes display text through shownChatText before it is converted.
QString shown(std::string_view text) {
    return fromUtf8(online::shownChatText(text));
}

// A band shaded from `light` at the left to white, framed in `frame`.
void drawBand(QPainter& p, const QRect& r, const QColor& light, const QColor& frame) {
    QLinearGradient shade(r.topLeft(), r.topRight());
    shade.setColorAt(0, light);
    shade.setColorAt(1, Qt::white);
    p.fillRect(r, shade);
    p.setPen(frame);
    // The frame is drawn one pixel in from the right and bottom edges so it stays inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

// seenBefore copies chat.file.seen before the constructor body raises it, so the "new" marks
// compare against the value from before this opening.
TFormChat::TFormChat(TAppContext& context, online::TServiceClient& client, online::TChatNews& chat,
                     QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Chat"), words::ZovGamesChat, parent,
                 QStringLiteral("ZovGamesChat")),
      service(client), state(chat), seenBefore(chat.file.seen) {
    // What the window shows counts as seen; the lines newer than before are marked as new.
    state.file.seen = std::max(state.file.seen, state.newest);
    setWindowTitle(wordText(words::ZovGamesChat));
    const bool purple = !isGrey(look());

    Image0 = new QLabel(this);
    Image0->setObjectName(QStringLiteral("Image0"));
    ImageIcon = new QLabel(this);
    Image1 = new TPictureControl(this);
    Image3 = new TPictureControl(this);
    Image3->setCursor(programCursor(TCursorKind::Hand));
    Image3->setToolTip(wordText(words::Refresh));
    Image3->OnMouseDown = [this](QMouseEvent*) { drawRefreshButton(true); };
    // The button is drawn released on every release, but it counts as clicked only when the
    // release falls inside it.
    Image3->OnMouseUp = [this](QMouseEvent* e) {
        drawRefreshButton(false);
        if (Image3->rect().contains(e->position().toPoint())) Image3Click();
    };
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(static_cast<int>(online::kChatTextMax));
    Edit1->setFont(slotFontPx("decor", 16));
    // Enter sends just as the button does; Button3Click itself refuses an empty or disabled field.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Button3Click(); });
    Button3 = new TZovCardsButton(wordText(words::Send), this);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    CheckBox1 = new QCheckBox(wordText(words::LastMessageAtBottom), this);
    CheckBox1->setChecked(state.file.lastAtBottom);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    CheckBox2 = new QCheckBox(wordText(words::OpenOnNewMessage), this);
    CheckBox2->setChecked(state.file.openOnNew);
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    Button2 = new TZovCardsButton(wordText(words::Passport), this);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Button1 = new TZovCardsButton(wordText(words::Close), this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    for (TZovCardsButton* b : {Button1, Button2, Button3}) {
        styleButton(b, false);
        b->setFont(slotFont("decor", 12, true));
        // With auto-default off, Enter in the message field is not also taken as a press of one of
        // these buttons.
        b->setAutoDefault(false);
    }
    for (QCheckBox* c : {CheckBox1, CheckBox2}) {
        QPalette pal = c->palette();
        pal.setColor(QPalette::WindowText, textColour());
        c->setPalette(pal);
        c->setFont(slotFont("decor", 10, true));
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(kRefreshMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer48 = new QTimer(this);
    Timer48->setInterval(100);
    connect(Timer48, &QTimer::timeout, this, [this] {
        // Cycles through 1..10 (10 % 10 + 1 = 1) and repaints only the 48 x 48 square at iconAt.
        iconFrame = iconFrame % kIconFrames + 1;
        update(QRect(iconAt, QSize(48, 48)));
    });
    iconAt = QPoint(75, 27);
    // Only the purple design animates the icon; the grey designs show the still GChat048.
    if (purple) {
        iconFrame = 1;
        Timer48->start();
    }

    // The layout sets fTop and the picture controls' geometry before anything is drawn. The field
    // starts enabled only for an acceptable passport.
    layoutControls();
    enableEdit();
    DrawMessages();
    Timer1->start();
}

std::filesystem::path TFormChat::chatFilePath() const {
    return Context.shared / std::string(online::kChatFileName);
}

void TFormChat::saveChatFile() {
    online::writeChatFile(chatFilePath(), state.file);
}

// Neither passport field may be judged Bad; the values come from Settings as the passport window
// left them.
bool TFormChat::PassportAcceptable() const {
    using online::TAccountField;
    using online::TJudgement;
    return online::judgeField(TAccountField::PassportNick, Settings.TopTenNick) !=
               TJudgement::Bad &&
           online::judgeField(TAccountField::PassportCity, Settings.TopTenCity) != TJudgement::Bad;
}

void TFormChat::enableEdit() {
    Edit1->setEnabled(PassportAcceptable());
}

void TFormChat::layoutControls() {
    const bool grey = isGrey(look());
    // The header height depends on the design: 64, 48 for Concise, 120 for Ribbons. The grey
    // designs draw their own header, a rule under it and the icon centred in it (y = 5 + (64 - 48)
    // / 2 = 13 for 64), and start the message area at headerHeight + 19. Purple starts it at 86.
    // For purple, rowA = 86 + 500 + 6 = 592, rowB = 626 and the height is max(680, 672) = 680; a
    // 64 px grey header gives fTop = 83 and a height of 669.
    int headerHeight = 64;
    if (look() == TAuxLook::Concise) headerHeight = 48;
    if (look() == TAuxLook::Ribbons) headerHeight = 120;
    if (grey) {
        const QRect header(5, 5, kWidth - 10, headerHeight);
        Image0->setGeometry(header);
        Image0->setPixmap(QPixmap::fromImage(headerImage(header.size())));
        makeRule(QRect(5, headerHeight + 7, kWidth - 10, 6));
        ImageIcon->setGeometry(15, 5 + (headerHeight - 48) / 2, 48, 48);
        ImageIcon->setPixmap(QPixmap::fromImage(builtinPicture(QStringLiteral("GChat048"))));
        fTop = headerHeight + 19;
    } else {
        fTop = kPurpleTop;
    }
    Image0->setVisible(grey);
    ImageIcon->setVisible(grey);
    ImageIcon->raise();

    Image1->setGeometryAndBuffer(QRect(kAreaLeft, fTop, kAreaWidth, kAreaHeight));
    const int rowA = fTop + kAreaHeight + 6;
    Edit1->setGeometry(kAreaLeft, rowA + 1, 520, 28);
    Image3->setGeometryAndBuffer(QRect(kAreaLeft + 530, rowA, 32, 32));
    drawRefreshButton(false);
    Button3->setGeometry(620, rowA, 130, 30);
    // The purple background's frame leaves room for this row down to its last pixel.
    const int rowB = rowA + 34;
    CheckBox1->setGeometry(kAreaLeft, rowB, 380, 20);
    CheckBox2->setGeometry(kAreaLeft, rowB + 20, 380, 20);
    Button2->setGeometry(440, rowB + 3, 150, 30);
    Button1->setGeometry(600, rowB + 3, 150, 30);
    setFixedSize(kWidth, std::max(grey ? 0 : kPurpleHeight, rowB + 46));
}

QImage TFormChat::headerImage(QSize size) const {
    // Concise uses the shared header picture; the other designs paint on the button colour.
    // Ribbons draws its ribbon and then the pack's title picture, or the title text when the pack
    // has none; the rest draw the cap with the title text. A null titleBox means the picture
    // already carries the title.
    if (look() == TAuxLook::Concise) return headerPicture(size);
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(QApplication::palette().color(QPalette::Button));
    QPainter p(&img);
    const int w = size.width();
    QRect titleBox;
    if (look() == TAuxLook::Ribbons) {
        const QImage lenta = builtinPicture(QStringLiteral("GLenta380x120"));
        p.drawImage((w - lenta.width()) / 2, 0, lenta);
        const QImage title = loadPackPicture(kGraphicsPack, QStringLiteral("GFormChatL"));
        if (!title.isNull())
            p.drawImage((w - title.width()) / 2, 0, title);
        else
            titleBox = QRect((w - 380) / 2 + 40, 22, 300, 70);
    } else {
        const QImage cap = builtinPicture(QStringLiteral("GCap550"));
        p.drawImage((w - cap.width()) / 2, 0, cap);
        titleBox = QRect((w - 550) / 2 + 15, 10, 520, 44);
    }
    if (!titleBox.isNull()) {
        const QString text = wordText(words::ZovGamesChat).toUpper();
        // The upper-cased title is shrunk to fit the box, then drawn twice: first a shadow one
        // pixel down and right, then the text over it.
        p.setFont(fitFontToBox(slotFont("serif", 40, true), text, titleBox.size()));
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter;
        p.setPen(QColor(0, 0x80, 0x80));
        p.drawText(titleBox.translated(1, 1), flags, text);
        p.setPen(colourBGR(0x00FFFF));
        p.drawText(titleBox, flags, text);
    }
    return img;
}

void TFormChat::drawRefreshButton(bool pressed) {
    // Cleared to transparent first so the pressed and released pictures never mix.
    QImage& b = Image3->buffer();
    b.fill(Qt::transparent);
    QPainter(&b).drawImage(
        0, 0, builtinPicture(pressed ? QStringLiteral("AdvButG") : QStringLiteral("AdvButR")));
    Image3->update();
}

void TFormChat::DrawMessages() {
    online::TRecordList list;
    // A failed read leaves every band empty and keeps state.newest as it was; only a successful
    // read moves it.
    const bool ok = service.recordList(online::kChatRecordTable, list);
    fNoConnect = !ok;
    fBands = {};
    if (ok) state.newest = online::newestChatNumber(list);

    fMessages = QImage(kAreaWidth, kAreaHeight, QImage::Format_ARGB32_Premultiplied);
    fMessages.fill(Qt::white);
    QPainter p(&fMessages);
    p.setRenderHint(QPainter::TextAntialiasing);
    // All ten bands are drawn, pink above blue, whether or not a record fills them.
    for (int r = 1; r <= kBands; ++r) {
        const int y0 = kBandHeight * (r - 1);
        drawBand(p, QRect(0, y0, kAreaWidth, 25), QColor(255, 210, 225), kMaroon);
        drawBand(p, QRect(0, y0 + 25, kAreaWidth, 25), QColor(200, 225, 255), kNavy);
    }
    const QFont numberFont = slotFontPx("decor", 15, true);
    const QFont headerFont = slotFontPx("decor", 14);
    const QFont textFont = slotFontPx("decor", 16, true);
    const QImage newMark = builtinPicture(QStringLiteral("GNew"));
    // Record k goes to band k, or to band 11 - k with the last-at-bottom option, which puts record
    // 1 in band 10 and record 10 in band 1. Band 3 starts at y = 50 * 2 = 100. An empty record
    // leaves its band blank.
    for (int k = 1; ok && k <= kBands; ++k) {
        const online::TZovRecord& rec = list[static_cast<std::size_t>(k)];
        if (rec.empty()) continue;
        const int r = state.file.lastAtBottom ? kBands + 1 - k : k;
        const int y0 = kBandHeight * (r - 1);
        TChatBand& band = fBands[static_cast<std::size_t>(r)];
        band.number = rec.Score;
        band.header = fromUtf8(rec.City) + QStringLiteral(" : ") + shown(rec.R09) +
                      QLatin1Char(' ') + fromUtf8(rec.R08) + QStringLiteral(" : ") +
                      fromUtf8(rec.Nick);
        band.text = shown(rec.R10);
        // "New" means numbered above the seen number from when the window opened, so the marks
        // stay for the whole visit even though state.file.seen has already been raised.
        band.isNew = rec.Score > seenBefore;

        p.setFont(numberFont);
        p.setPen(QColor(255, 0, 0));
        p.drawText(QRect(5, y0 + 4, 55, 19), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(rec.Score) + QLatin1Char('.'));
        p.drawImage(60, y0 + 6, countryFlag(rec.Country));
        // The man's face is used only for "M"; any other value gets the woman's.
        p.drawImage(80, y0 + 4,
                    builtinPicture(rec.R07 == "M" ? QStringLiteral("FaceMan16")
                                                  : QStringLiteral("FaceWoman16")));
        p.setFont(headerFont);
        p.setPen(kMaroon);
        p.drawText(QRect(105, y0 + 4, 540, 19), Qt::AlignLeft | Qt::AlignTop, band.header);
        p.setFont(textFont);
        p.setPen(kNavy);
        p.drawText(QRect(5, y0 + 29, 640, 20), Qt::AlignLeft | Qt::AlignTop, band.text);
        // The mark goes on both halves of the band.
        if (band.isNew) {
            p.drawImage(650, y0 + 5, newMark);
            p.drawImage(650, y0 + 30, newMark);
        }
    }
    // Written over the first band's header half.
    if (!ok) {
        p.setFont(slotFontPx("decor", 20, true));
        p.setPen(QColor(255, 0, 0));
        p.drawText(QRect(0, 2, kAreaWidth, 24), Qt::AlignHCenter | Qt::AlignTop,
                   wordText(words::NoConnect));
    }
    p.end();
    Image1->buffer() = fMessages;
    Image1->update();
}

void TFormChat::Button3Click() {
    const QString typed = Edit1->text();
    if (typed.isEmpty() || !Edit1->isEnabled()) return;
    const std::string text = online::encodeChatText(typed.toStdString());
    // Context.clock, when set, replaces the system clock for the stamp.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(
            (Context.clock ? Context.clock() : std::chrono::system_clock::now()).time_since_epoch())
            .count());
    const QLocale locale = QLocale::system();
    const std::string_view title = words::GameTitle.text[0];
    const std::string stamp =
        online::chatStamp(locale.toString(now.time(), QLocale::ShortFormat).toStdString(),
                          locale.toString(now.date(), QLocale::ShortFormat).toStdString(), title);

    // The number comes from the list read just before, so a line is numbered after the newest
    // line the service holds; without the list nothing is saved.
    online::TRecordList list;
    bool sent = false;
    std::int32_t newest = 0;
    if (service.recordList(online::kChatRecordTable, list)) {
        newest = online::newestChatNumber(list);
        const online::TChatPassport passport{Settings.TopTenNick, Settings.TopTenCity,
                                             Settings.TopTenCountry, Settings.TopTenSex};
        sent = service
                   .saveRecord(
                       online::chatMessage(passport, online::nextChatNumber(newest), text, stamp))
                   .has_value();
    }
    if (!sent) {
        showNotice(wordText(words::CantSendMessage), QString(), this);
        return;
    }
    // After a send the field stays off until Timer1 enables it again, and the refresh button is
    // hidden because the list is redrawn just below.
    Edit1->clear();
    Edit1->setEnabled(false);
    Image3->hide();
    DrawMessages();
    // The player has seen the own line and everything before it.
    state.newest = std::max(state.newest, online::nextChatNumber(newest));
    state.file.seen = state.newest;
    saveChatFile();
}

// Hidden until the next tick of Timer1, so a manual refresh can happen at most once per period.
void TFormChat::Image3Click() {
    DrawMessages();
    Image3->hide();
}

// The timer does not redraw the messages; it only brings back the refresh button, the field (for
// an acceptable passport) and the order option.
void TFormChat::Timer1Timer() {
    Image3->show();
    enableEdit();
    CheckBox1->setEnabled(true);
}

// The option goes into state before DrawMessages, which reads it to place the records.
void TFormChat::CheckBox1Click() {
    state.file.lastAtBottom = CheckBox1->isChecked();
    saveChatFile();
    DrawMessages();
    // One turn of the list per refresh period.
    CheckBox1->setEnabled(false);
}

// Only stored and saved; this window does not act on it.
void TFormChat::CheckBox2Click() {
    state.file.openOnNew = CheckBox2->isChecked();
    saveChatFile();
}

void TFormChat::Button2Click() {
    if (PlayCue) PlayCue("WOpenFo");
    // The passport can change while that window is open, so the field is judged again afterwards.
    ShowPassport(Context, this);
    enableEdit();
}

// Accept and reject both end here, so however the window closes, the timers stop and the seen
// number is saved.
void TFormChat::done(int result) {
    Timer1->stop();
    Timer48->stop();
    // Everything the window showed counts as seen, in this run and in the file.
    state.file.seen = std::max(state.file.seen, state.newest);
    saveChatFile();
    TAuxWindow::done(result);
}

void TFormChat::paintEvent(QPaintEvent* event) {
    TAuxWindow::paintEvent(event);
    if (isGrey(look())) return;
    // The purple design frames the message area with two upright gradients.
    QPainter p(this);
    // Strips 20 px wide at x = 20 and x = 760, each 10 px from the area's edges at 50 and 750,
    // shaded from kPurpleBGR at the top to kGoldBGR at the bottom.
    for (const int x : {kAreaLeft - 30, kAreaLeft + kAreaWidth + 10}) {
        const QRect strip(x, fTop, 20, kAreaHeight);
        QLinearGradient shade(strip.topLeft(), strip.bottomLeft());
        shade.setColorAt(0, colourBGR(kPurpleBGR));
        shade.setColorAt(1, colourBGR(kGoldBGR));
        p.fillRect(strip, shade);
    }
}

void ShowChat(TAppContext& context, online::TServiceClient& service, online::TChatNews& state,
              const std::function<void(std::string_view cue)>& playCue, QWidget* parent) {
    TFormChat form(context, service, state, parent);
    // PlayCue is set after construction, and the constructor does not use it; runModal shows the
    // window until it closes.
    form.PlayCue = playCue;
    runModal(context, form);
}

} // namespace vantor
