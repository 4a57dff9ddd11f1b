/*
 * Supplies what the auxiliary windows share: text conversions, the choice among four designs from
 * the settings, and TAuxWindow, which loads its pack pictures, builds a header label and red rule,
 * and paints either a grey face or the purple pack background. The header path runs layoutHeader,
 * which creates the label and rule on first use, into refreshHeader, which shows them only in grey
 * designs and fills the label from headerPicture; headerPicture asks headerTitle and ribbonWidth
 * where the title goes. TRadioGroup lays out and reports radio buttons, and TAnimationLabel steps
 * through built-in frames on a timer.
 */
#include "ui/form_aux.h"

#include "assets/builtin_pictures.h"
#include "base/cp1251.h"
#include "base/rounding.h"
#include "i18n/words.h"
#include "ui/form_link.h"
#include "ui/pictures.h"
#include "ui/qtext.h"
#include "ui/text_fit.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <iterator>

namespace vantor {

QString wordText(const WordEntry& entry) {
    return qw(entry);
}

QString fromCp1251(std::string_view bytes) {
    return QString::fromStdString(cp1251ToUtf8(bytes));
}

std::string toCp1251(const QString& text) {
    return utf8ToCp1251(text.toStdString());
}

// The low byte is red and the high byte blue: 0x32AFC8 gives red 0xC8, green 0xAF, blue 0x32.
QColor colourBGR(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// ---- designs ----

TAuxLook auxLook(const TSettings& s) {
    // AuxDesignAlt overrides AuxDesign; every AuxDesign value other than 1 and 3 gives the
    // aristocratic design.
    if (s.AuxDesignAlt) return TAuxLook::Purple;
    if (s.AuxDesign == 1) return TAuxLook::Concise;
    if (s.AuxDesign == 3) return TAuxLook::Ribbons;
    return TAuxLook::Aristocratic;
}

TAuxWindow::TAuxWindow(TAppContext& context, const QString& part, const WordEntry& title,
                       QWidget* parent, const QString& concise)
    : QDialog(parent), TContextUser(context), namePart(part), titleWord(&title),
      conciseName(concise) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The handler is set before loadDesignGraphics runs, so a missing concise header already
    // raises the notice during construction.
    onMissingPack = [this](const QString& file) { showMissingPackNotice(file, this); };
    loadDesignGraphics();
}

void TAuxWindow::loadDesignGraphics() {
    const QString code = QString::fromLatin1(languageCode(currentLanguage()).data());
    formBackground = loadPackPicture(kGraphicsPack, QStringLiteral("GForm") + namePart);
    formHeader = loadPackPicture(kGraphicsPack, QStringLiteral("GForm") + namePart + code);
    formIcon = loadPackPicture(kGraphicsPack, QStringLiteral("GIcon48") + namePart);
    // Settings refers to the context's settings, so switching to design 2 here changes the design
    // for every window opened later as well.
    if (formBackground.isNull() && Settings.AuxDesignAlt) {
        Settings.AuxDesignAlt = false;
        Settings.AuxDesign = 2;
    }
    // Cleared first so that a reload after leaving the concise design keeps no stale picture.
    conciseHeader = QImage();
    if (auxLook(Settings) == TAuxLook::Concise) {
        // With no explicit name, the picture is named after the title word's first text, followed
        // by the language code.
        const QString english =
            !conciseName.isEmpty()
                ? conciseName
                : QString::fromUtf8(titleWord->text[0].data(),
                                    static_cast<qsizetype>(titleWord->text[0].size()));
        conciseHeader = loadPackPicture(kGraphicsPack, english + code);
        // A missing concise picture also falls back to design 2 and reports the graphics pack
        // through onMissingPack.
        if (conciseHeader.isNull()) {
            Settings.AuxDesignAlt = false;
            Settings.AuxDesign = 2;
            if (onMissingPack) onMissingPack(kGraphicsPack);
        }
    }
}

int TAuxWindow::headerHeight() const {
    switch (look()) {
    case TAuxLook::Concise:
        return 48;
    case TAuxLook::Ribbons:
        return 90;
    case TAuxLook::Aristocratic:
    case TAuxLook::Purple:
        break;
    }
    return 64;
}

void TAuxWindow::layoutHeader(int width) {
    // Header and rule are made on first use with an empty rectangle; refreshHeader places them
    // right after.
    if (!header) makeHeader(QRect());
    if (!rule) makeRule(QRect());
    const int h = headerHeight();
    // Both are inset 5 from the sides; with the default height of 64 the rule covers rows 71 to
    // 76, and contentTop() puts content at 83.
    refreshHeader(QRect(5, 5, width - 10, h), QRect(5, h + 7, width - 10, 6));
    // Only non-grey designs set gold captions; grey designs leave the palette as it is.
    if (!isGrey(look()))
        setPalette([&] {
            QPalette pal = palette();
            pal.setColor(QPalette::WindowText, colourBGR(kGoldBGR));
            return pal;
        }());
}

QLabel* TAuxWindow::makeHeader(const QRect& r) {
    header = new QLabel(this);
    header->setObjectName(QStringLiteral("Image0"));
    header->setGeometry(r);
    return header;
}

QFrame* TAuxWindow::makeRule(const QRect& r) {
    rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Panel1"));
    rule->setAutoFillBackground(true);
    QPalette pal = rule->palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 0));
    rule->setPalette(pal);
    rule->setGeometry(r);
    return rule;
}

