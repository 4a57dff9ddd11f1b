// Drawing of the main window: the table elements, the cards, the bubbles, the pointers, the
// panels, the card flight, the main menu and the opening screen.
#include "assets/builtin_pictures.h"
#include "assets/picture_ops.h"
#include "base/cp1251.h"
#include "base/cycle.h"
#include "base/rounding.h"
#include "engine/round.h"
#include "i18n/lists.h"
#include "i18n/words.h"
#include "records/player.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "table/panel_text.h"
#include "table/sprite.h"
#include "ui/fonts.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"
#include "ui/zov_cards_button.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QThread>

namespace vantor {
namespace {
QRect qrect(const TRect& r) {
    return {r.left, r.top, r.width, r.height};
}

// Draws the text twice: first a shadow one pixel right and down in the colour with each channel
// halved (red 255,0,0 gives 127,0,0), then the text itself over it, so the pen is left set to c.
void shadowText(QPainter& p, const QRect& r, int flags, const QString& text, const QColor& c) {
    p.setPen(QColor(c.red() / 2, c.green() / 2, c.blue() / 2));
    p.drawText(r.translated(1, 1), flags, text);
    p.setPen(c);
    p.drawText(r, flags, text);
}
} // namespace

// ---------------------------------------------------------------- pictures

void TForm1::DrawCard(QImage& image, int x, int y, const TCardCode& code) {
    // The painter belongs to this call and ends when it returns, so a caller can open its own
    // painter on the same image afterwards, as DrawHand does for the hint shading.
    QPainter p(&image);
    // In mode 1 a non-empty code gets a black outline whose four sides stop two pixels short of
    // each corner, spanning x..x+70 and y..y+95. The face follows only for a real card code, so a
    // non-empty code that is not one leaves just the outline.
    if (Card.mode == 1) {
        if (!code.isEmpty()) {
            p.setPen(Qt::black);
            p.drawLine(x + 2, y, x + 68, y);
            p.drawLine(x + 2, y + 95, x + 68, y + 95);
            p.drawLine(x, y + 2, x, y + 93);
            p.drawLine(x + 70, y + 2, x + 70, y + 93);
        }
        if (isCardCode(code)) Pictures.drawFace(p, x, y, code);
        return;
    }
    // In any other mode nothing but the face is drawn, and an empty or invalid code draws nothing
    // at all.
    if (isCardCode(code)) Pictures.drawFace(p, x, y, code);
}

// The same cut-corner outline as DrawCard, but drawn for every back in mode 1, since a back has no
// empty case.
void TForm1::DrawCardBack(QImage& image, int x, int y) {
    QPainter p(&image);
    if (Card.mode == 1) {
        p.setPen(Qt::black);
        p.drawLine(x + 2, y, x + 68, y);
        p.drawLine(x + 2, y + 95, x + 68, y + 95);
        p.drawLine(x, y + 2, x, y + 93);
        p.drawLine(x + 70, y + 2, x + 70, y + 93);
    }
    Pictures.drawBack(p, x, y);
}

// ---------------------------------------------------------------- the table

void TForm1::LayoutTable() {
    hideMenu();
    // While a deal is on the table the background follows the table's design, or is the plain
    // one of a recorded game.
    if (Settings.SaveGamesAsGif)
        useRecordingBackground();
    else
        showBackgroundFor(Settings.TableDesign == 1);
    // With false, only Button7 and Button8 are styled, from the table design.
    applyButtonDesign(false);
    // Each seat's three controls get their place and a buffer of that size, and its lifts and
    // remembered bubble are cleared, so a fresh layout starts with no raised cards and nothing for
    // Say to restore.
    for (int s = 1; s <= kSeats; ++s) {
        ImageCards[s]->setGeometryAndBuffer(qrect(handRect(Scale, s, Card.height)));
        ImageSay[s]->setGeometryAndBuffer(qrect(bubbleRect(Scale, s)));
        ImageHand[s]->setGeometryAndBuffer(qrect(pointerRect(Scale, s)));
        clearLift(R, s);
        fSaid[s] = {};
    }
    ImageStol->setGeometryAndBuffer(qrect(tableRect(Scale)));
    ImageKon->setGeometryAndBuffer(qrect(roundPanelRect(Scale)));
    Button7->setGeometry(qrect(button7Rect(Scale)));
    Button8->setGeometry(qrect(button8Rect(Scale)));
    // 20 units times Scale.k, times 0.9 unless the window size is 1, rounded half to even: k 1.5
    // at size 2 gives 27, and k 1.25 at size 2 gives 22.5, which rounds to 22.
    const QFont decor = slotFontPx(
        "decor",
        static_cast<int>(roundHalfEven(20 * Scale.k * (Settings.WindowSize == 1 ? 1.0 : 0.9))));
    Button7->setFont(decor);
    QFont bold = decor;
    bold.setBold(true);
    Button8->setFont(bold);
    // The back of this deal.
    Pictures.ChooseDealBack();
    // The controls are shown only once all have their places. Each hand is raised above its
    // siblings, so where hands overlap, the seat raised last lies on top.
    for (int s = 1; s <= kSeats; ++s) {
        ImageCards[s]->show();
        ImageSay[s]->show();
        ImageHand[s]->show();
        ImageCards[s]->raise();
    }
    ImageStol->show();
    ImageKon->show();
    Button7->show();
    Button8->show();
    placeRadioAndPlayer();
}

void TForm1::DrawHand(int seat, bool open) {
    // A number that is not a seat draws nothing.
    if (!isSeat(seat)) return;
    TPictureControl* image = ImageCards[seat];
    const int n = R.hand[seat].count;
    // The x of each card slot, indexed from 1, is worked out from the control's width, the card
    // count and the card width, and kept in HandLeft for later use.
    HandLeft[seat] = LayoutHandX(image->width(), n, Card.width);
    // Repainting the background first removes cards that have left the hand since the last draw.
    drawBackgroundUnder(image->buffer(), image->geometry());
    const int baseTop = handBaseTop(Scale, seat);
    const bool faceUp = open || seat == kLocalSeat ? open : false;
    // At most kSlots cards are drawn, even if the hand's count is larger.
    for (int i = 1; i <= n && i <= kSlots; ++i) {
        // The lift moves the card from the base line in proportion: a lift of kLiftUnits moves it
        // ScaleK(15) pixels. Multiplying before dividing keeps small lifts from rounding to zero
        // too early.
        const int y = baseTop + R.lift[seat][i] * Scale.ScaleK(15) / kLiftUnits;
        if (faceUp) {
            DrawCard(image->buffer(), HandLeft[seat][i], y, R.hand[seat].code[i]);
            // A hinted card is darkened with black at alpha 110. SourceAtop only touches pixels
            // already drawn, so the transparent corners around the card stay transparent.
            if (R.hint[seat][i] == 'b') {
                QPainter p(&image->buffer());
                p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                p.fillRect(QRect(HandLeft[seat][i], y, Card.width, Card.height),
                           QColor(0, 0, 0, 110));
            }
        } else {
            DrawCardBack(image->buffer(), HandLeft[seat][i], y);
        }
    }
    image->showBuffer(true);
}

void TForm1::DrawTable() {
    TPictureControl* image = ImageStol;
    // While the result is shown, ImageStol serves as the result panel (see DrawResultPanel), so
    // drawing cards into it would cover the result.
    if (fResultShown) return;
    drawBackgroundUnder(image->buffer(), image->geometry());
    // The beaten group lies under the current one, a little lower and to the right.
    const int dx = Scale.ScaleK(12), dy = Scale.ScaleK(40);
    // The previous group is drawn first so the current one overlaps it. Empty places in either
    // group are skipped.
    for (int k = 1; k <= 4; ++k)
        if (!R.previous.code[k].isEmpty())
            DrawCard(image->buffer(), tablePlaceX(Scale, k) + dx, dy, R.previous.code[k]);
    for (int k = 1; k <= 4; ++k)
        if (!R.current.code[k].isEmpty())
            DrawCard(image->buffer(), tablePlaceX(Scale, k), 0, R.current.code[k]);
    image->showBuffer(true);
}

void TForm1::Say(int seat, const QString& text, char colour) {
    if (!isSeat(seat)) return;
    // The text and colour are stored before any drawing, even when empty, so an empty text also
    // records that the seat has nothing to say.
    fSaid[seat] = {text, colour};
    TPictureControl* image = ImageSay[seat];
    drawBackgroundUnder(image->buffer(), image->geometry());
    // An empty text just leaves the background, which wipes out an earlier bubble.
    if (text.isEmpty()) {
        image->showBuffer(true);
        return;
    }
    QString name;
    // The colour letter picks the bubble picture, and any letter not listed gets the yellow one.
    switch (colour) {
    case 'b':
        name = "SPBlue";
        break;
    case 'g':
        name = "SPGreen";
        break;
    case 'r':
        name = "SPRed";
        break;
    case 'o':
        name = "SPFiolet";
        break;
    default:
        name = "SPYellow";
        break;
    }
    // Window sizes other than 1 use the "B" picture scaled to the control; size 1 draws the plain
    // picture at its own size at the top left.
    if (Settings.WindowSize != 1) name += "B";
    QPainter p(&image->buffer());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage bubble = builtinPicture(name);
    if (Settings.WindowSize == 1) {
        p.drawImage(0, 0, bubble);
    } else {
        p.drawImage(image->rect(), bubble);
    }
    const QString trimmed = text.trimmed();
    QFont font;
    // The first of 18, 16 and 14 scaled units whose width fits in ScaleK(150) is kept. If none
    // fits, the loop leaves the 14 font in place.
    for (int h : {18, 16, 14}) {
        font = slotFontPx("serif", Scale.ScaleK(h), true);
        if (QFontMetrics(font).horizontalAdvance(trimmed) <= Scale.ScaleK(150)) break;
    }
    // A text still too wide at the smallest of the three sizes is written smaller, never cut.
    font = fitFontToWidth(font, trimmed, Scale.ScaleK(150));
    p.setFont(font);
    p.setPen(Qt::white);
    // The trimmed text is both measured and drawn, so the spaces around it count for neither fit
    // nor centring.
    p.drawText(image->rect(), Qt::AlignCenter, trimmed);
    p.end();
    image->showBuffer(true);
}

void TForm1::PointTurn(int turn) {
    // Turn codes 11 to 14 point at seats 1 to 4: 13 becomes 3. Any other value that is not a seat
    // draws nothing.
    if (turn >= 11 && turn <= 14) turn -= 10;
    if (!isSeat(turn)) return;
    // Every pointer is cleared before the one for this turn is drawn, so only one pointer shows at
    // a time.
    for (int s = 1; s <= kSeats; ++s) {
        drawBackgroundUnder(ImageHand[s]->buffer(), ImageHand[s]->geometry());
        ImageHand[s]->showBuffer(false);
    }
    TPictureControl* image = ImageHand[turn];
    QPainter p(&image->buffer());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (Settings.WindowSize == 1) {
        const QList<QImage> list = builtinImageList("ILPointers");
        // At size 1 the local seat takes the list's first picture and the others take the second.
        // A list with fewer than two pictures leaves the pointer blank.
        if (list.size() >= 2) p.drawImage(0, 0, list[turn == kLocalSeat ? 0 : 1]);
    } else {
        p.drawImage(image->rect(), builtinPicture(turn == kLocalSeat ? "Hand_Down" : "Hand_Up"));
    }
    p.end();
    image->showBuffer(true);
}

void TForm1::DrawRoundPanel() {
    TPictureControl* image = ImageKon;
    drawBackgroundUnder(image->buffer(), image->geometry());
    QPainter p(&image->buffer());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (Settings.WindowSize == 1) {
        p.drawImage(0, 0, builtinPicture("RamkaCBSm"));
    } else {
        p.drawImage(image->rect(), builtinPicture("RamkaCBBg"));
    }
    const TTextBox caption = roundPanelCaption(Settings, Scale, R.RoundNumber);
    p.setFont(caption.font);
    p.setPen(Qt::blue);
    p.drawText(caption.box, Qt::AlignHCenter | Qt::AlignTop, caption.text);
    p.end();
    image->showBuffer(true);
    // An account counts the games of its cycle in its own record.
    const auto inCycle = AccountGame() ? fAccountKonL + 1 : gameInCycle(R.GameNumber);
    QString hint = "<b>" + qw(words::CurrentGame) + "</b><br>" + qw(words::GeneralNumberOfGame) +
                   " " + QString::number(R.GameNumber) + "<br>" + qw(words::NumberOfRoundInCycle) +
                   " " + QString::number(inCycle) + " / " + QString::number(kGamesPerCycle);
    // A session of LAN or account play is one game.
    if (AccountGame() || R.mode == TTableMode::Lan)
        hint += "<br>" + qw(words::NumberOfRoundInSession) + " 1 / 1";
    image->setToolTip(hint);
}

void TForm1::DrawResultPanel() {
    // The result of the game in the centre of the window, on the table image made a panel.
    TPictureControl* image = ImageStol;
    // The table control is moved and resized to ScaleK(298) by ScaleK(194), with its left edge
    // ScaleK(150) left of the window's centre and its top ScaleK(98) above it. LayoutTable gives
    // it its table place back.
    const int w = Scale.ScaleK(298), h = Scale.ScaleK(194);
    image->setGeometryAndBuffer(
        QRect(width() / 2 - Scale.ScaleK(150), height() / 2 - Scale.ScaleK(98), w, h));
    drawBackgroundUnder(image->buffer(), image->geometry());
    QPainter p(&image->buffer());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame's left edge is w/2 - ScaleK(149), about one unit from the panel's left edge, and
    // it starts one unit down.
    p.drawImage(
        QRect(w / 2 - Scale.ScaleK(149), Scale.ScaleK(1), Scale.ScaleK(298), Scale.ScaleK(193)),
        builtinPicture("GFrameSuper"));
    for (const TTextBox& line : resultPanelLines(Settings, Scale, R.GameResult)) {
        p.setFont(line.font);
        // Every line is red with its darker shadow, centred in its box.
        shadowText(p, line.box, Qt::AlignHCenter | Qt::AlignTop, line.text, Qt::red);
    }
    p.end();
    image->showBuffer(true);
    // Raised so the panel lies over the hands and the other table controls.
    image->raise();
}

// ---------------------------------------------------------------- the flight

void TForm1::FlyCard(int x0, int y0, int x1, int y1, const TCardCode& code, bool faceUp,
                     bool restoreAtEnd) {
    // In instant mode nothing moves and Flying is left untouched, as it is for an empty path.
    if (Context.instant) return;
    const auto path = flightPath({x0, y0}, {x1, y1});
    if (path.empty()) return;
    // A frozen picture of the window, and the card drawn over it one step at a time on a layer
    // that covers the window.
    const QImage frozen = grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // In mode 1 the card image is two pixels wider, since DrawCard then also draws the outline.
    QImage card(Card.width + (Card.mode == 1 ? 2 : 0), Card.height,
                QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    if (faceUp) {
        DrawCard(card, 0, 0, code);
    } else {
        DrawCardBack(card, 0, 0);
    }
    // The layer is a child widget covering the whole window with the frozen picture. It is
    // destroyed when the method returns, which shows the live widgets under it again.
    TPictureControl layer(this);
    layer.setGeometryAndBuffer(rect());
    layer.buffer() = frozen;
    layer.show();
    layer.raise();
    // Flying stays true for the whole loop and is set back only after the last step.
    Flying = true;
    TSprite sprite(card, x0, y0);
    // The loop below blocks the event loop with msleep, so each step uses repaint, which paints at
    // once, rather than a queued update.
    layer.repaint(sprite.draw(layer.buffer()));
    int step = 0;
    for (const TPoint& pt : path) {
        ++step;
        // The sprite moves on the layer's buffer, using the frozen picture as what lies under it.
        // Only the area it returns is repainted.
        const QRect dirty = sprite.moveTo(layer.buffer(), frozen, pt.x, pt.y);
        // At the fastest speed the first step is not drawn.
        if (!(Settings.Speed == 6 && step == 1)) layer.repaint(dirty);
        // A zero wait from flightWait means no sleep for that step.
        if (const int wait = flightWait(Settings.Speed, step))
            QThread::msleep(static_cast<unsigned long>(wait));
    }
    // On request the card is wiped from the layer, using the frozen picture, before the layer goes
    // away.
    if (restoreAtEnd) layer.repaint(sprite.erase(layer.buffer(), frozen));
    Flying = false;
}

// ---------------------------------------------------------------- the menu

void TForm1::applyButtonDesign(bool menu) {
    // Design 1 of the menu or of the table, as asked, turns every styled button to the DCards
    // scheme with a gold font, in place of the scheme and font passed in.
    const bool cards = (menu ? Settings.MenuDesign : Settings.TableDesign) == 1;
    auto style = [&](TZovCardsButton* b, TColorSB scheme, QColor font) {
        b->setColorSB(cards ? DCards : scheme);
        b->setFontColor(cards ? QColor(0xC8, 0xAF, 0x32) : font);
        // Whatever the design, the mouse-over colour is yellow, the font is light and the
        // new-button look follows the settings.
        b->setColorMouse(QColor(255, 255, 0));
        b->setLightFont(true);
        b->setNata(Settings.NewButtons);
    };
    // For the table only its two buttons are styled, and the method stops there.
    if (!menu) {
        style(Button7, DRed, Qt::white);
        style(Button8, DRed, Qt::white);
        return;
    }
    for (int i = 1; i <= 5; ++i) style(MemberButtons[i], DNavy, QColor(0, 255, 255));
    style(Button6, DNavy, QColor(0, 255, 255));
    for (auto* b : {Button9, Button10, Button11, BMode, BHistory}) style(b, DRed, Qt::white);
    style(Panel4, DBlue, Settings.NewButtons ? Qt::blue : QColor(0xC8, 0xFF, 0xFF));
    // With the cards design, Panel4's font colour is set again after style, so it overrides the
    // gold.
    if (cards) Panel4->setFontColor(QColor(0x80, 0x32, 0x32));
    Panel4->setKLightSB(cards ? 50 : 0);
}

void TForm1::refreshButtonLook() {
    // First every button of the window takes the current new-button setting, then both designs are
    // applied again, so buttons not styled by applyButtonDesign are also brought up to date.
    for (TZovCardsButton* b : findChildren<TZovCardsButton*>()) b->setNata(Settings.NewButtons);
    applyButtonDesign(false);
    applyButtonDesign(true);
}

void TForm1::ShowMainMenu() {
    hideTable();
    // The timer ticks every 20 ms while the menu is shown, and AnimateMenu draws one step each
    // tick.
    Timer1->setInterval(20);
    applyButtonDesign(true);
    // The captions in the chosen language: the settings are read after the buttons are made, and
    // the options window may change the language.
    Button6->setText(qw(words::NewPlayer));
    Button9->setText(qw(words::TopTen));
    Button10->setText(qw(words::Options));
    Button11->setText(qw(words::Exit));
    BMode->setText(qw(words::Mode));
    BHistory->setText(qw(words::History));
    showBackgroundFor(Settings.MenuDesign == 1);
    const double kx = Scale.kx, ky = Scale.ky;
    auto r = [](double v) { return static_cast<int>(roundHalfEven(v)); };
    // h is one row height. For k = 1 and ky = 1 it is 30, so the member rows start at y 265, 295 …
    // 385, Panel4 sits at 225 and Button6 at 265 + 150 + 10 = 425.
    const int h = r(30 * Scale.k);
    ImTitle->setGeometryAndBuffer(
        QRect(r(230 * kx), r(90 * ky) - Scale.ScaleK(5), r(300 * kx), 3 * h));
    ImCaption->setGeometryAndBuffer(
        QRect(Scale.ScaleX(180, 400), Scale.ScaleY(12, 70), Scale.ScaleK(400), Scale.ScaleK(70)));
    ImElite->setGeometryAndBuffer(
        QRect(Scale.ScaleX(205, 350), Scale.ScaleY(183, 40), Scale.ScaleK(350), Scale.ScaleK(40)));
    Panel4->setGeometry(r(180 * kx), r(265 * ky) - h - Scale.ScaleK(10), r(400 * kx), h);
    for (int i = 1; i <= 5; ++i)
        MemberButtons[i]->setGeometry(r(180 * kx), r(265 * ky) + (i - 1) * h, r(400 * kx), h);
    Button6->setGeometry(r(280 * kx), r(265 * ky) + 5 * h + Scale.ScaleK(10), r(200 * kx), h);
    Button9->setGeometry(r(40 * kx), r(225 * ky), r(100 * kx), h);
    BHistory->setGeometry(r(40 * kx), r(255 * ky), r(100 * kx), h);
    Button10->setGeometry(r(620 * kx), r(225 * ky), r(100 * kx), h);
    BMode->setGeometry(r(620 * kx), r(255 * ky), r(100 * kx), h);
    Button11->setGeometry(r(330 * kx), r(465 * ky), r(100 * kx), h);
    // The animations move down by an extra 100 units for each unit of stretch beyond 1, and keep a
    // fixed 160 by 200 size. With ky 1.5, gifTop is 435 + 50 = 485.
    const int gifTop = r(290 * ky) + r((ky - 1) * 100);
    RxGIFAn[0]->setGeometryAndBuffer(QRect(r(7 * kx) + r((kx - 1) * 80), gifTop, 160, 200));
    RxGIFAn[1]->setGeometryAndBuffer(QRect(r(592 * kx) + r((kx - 1) * 80), gifTop, 160, 200));
    // The candlesticks step 20 units outwards to make room for the calendar pages.
    const bool calendar = Calendar->ShowCalendar(
        Scale, [this](QImage& image, const QRect& where) { drawBackgroundUnder(image, where); });
    const int s = calendar ? 20 : 0;
    const int svTop = r(30 * ky) + r((ky - 1) * 100);
    ImageSv[0]->setGeometryAndBuffer(QRect(r((60 - s) * kx) + r((kx - 1) * 50), svTop, 100, 200));
    ImageSv[1]->setGeometryAndBuffer(QRect(r((600 + s) * kx) + r((kx - 1) * 50), svTop, 100, 200));

    // The same rounded size as the table buttons' font in LayoutTable.
    const QFont decor =
        slotFontPx("decor", r(20 * Scale.k * (Settings.WindowSize == 1 ? 1.0 : 0.9)));
    for (auto* b : {Button6, Button9, Button10, Button11, BMode, BHistory}) b->setFont(decor);
    // Size 1 uses an 11 px fixed font; the other sizes use a bold font of 16 units scaled by k.
    const QFont fixed = Settings.WindowSize == 1 ? slotFontPx("fixed", 11)
                                                 : slotFontPx("conew", r(Scale.k * 16), true);
    for (int i = 1; i <= 5; ++i) MemberButtons[i]->setFont(fixed);
    Panel4->setFont(fixed);

    // Title and captions over the background under them.
    {
        drawBackgroundUnder(ImTitle->buffer(), ImTitle->geometry());
        QImage title = builtinPicture("GTitle");
        // The title picture is stretched to the control's size before it is drawn over the
        // background.
        ResizePng(title, ImTitle->width(), ImTitle->height());
        QPainter(&ImTitle->buffer()).drawImage(0, 0, title);
    }
    const QString code = qs(languageCode(currentLanguage()));
    auto caption = [&](TPictureControl* c, const QString& name) {
        drawBackgroundUnder(c->buffer(), c->geometry());
        // The picture's name ends in the current language's code, and any caption style other than
        // 1 recolours it.
        QImage pic = builtinPicture(name + code);
        if (Settings.CaptionStyle != 1) RecolourPng(pic, Settings.CaptionStyle);
        QPainter p(&c->buffer());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(c->rect(), pic);
    };
    caption(ImCaption, "Cap");
    // In a LAN game the second caption shows the Net__ picture in place of Elite.
    caption(ImElite, Settings.LanGame ? "Net__" : "Elite");
    fillClubList();
    for (QWidget* w : std::initializer_list<QWidget*>{
             ImTitle, ImCaption, ImElite, Panel4, Button6, Button9, Button10, Button11, BMode,
             BHistory, RxGIFAn[0], RxGIFAn[1], ImageSv[0], ImageSv[1]})
        w->show();
    for (int i = 1; i <= 5; ++i) MemberButtons[i]->show();
    layoutAdvertIcons();
    ShowIndicators();
    // The clock is shown at sizes 4 and 5, and at size 2 only when the window is wider than 1290
    // and taller than 850.
    const bool clock = Settings.WindowSize == 4 || Settings.WindowSize == 5 ||
                       (Settings.WindowSize == 2 && width() > 1290 && height() > 850);
    if (clock) {
        const QRect sv = ImageSv[0]->geometry();
        // The clock sits about halfway between the left candlestick's bottom and Button9's top, 36
        // pixels above that midpoint, and 7 pixels to the left of the candlestick.
        const int top = sv.bottom() + (Button9->y() - sv.bottom()) / 2 - 36;
        ImClock1->setGeometryAndBuffer(QRect(sv.left() - 7, top, 115, 64));
        ImClock1->show();
    } else {
        ImClock1->hide();
    }
    placeStatusPanel(clock);
    // The animation's state must be prepared before the first draw: it stores the bare
    // candlesticks and forgets the frame and clock last shown, so the first AnimateMenu draws all
    // of them.
    prepareMenuAnimation();
    AnimateMenu();
    update();
    MenuShown = true;
    placeRadioAndPlayer();
}

void TForm1::fillClubList() {
    // Rating view for list mode 2; any other mode shows the score.
    const ClubView view = Settings.ClubListMode == 2 ? ClubView::Rating : ClubView::Score;
    QFont measure = slotFontPx("fixed", 11);
    const QFontMetrics fm(measure);
    // Widths are measured on the CP1251 text after conversion to UTF-8, in the same fixed 11 px
    // font that the member buttons use at size 1.
    const TTextWidth width = [&fm](std::string_view text) {
        return fm.horizontalAdvance(qs(cp1251ToUtf8(text)));
    };
    const TClubRead read = readClub(ClubOfMode());
    // A damaged record is flagged but not rejected: rows are still read whenever the structure is
    // sound.
    if (read.status == ClubStatus::Incorrect) fRecordDamaged = true;
    // When the structure is not sound the five member buttons keep their earlier texts. The
    // heading is set in every case.
    if (read.structureOk) {
        const std::optional<TAccountMenuRow> account = accountMenuRow();
        const TMenuRows rows =
            readMenuRows(ClubOfMode(), view, width, account ? &*account : nullptr);
        for (int i = 1; i <= 5; ++i) MemberButtons[i]->setText(qs(cp1251ToUtf8(rows.members[i])));
    }
    Panel4->setText(clubHeading());
}

namespace {
// Where the three flames of a candlestick burn, from its top left.
constexpr int kFlameSpots[3][2] = {{16, 15}, {41, 1}, {66, 15}};
// The flame picture of each flame (left 1-3, right 1-3) in each phase of the flicker.
constexpr int kFlamePhases[6][6] = {{0, 1, 2, 2, 0, 3}, {1, 2, 3, 1, 5, 0}, {2, 3, 4, 0, 1, 4},
                                    {3, 4, 5, 5, 4, 1}, {4, 5, 0, 4, 2, 5}, {5, 0, 1, 3, 3, 2}};
} // namespace

void TForm1::prepareMenuAnimation() {
    // The flames, with the list's green made transparent.
    if (fFlames.isEmpty()) {
        for (QImage flame : builtinImageList("ILFlames")) {
            flame = flame.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < flame.height(); ++y)
                for (int x = 0; x < flame.width(); ++x)
                    if ((flame.pixel(x, y) & 0xFFFFFF) == 0x008000) flame.setPixel(x, y, 0);
            fFlames << flame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
    // The candlesticks over the background, without their flames.
    for (int side = 0; side < 2; ++side) {
        TPictureControl* sv = ImageSv[side];
        QImage candle(sv->size(), QImage::Format_ARGB32_Premultiplied);
        drawBackgroundUnder(candle, sv->geometry());
        QPainter p(&candle);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor brass(196, 160, 60), dark(120, 90, 30);
        p.setPen(QPen(dark, 1));
        p.setBrush(brass);
        p.drawRoundedRect(QRect(44, 60, 12, 110), 4, 4); // stem
        p.drawRoundedRect(QRect(14, 50, 72, 10), 4, 4);  // arms
        p.drawEllipse(QRect(25, 165, 50, 18));           // foot
        p.setBrush(QColor(245, 240, 225));
        // A white candle stands under each flame spot, from 27 pixels below it down to y 60. The
        // spot at (16, 15) gives a candle at (21, 42), 10 by 18, and the higher middle spot at
        // (41, 1) gives one 32 high.
        for (const auto& s : kFlameSpots)
            p.drawRect(QRect(s[0] + 5, s[1] + 27, 10, 60 - (s[1] + 27)));
        p.end();
        // The bare candlestick is kept in fCandles so drawFlames can restore what lies under each
        // flame every tick.
        fCandles[side] = candle;
        sv->buffer() = candle;
        sv->update();
    }
    fGifFrames[0] = builtinAnimation("GifMenu1");
    fGifFrames[1] = builtinAnimation("GifMenu2");
    for (int side = 0; side < 2; ++side) {
        drawBackgroundUnder(RxGIFAn[side]->buffer(), RxGIFAn[side]->geometry());
        RxGIFAn[side]->update();
    }
    fGifFrame = 0;
    // -1 matches no frame, so drawMenuAnimations draws both sides on its next call. An empty clock
    // string likewise forces a redraw.
    fGifShown = {-1, -1};
    fClockShown.clear();
}

void TForm1::AnimateMenu() {
    // Returns only when the menu is not shown and the opening screen is on; otherwise the menu
    // parts are drawn.
    if (!MenuShown && OpeningScreen) return;
    // Only what changes is drawn and repainted: the flames every tick, an animation when its
    // frame changes, the clock when a digit or the colon does.
    drawFlames();
    // The phase runs 0 to 5 and wraps, matching the six rows of kFlamePhases.
    fFlamePhase = (fFlamePhase + 1) % 6;
    drawMenuAnimations();
    // With animation on, the frame moves on when fTicks is a multiple of 5.
    if (Settings.GifAnimationOn && fTicks % 5 == 0) ++fGifFrame;
    drawClock();
    StatusPanelTick();
}

void TForm1::drawFlames() {
    if (fFlames.isEmpty()) return;
    const QSize size = fFlames.first().size();
    for (int side = 0; side < 2; ++side) {
        TPictureControl* sv = ImageSv[side];
        // A side whose buffer no longer matches its stored candlestick, such as before preparation
        // or after a resize, is left alone.
        if (fCandles[side].size() != sv->buffer().size()) continue;
        QPainter p(&sv->buffer());
        QRect changed;
        for (int k = 0; k < 3; ++k) {
            const QRect spot(QPoint(kFlameSpots[k][0], kFlameSpots[k][1]), size);
            // Source mode copies the stored candlestick's pixels, alpha included, over the spot,
            // which wipes the previous flame. The new flame is then blended over them.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(spot.topLeft(), fCandles[side], spot);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.drawImage(spot.topLeft(),
                        fFlames[kFlamePhases[fFlamePhase][side * 3 + k] % fFlames.size()]);
            changed |= spot;
        }
        p.end();
        // Only the union of the three spots is repainted.
        sv->update(changed);
    }
}

void TForm1::drawMenuAnimations() {
    for (int side = 0; side < 2; ++side) {
        const QList<QImage>& frames = fGifFrames[side];
        if (frames.isEmpty()) continue;
        // Standing still, the left one shows its frame 6 and the right one its first.
        const int frame = Settings.GifAnimationOn ? fGifFrame % frames.size()
                                                  : (side == 0 ? 6 : 0) % frames.size();
        // A side whose frame has not changed since the last draw is skipped.
        if (frame == fGifShown[side]) continue;
        TPictureControl* gif = RxGIFAn[side];
        drawBackgroundUnder(gif->buffer(), gif->geometry());
        QPainter(&gif->buffer()).drawImage(0, 0, frames[frame]);
        gif->update();
        fGifShown[side] = frame;
    }
}

void TForm1::restartMenuAnimations() {
    // Only a side whose shown frame differs from frame 0 is redrawn.
    fGifFrame = 0;
    drawMenuAnimations();
}

void TForm1::drawClock() {
    // The colon blinks: it shows in the second half of every second.
    if (!ImClock1->isVisible()) return;
    const QTime now = QTime::currentTime();
    const QString hh = now.toString("hh"), nn = now.toString("mm");
    // The shown string holds the colon only after the 500th millisecond. So a redraw happens when
    // a digit changes or the colon appears or goes, about twice a second.
    const QString shown = hh + nn + (now.msec() > 500 ? ":" : "");
    if (shown == fClockShown) return;
    fClockShown = shown;
    drawBackgroundUnder(ImClock1->buffer(), ImClock1->geometry());
    QPainter p(&ImClock1->buffer());
    p.drawImage(0, 0, builtinPicture("GClockBG"));
    // A leading zero of the hour is left out: 09 draws only the 9 at x 34.
    if (hh[0] != '0') p.drawImage(14, 15, builtinPicture("GBClock" + QString(hh[0])));
    p.drawImage(34, 15, builtinPicture("GBClock" + QString(hh[1])));
    p.drawImage(61, 15, builtinPicture("GBClock" + QString(nn[0])));
    p.drawImage(81, 15, builtinPicture("GBClock" + QString(nn[1])));
    if (now.msec() > 500) p.drawImage(55, 24, builtinPicture("GBClockP"));
    p.end();
    ImClock1->update();
}

void TForm1::DrawOpeningScreen() {
    // The buffer is made again only when the window's size changes. It is cleared to black on
    // every call.
    if (fOpening.size() != size()) fOpening = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    fOpening.fill(Qt::black);
    QPainter p(&fOpening);
    // A raised box: light top and left edges, dark bottom and right edges, grey inside. A QRect
    // from two points includes both, so the outer box is 501 by 401.
    auto frame = [&](const QRect& r) {
        p.setPen(QColor(224, 224, 224));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(96, 96, 96));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.fillRect(r.adjusted(1, 1, -1, -1), QColor(128, 128, 128));
    };
    frame(QRect(QPoint(130, 50), QPoint(630, 450)));
    frame(QRect(QPoint(230, 150), QPoint(530, 350)));
    p.setFont(slotFontPx("decor", 16, true));
    p.setPen(Qt::blue);
    p.drawText(QRect(230, 228, 300, 24), Qt::AlignHCenter, qw(words::PleaseWait));
    p.setPen(Qt::white);
    p.drawText(QRect(230, 253, 300, 24), Qt::AlignHCenter, qw(words::CurrentGame));
    p.setFont(slotFontPx("decor", 14));
    p.drawText(QRect(230, 303, 300, 24), Qt::AlignHCenter, "V 5.7f");
    const QImage logo = builtinPicture("Logo");
    p.drawImage(250, 270, logo);
    p.drawImage(445, 270, logo);
    // The game's name letter by letter, each in its own colour; the palette turns every ten ticks.
    static const QColor palette[10] = {QColor(128, 0, 0),
                                       Qt::blue,
                                       Qt::yellow,
                                       QColor(0, 128, 0),
                                       Qt::red,
                                       QColor(0, 0, 128),
                                       QColor(0xFF, 0x80, 0x40),
                                       Qt::cyan,
                                       QColor(128, 0, 128),
                                       Qt::green};
    // Up to ten letters, each drawn on its own; a name too wide for the inner frame is written
    // smaller and centred in it.
    const TTextBox title = openingTitle(qw(words::GameTitle));
    p.setFont(title.font);
    const QFontMetrics fm(title.font);
    const int n = static_cast<int>(title.text.size());
    const int textWidth = fm.horizontalAdvance(title.text);
    // The start x is the smaller of 368 - 13 * (n - 1) and the centred 380 - textWidth / 2, kept
    // within the box. rightmost is never left of the box's left edge, so the clamp's bounds are
    // always in order. With n 5 and width 130, 316 and 315 give 315.
    int x = 368 - 13 * (n - 1);
    const int rightmost = std::max(title.box.left(), title.box.right() + 1 - textWidth);
    x = std::clamp(std::min(x, 380 - textWidth / 2), title.box.left(), rightmost);
    // The baseline centres the text's height in the box, then adds the ascent.
    const int baseline = title.box.top() +
                         (title.box.height() - textExtent(title.font, title.text).height()) / 2 +
                         fm.ascent();
    // Every ten ticks each letter takes the next palette colour: at fTicks 25 the shift is 2, so
    // the first letter is yellow.
    const int shift = fTicks / 10;
    for (int i = 0; i < n; ++i) {
        p.setPen(palette[(i + shift) % 10]);
        p.drawText(x, baseline, QString(title.text[i]));
        x += fm.horizontalAdvance(title.text[i]);
    }
    // Four pictures go round the rectangle (155, 68) - (550, 362), one pixel a tick.
    const QList<QImage> pics = builtinImageList("ILOpening");
    // The perimeter is 2 * (395 + 294) = 1378, and the four pictures start at 0, 344, 689 and 1033
    // along it.
    const int w = 550 - 155, h = 362 - 68, perimeter = 2 * (w + h);
    for (int k = 0; k < 4 && k < pics.size(); ++k) {
        // d is walked along the top, right, bottom and left edges in turn. For d 500 it passes the
        // top's 395, leaving 105 on the right edge, which gives (550, 173).
        int d = (fTicks + k * perimeter / 4) % perimeter;
        QPoint pt;
        if (d < w)
            pt = {155 + d, 68};
        else if ((d -= w) < h)
            pt = {550, 68 + d};
        else if ((d -= h) < w)
            pt = {550 - d, 362};
        else
            pt = {155, 362 - (d - w)};
        p.drawImage(pt, pics[k]);
    }
    p.end();
    // Schedules a repaint of the window.
    update();
}

} // namespace vantor