void TAuxWindow::refreshHeader(const QRect& r, const QRect& ruleRect) {
    const bool grey = isGrey(look());
    if (header) {
        header->setGeometry(r);
        header->setVisible(grey);
        // The pixmap is redrawn at the label's new size, and only when the label is shown.
        if (grey) header->setPixmap(QPixmap::fromImage(headerPicture(r.size())));
    }
    if (rule) {
        rule->setGeometry(ruleRect);
        rule->setVisible(grey);
    }
    update();
}

namespace {
// The ribbon widths the program carries for the aristocratic header.
constexpr int kRibbons[] = {280, 300, 430, 550};
// The red band of a 64-high ribbon lies 10 to 54 pixels down; the title stays inside it, clear
// of the gilt ends.
constexpr int kRibbonBandTop = 10, kRibbonBandHeight = 44, kRibbonEnd = 15;
// The banner "GLenta280x090": its band runs 14 to 76 pixels down between forked tails 28 wide.
constexpr int kLentaWidth = 280, kLentaBandTop = 16, kLentaBandHeight = 58, kLentaTail = 28;
} // namespace

int TAuxWindow::ribbonWidth(int headerWidth) const {
    // The narrowest ribbon that holds the title at full size, else the widest the header takes.
    const QString title = wordText(*titleWord).toUpper();
    // Fitting "X" to the band height makes the font depend on that height alone; need then adds
    // both gilt ends to the title's width.
    const QFont f = fitFontToBox(slotFont("serif", 40, true), QStringLiteral("X"),
                                 QSize(10000, kRibbonBandHeight));
    const int need = QFontMetrics(f).horizontalAdvance(title) + 2 * kRibbonEnd;
    int ribbon = kRibbons[0];
    // The first loop keeps the widest ribbon that fits headerWidth - 10, which stays when none is
    // wide enough for the title.
    for (int c : kRibbons)
        if (c <= headerWidth - 10) ribbon = c;
    // The reverse loop overwrites with each fitting ribbon wide enough for the title, so it ends
    // on the narrowest. Header 500, need 290: the first loop gives 430, then 430 and 300 qualify
    // and 300 is kept.
    for (auto it = std::rbegin(kRibbons); it != std::rend(kRibbons); ++it)
        if (*it <= headerWidth - 10 && *it >= need) ribbon = *it;
    return ribbon;
}

TTextBox TAuxWindow::headerTitle(QSize size) const {
    TTextBox t;
    const int w = size.width();
    switch (look()) {
    case TAuxLook::Aristocratic: {
        const int ribbon = ribbonWidth(w);
        // Centred and inset by kRibbonEnd on each side: a 600-wide header with a 430 ribbon gives
        // a box from x 100, 400 wide.
        t.box = QRect((w - ribbon) / 2 + kRibbonEnd, kRibbonBandTop, ribbon - 2 * kRibbonEnd,
                      kRibbonBandHeight);
        break;
    }
    case TAuxLook::Ribbons:
        if (!formHeader.isNull()) return t; // the pack's header carries the title
        t.box = QRect((w - kLentaWidth) / 2 + kLentaTail, kLentaBandTop,
                      kLentaWidth - 2 * kLentaTail, kLentaBandHeight);
        break;
    case TAuxLook::Concise:
    case TAuxLook::Purple:
        return t;
    }
    t.text = wordText(*titleWord).toUpper();
    // The font is fitted to the box by fitFontToBox, starting from the serif slot at 40 points,
    // bold.
    t.font = fitFontToBox(slotFont("serif", 40, true), t.text, t.box.size());
    return t;
}

QImage TAuxWindow::headerPicture(QSize size) const {
    // Sizes are held to at least 1, so a header made with an empty rectangle still gives a valid
    // image.
    QImage img(std::max(1, size.width()), std::max(1, size.height()),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(palette().color(QPalette::Button));
    QPainter p(&img);
    const int w = img.width();
    switch (look()) {
    case TAuxLook::Concise:
        if (!conciseHeader.isNull()) p.drawImage((w - conciseHeader.width()) / 2, 0, conciseHeader);
        break;
    case TAuxLook::Aristocratic: {
        // The cap picture uses the same ribbon width as the title box (for example "GCap430"), so
        // picture and text line up.
        const QImage cap = builtinPicture(QStringLiteral("GCap") + QString::number(ribbonWidth(w)));
        p.drawImage((w - cap.width()) / 2, 0, cap);
        break;
    }
    case TAuxLook::Ribbons: {
        const QImage lenta = builtinPicture(QStringLiteral("GLenta280x090"));
        p.drawImage((w - lenta.width()) / 2, 0, lenta);
        if (!formHeader.isNull()) p.drawImage(-5, -7, formHeader);
        break;
    }
    case TAuxLook::Purple:
        break;
    }
    const TTextBox title = headerTitle(img.size());
    if (!title.text.isEmpty()) {
        p.setFont(title.font);
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter;
        // A dark teal copy one pixel down and right goes first as a shadow, then the yellow text
        // over it.
        p.setPen(QColor(0, 0x80, 0x80));
        p.drawText(title.box.translated(1, 1), flags, title.text);
        p.setPen(colourBGR(0x00FFFF));
        p.drawText(title.box, flags, title.text);
    }
    return img;
}

void TAuxWindow::styleButton(TZovCardsButton* b, bool bigFont) const {
    const bool grey = isGrey(look());
    b->setColorSB(grey ? DRed : DCards);
    // Grey designs get white captions, the others gold.
    b->setFontColor(grey ? QColor(Qt::white) : colourBGR(kGoldBGR));
    b->setLightFont(true);
    b->setColorMouse(QColor(255, 255, 0));
    b->setNata(Settings.NewButtons);
    b->setGrayDis(true);
    // bigFont chooses the decor slot at 20 points, otherwise at 11, both bold.
    b->setFont(bigFont ? slotFont("decor", 20, true) : slotFont("decor", 11, true));
}

QColor TAuxWindow::textColour() const {
    return isGrey(look()) ? QColor(Qt::black) : colourBGR(kGoldBGR);
}

void TAuxWindow::styleLabel(QLabel* label) const {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, textColour());
    label->setPalette(pal);
}

void TAuxWindow::styleTabs(QTabWidget* tabs) const {
    const bool pictures = !isGrey(look());
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        QPalette pal = page->palette();
        if (pictures) {
            // The options window's light gradient, with dark text on it.
            QLinearGradient shade(0, 0, 0, tabs->height());
            shade.setColorAt(0, colourBGR(kTabPageTopBGR));
            shade.setColorAt(1, colourBGR(kTabPageBottomBGR));
            pal.setBrush(QPalette::Window, shade);
            pal.setColor(QPalette::WindowText, Qt::black);
        } else {
            // Grey designs reset pages to the application palette, which undoes a gradient set
            // under an earlier design.
            pal = QApplication::palette();
        }
        page->setPalette(pal);
        page->setAutoFillBackground(pictures);
    }
    // The tabs themselves are drawn light by the style: their captions stay dark.
    QPalette bar = tabs->tabBar()->palette();
    const QPalette usual = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        bar.setColor(role, usual.color(role));
    tabs->tabBar()->setPalette(bar);
}

void TAuxWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Grey designs fill with the application's button colour; the header label and rule draw
    // themselves on top.
    if (isGrey(look())) {
        p.fillRect(rect(), QApplication::palette().color(QPalette::Button));
        return;
    }
    // Black shows wherever the background picture does not reach or is missing.
    p.fillRect(rect(), Qt::black);
    if (!formBackground.isNull()) p.drawImage(0, 0, formBackground);
    if (!formHeader.isNull()) p.drawImage(0, 0, formHeader);
    // iconFrame counts from 1: frame n is the 48-pixel square at x (n-1)*48 of the icon strip, so
    // frame 3 starts at 96.
    if (iconFrame >= 1 && !formIcon.isNull()) {
        const QRect piece((iconFrame - 1) * 48, 0, 48, 48);
        if (!formBackground.isNull())
            p.drawImage(iconAt, formBackground, QRect(iconAt, QSize(48, 48)));
        p.drawImage(iconAt, formIcon, piece);
    }
}

// ---- radio groups and animations ----

TRadioGroup::TRadioGroup(QWidget* parent, bool horizontalItems)
    : QGroupBox(parent), horizontal(horizontalItems) {}

void TRadioGroup::setItems(const QStringList& captions) {
    // Buttons are rebuilt only when the count changes; otherwise the existing buttons keep their
    // checked and enabled states and only get new captions.
    if (captions.size() != buttons.size()) {
        qDeleteAll(buttons);
        buttons.clear();
        for (int i = 0; i < captions.size(); ++i) {
            auto* b = new QRadioButton(this);
            b->setAutoExclusive(true);
            // Each button reports its own index and only when it turns on, so one change of choice
            // fires onClick once, not again for the button turning off.
            connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on && onClick) onClick(i);
            });
            buttons << b;
            b->show();
        }
    }
    for (int i = 0; i < captions.size(); ++i) buttons[i]->setText(captions[i]);
    placeButtons();
}

void TRadioGroup::placeButtons() {
    const int n = static_cast<int>(buttons.size());
    if (n == 0) return;
    const int top = 18;
    if (horizontal) {
        // Equal columns across the width less 8 on each side: a width of 216 with 4 items puts
        // columns 50 apart, each button 46 wide.
        const int w = (width() - 16) / n;
        for (int i = 0; i < n; ++i) buttons[i]->setGeometry(8 + i * w, top, w - 4, 22);
    } else {
        // Rows stay at least 20 apart, so in a short group the last buttons can run past its
        // bottom.
        const int step = std::max(20, (height() - top - 4) / n);
        for (int i = 0; i < n; ++i) buttons[i]->setGeometry(10, top + i * step, width() - 20, 20);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    placeButtons();
}

QRadioButton* TRadioGroup::item(int index) const {
    // Out-of-range indices give null, which the setters below ignore.
    return index >= 0 && index < buttons.size() ? buttons[index] : nullptr;
}

int TRadioGroup::itemIndex() const {
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    // -1 when no button is checked, as right after setItems before any choice.
    return -1;
}

void TRadioGroup::setItemIndex(int index) {
    if (QRadioButton* b = item(index)) b->setChecked(true);
}

void TRadioGroup::setItemEnabled(int index, bool enabled) {
    if (QRadioButton* b = item(index)) b->setEnabled(enabled);
}

bool TRadioGroup::itemEnabled(int index) const {
    const QRadioButton* b = item(index);
    return b && b->isEnabled();
}

TAnimationLabel::TAnimationLabel(QWidget* parent) : QLabel(parent) {
    timer = new QTimer(this);
    // Each tick advances one frame, wrapping to 0 after the last.
    connect(timer, &QTimer::timeout, this, [this] {
        if (frames.isEmpty()) return;
        int next = current + 1;
        if (next >= frames.size()) next = 0;
        showFrame(next);
        // With stopAt above 0 the timer stops once that frame is shown: play(3) shows frames 0 to
        // 3 and holds on 3.
        if (stopAt > 0 && current == stopAt) timer->stop();
    });
}

void TAnimationLabel::setAnimation(const QString& name) {
    frames = builtinAnimation(name);
    current = 0;
    showFrame(0);
}

void TAnimationLabel::showFrame(int f) {
    if (frames.isEmpty()) return;
    // Clamping keeps any frame request inside the list, so freeze with a too-large frame shows the
    // last one.
    current = std::clamp(f, 0, static_cast<int>(frames.size()) - 1);
    setPixmap(QPixmap::fromImage(frames[current]));
}

void TAnimationLabel::play(int stopFrame, int intervalMs) {
    // A stop beyond the end is held to the last frame: with 10 frames, play(20) stops on 9. A
    // result of 0, as with a one-frame animation, means looping.
    stopAt = std::min(stopFrame, static_cast<int>(frames.size()) - 1);
    showFrame(0);
    timer->start(intervalMs);
}

void TAnimationLabel::freeze(int f) {
    timer->stop();
    showFrame(f);
}

bool TAnimationLabel::running() const {
    return timer->isActive();
}

} // namespace vantor
