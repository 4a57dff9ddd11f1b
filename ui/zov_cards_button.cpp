/*
 * Draws the program's push button as one picture built from a left and a right end cap and a
 * centre part, each taken from built-in pictures and recoloured pixel by pixel into the chosen
 * scheme and lightening. Recoloured pictures, and caps resampled to free heights, are kept in one
 * process-wide hash keyed by picture name and settings, so each combination is made once.
 * renderButton composes the bar in a transparent work picture, adds the glyph and copies it onto
 * the painter, one pixel right and down when pressed. It then draws the caption in a font fitted
 * to captionRoom, runs the OnDrawButton hook and draws the focus mark. Setters and the hover,
 * focus and change events only store state and ask for a repaint; paintEvent and snapshot both go
 * through renderButton.
 */
#include "ui/zov_cards_button.h"

#include "assets/builtin_pictures.h"
#include "assets/button_shading.h"
#include "assets/picture_ops.h"
#include "base/rounding.h"
#include "ui/text_fit.h"

#include <QEnterEvent>
#include <QHash>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace vantor {

namespace {

// Rounds half to even, then clamps to 0..255 for a colour channel: 2.5 gives 2, and 255.5 gives
// 256 and then 255. Insets computed through it are clamped the same way.
int rnd(double v) {
    const auto r = roundHalfEven(v);
    return r < 0 ? 0 : (r > 255 ? 255 : static_cast<int>(r));
}

QColor fromBgr(unsigned v) {
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

struct THeightClass {
    const char* set; // picture set without the "R"/"Q" letter
    int base;        // cap base width
    int classHeight;
};

// Three bands: up to 30, up to 45, and anything taller; a height of 40 takes set "44", base 13 and
// class height 45.
THeightClass heightClass(int h) {
    if (h <= 30) return {"29", 8, 30};
    if (h <= 45) return {"44", 13, 45};
    return {"59", 17, 60};
}

// Only these heights use the fixed insets and, outside nata and DCards, the shading table for the
// centre.
bool exactHeight(int h) {
    return h == 30 || h == 45 || h == 60;
}

// Glyph inset at the exact heights 30, 45, 60; round(w * 1.6) at free heights.
int glyphInset(int h, int w) {
    // At free heights the inset follows the cap width: height 40 gives cap width 12 and an inset
    // of round(19.2) = 19.
    switch (h) {
    case 30:
        return 15;
    case 45:
        return 18;
    case 60:
        return 20;
    default:
        return rnd(w * 1.6);
    }
}

// Always ten more than glyphInset for the same arguments, which leaves a gap between glyph and
// caption.
int textInset(int h, int w) {
    switch (h) {
    case 30:
        return 25;
    case 45:
        return 28;
    case 60:
        return 30;
    default:
        return rnd(w * 1.6) + 10;
    }
}

// Outline colour of the focus frame on ordinary buttons for each scheme; white for any value
// outside the enum.
QColor focusPen(TColorSB s) {
    switch (s) {
    case DRed:
    case DYellow:
        return fromBgr(0xC8C8FF);
    case DGreen:
        return fromBgr(0xFFC8C8);
    case DBlue:
    case DNavy:
        return fromBgr(0xC8FFC8);
    case DViolet:
        return fromBgr(0xC8FFFF);
    case DOrang:
        return fromBgr(0x4080FF);
    case DCards:
        return fromBgr(0x32AFC8);
    }
    return Qt::white;
}

// Colour of the two focus dots drawn on nata buttons.
QColor focusDot(TColorSB s) {
    switch (s) {
    case DRed:
        return fromBgr(0x00FFFF);
    case DYellow:
        return fromBgr(0x0000FF);
    case DGreen:
    case DBlue:
        return fromBgr(0xFF0000);
    case DNavy:
        return fromBgr(0x00FF00);
    case DViolet:
    case DOrang:
        return fromBgr(0xFFFFFF);
    case DCards:
        return fromBgr(0xFFB4DC);
    }
    return Qt::white;
}

// One hash, created on first use and never emptied here, holds both recoloured pictures (four key
// parts) and resampled caps (an extra WxH part).
QHash<QString, QImage>& pictureCache() {
    static QHash<QString, QImage> cache;
    return cache;
}

// A recoloured cap resampled to a free height, kept by size.
QImage resampledCap(const QString& name, TColorSB s, int klight, bool nata, int w, int h) {
    // The key holds every input of the result, so a change of scheme, lightening, nata or size
    // makes a new entry instead of reusing a wrong one.
    const QString key = QStringLiteral("%1/%2/%3/%4/%5x%6")
                            .arg(name)
                            .arg(int(s))
                            .arg(klight)
                            .arg(nata)
                            .arg(w)
                            .arg(h);
    auto& cache = pictureCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it.value();
    // Resampling starts from the recoloured picture, which is itself cached under the shorter key.
    QImage img = recolouredButtonPicture(name, s, klight, nata);
    ResizePng(img, w, h);
    return cache.insert(key, img).value();
}

} // namespace

QRgb recolourButtonPixel(QRgb px, TColorSB s, int klight, bool nata) {
    int r = qRed(px), g = qGreen(px), b = qBlue(px);
    const int a = qAlpha(px);
    if (nata) {
        // With nata, only pixels near pure red change: white (255,255,255) lies about 361 away and
        // is kept, while (200,40,40) lies about 79 away and is recoloured.
        const double d = std::sqrt(double((r - 255) * (r - 255) + g * g + b * b));
        if (d >= 180) return px; // the white gloss and dark edges keep their colour
    }
    switch (s) {
    case DRed:
        break;
    case DGreen:
        std::swap(r, g);
        break;
    // Old blue goes into red, and old red into both green and blue.
    case DBlue: {
        const int oldR = r;
        r = b;
        g = oldR;
        b = oldR;
        break;
    }
    case DNavy:
        std::swap(r, b);
        break;
    case DYellow:
        g = r;
        break;
    case DViolet:
        b = r;
        break;
    case DOrang:
        // Only red-dominant pixels change, and green is built from the already reduced blue:
        // (200,30,30) gives blue 21 and green 21 + 72 = 93.
        if (r > g && r > b) {
            b = rnd(b * 0.7);
            g = std::min(255, b + rnd(std::abs(r - b) * 0.4));
        }
        break;
    case DCards:
        if (nata) {
            const int oldR = r;
            r = rnd(oldR * 0.6);
            g = rnd(g * 0.7);
            b = oldR;
        } else {
            const int oldR = r;
            r = rnd(oldR * 0.7);
            g = 0;
            b = oldR;
        }
        break;
    }
    if (klight > 0) {
        // Moves each channel klight percent of the way to 255: a value of 100 at klight 50 gives
        // 177.5, rounded to 178.
        auto light = [klight](int v) { return rnd(v + (255 - v) * klight / 100.0); };
        r = light(r);
        g = light(g);
        b = light(b);
    }
    return qRgba(r, g, b, a);
}

QImage recolouredButtonPicture(const QString& name, TColorSB s, int klight, bool nata) {
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(name).arg(int(s)).arg(klight).arg(nata);
    auto& cache = pictureCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it.value();
    // Straight ARGB32, so the channels read per pixel are not premultiplied by alpha.
    QImage img = builtinPicture(name).convertToFormat(QImage::Format_ARGB32);
    // Red with no lightening is the picture as stored, so the pixel loop is skipped; fully
    // transparent pixels are never touched.
    if (s != DRed || klight != 0) {
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(line[x]) != 0) line[x] = recolourButtonPixel(line[x], s, klight, nata);
        }
    }
    return cache.insert(key, img).value();
}

TZovCardsButton::TZovCardsButton(QWidget* parent) : QPushButton(parent) {
    // The default size matches the default D30 height.
    resize(100, 30);
    // Qt does not clear the background before painting, so whatever lies under the transparent
    // ends of the bar shows through.
    setAttribute(Qt::WA_NoSystemBackground);
}

TZovCardsButton::TZovCardsButton(const QString& text, QWidget* parent) : TZovCardsButton(parent) {
    setText(text);
}

// Each setter only stores the value and schedules a repaint; the value takes effect on the next
// renderButton.
void TZovCardsButton::setColorSB(TColorSB v) {
    fColorSB = v;
    update();
}
void TZovCardsButton::setColorMouse(const QColor& v) {
    fColorMouse = v;
    update();
}
void TZovCardsButton::setLightFont(bool v) {
    fLightFont = v;
    update();
}
void TZovCardsButton::setGrayDis(bool v) {
    fGrayDis = v;
    update();
}
// The width is kept; only the height follows the class.
void TZovCardsButton::setHeightSB(THeightSB v) {
    fHeightSB = v;
    resize(width(), v == D30 ? 30 : (v == D45 ? 45 : 60));
    update();
}
void TZovCardsButton::setKLightSB(int v) {
    fKLightSB = std::clamp(v, 0, 100);
    update();
}
void TZovCardsButton::setKontur(bool v) {
    fKontur = v;
    update();
}
void TZovCardsButton::setSmooth(bool v) {
    fSmooth = v;
    update();
}
void TZovCardsButton::setNata(bool v) {
    fNata = v;
    update();
}
QColor TZovCardsButton::fontColor() const {
    return palette().color(QPalette::ButtonText);
}
// Kept in the palette, so the change also arrives as a PaletteChange in changeEvent.
void TZovCardsButton::setFontColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, c);
    setPalette(p);
    update();
}
void TZovCardsButton::setGlyph(const QImage& g) {
    fGlyph = g;
    update();
}
void TZovCardsButton::setGlyphLayout(TGlyphLayout l) {
    fLayout = l;
    update();
}
void TZovCardsButton::setMargin(int m) {
    fMargin = m;
    update();
}

// Holds only until the next focus change: focusInEvent sets the flag and focusOutEvent resets it
// from isDefault.
void TZovCardsButton::setButtonStyle(bool isDefaultButton) {
    fDefault = isDefaultButton;
    update();
}

int TZovCardsButton::capWidth(int height) {
    const THeightClass hc = heightClass(height);
    // Base width scaled by height over class height, rounded half to even: height 40 gives 13 · 40
    // / 45 = 11.56, so 12; the exact heights give their base widths.
    return static_cast<int>(roundHalfEven(double(hc.base) * height / hc.classHeight));
}

QRect TZovCardsButton::captionRoom() const {
    const int W = width(), H = height();
    const int w = capWidth(H);
    // A centred caption may use everything between the two caps.
    if (fMargin == -1) return {w, 0, std::max(0, W - 2 * w), H};
    const int gw = fGlyph.isNull() ? 0 : fGlyph.width();
    // Width 100 at height 30 with no glyph: cap 8 and inset 25, so the room starts at x 25 and is
    // 67 wide. Free heights go through the default branch of textInset.
    const int inset = gw + (exactHeight(H) ? textInset(H, w) : textInset(0, w));
    // With the glyph on the right, the room starts after the left cap and stops the inset short of
    // the right edge.
    if (fLayout == TGlyphLayout::Right) return {w, 0, std::max(0, W - inset - w), H};
    return {inset, 0, std::max(0, W - inset - w), H};
}

QFont TZovCardsButton::captionFont() const {
    return fitFontToBox(font(), text(), captionRoom().size());
}

TButtonDrawState TZovCardsButton::currentState() const {
    TButtonDrawState s;
    // Taken from the live widget; snapshot lets callers pass any other state.
    s.selected = isDown();
    s.disabled = !isEnabled();
    s.focused = hasFocus();
    return s;
}

void TZovCardsButton::renderButton(QPainter& painter, const TButtonDrawState& state) {
    const int W = width();
    const int H = height();
    const THeightClass hc = heightClass(H);
    const bool exact = exactHeight(H);
    const int w = capWidth(H);
    // Nata letter plus height class, e.g. "R44" at height 40; the parts _L, _R and _2 are appended
    // to it.
    const QString set = QLatin1Char(fNata ? 'Q' : 'R') + QString::fromLatin1(hc.set);
    const int k = fKLightSB;

    // The work picture starts transparent, so what lies under the button shows at its ends.
    QImage work(W, H, QImage::Format_ARGB32_Premultiplied);
    work.fill(Qt::transparent);
    {
        QPainter p(&work);
        // Caps are one row shorter than the button and the right cap ends one column before the
        // edge, so the one-pixel shift of a pressed button keeps the picture inside it.
        const int capH = std::max(0, H - 1);
        auto drawCap = [&](const QString& part, int x) {
            const QString name = set + part;
            // Exact heights, and free heights without smoothing, stretch the cached picture into
            // the cap rectangle; smooth free heights draw a cap resampled to exactly w by capH.
            if (exact) {
                p.drawImage(QRect(x, 0, w, capH),
                            recolouredButtonPicture(name, fColorSB, k, fNata));
            } else if (fSmooth) {
                p.drawImage(x, 0, resampledCap(name, fColorSB, k, fNata, w, capH));
            } else {
                p.drawImage(QRect(x, 0, w, capH),
                            recolouredButtonPicture(name, fColorSB, k, fNata));
            }
        };
        drawCap(QStringLiteral("_L"), 0);
        drawCap(QStringLiteral("_R"), W - w - 1);
        if (!exact || fNata || fColorSB == DCards) {
            const int cw = W - 2 * w;
            if (cw > 0)
                p.drawImage(
                    QRect(w, 0, cw, capH),
                    recolouredButtonPicture(set + QStringLiteral("_2"), fColorSB, k, fNata));
        } else {
            // The table needs at least H - 1 entries: row i - 1 takes entry i - 1, for i from 1 to
            // H - 1.
            const auto table = buttonShadingTable(H);
            for (int i = 1; i <= H - 1; ++i) {
                const QRgb c =
                    recolourButtonPixel(fromBgr(table[size_t(i - 1)]).rgb(), fColorSB, k, false);
                for (int x = w; x < W - w - 1; ++x)
                    reinterpret_cast<QRgb*>(work.scanLine(i - 1))[x] = c | 0xFF000000u;
            }
        }
        // A Top glyph is not drawn here.
        if (!fGlyph.isNull() && fLayout != TGlyphLayout::Top) {
            const int gw = fGlyph.width(), gh = fGlyph.height();
            // Centred in the H - 1 rows the caps cover: height 30 with glyph height 16 gives 6.5,
            // rounded to 6.
            const int top = static_cast<int>(roundHalfEven((H - gh - 1) / 2.0));
            const int inset = exact ? glyphInset(H, w) : rnd(w * 1.6);
            int gx = inset;
            // Bottom only centres the glyph horizontally; vertically it stays centred like the
            // others.
            if (fLayout == TGlyphLayout::Right)
                gx = W - gw - inset;
            else if (fLayout == TGlyphLayout::Bottom)
                gx = (W - gw) / 2;
            p.drawImage(gx, top, fGlyph);
        }
    }
    const int off = state.selected ? 1 : 0;
    painter.drawImage(off, off, work);

    // Caption.
    QColor colour = fontColor();
    // The order sets precedence: disabled beats hover, and disabled without grayDis falls back to
    // the normal colour even under the mouse.
    if (fMouseOver && fLightFont) colour = fColorMouse;
    if (state.disabled) colour = fGrayDis ? fromBgr(0xC0C0C0) : fontColor();
    QRect textRect(off, off, W, H);
    if (fNata) textRect.translate(0, -1);
    int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    if (fMargin == -1) {
        flags |= Qt::AlignHCenter;
    } else {
        const QRect room = captionRoom();
        textRect.setLeft(textRect.left() + room.left());
        // QRect's right edge is inclusive, hence the minus one.
        textRect.setRight(textRect.left() + room.width() - 1);
        flags |= fLayout == TGlyphLayout::Right ? Qt::AlignRight : Qt::AlignLeft;
    }
    painter.setFont(captionFont());
    painter.setPen(colour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(textRect, flags, text());

    // The hook runs after the caption and before the focus mark, so the mark is drawn over
    // whatever the hook paints.
    if (OnDrawButton) OnDrawButton(*this, painter, rect(), state);

    // Focus mark.
    if (state.focused && fDefault && fKontur) {
        // The mark needs focus, the default flag and kontur; focusInEvent gives every focused
        // button the default flag.
        const int c = off;
        painter.save();
        if (!fNata) {
            int gx, gy, corner;
            switch (H) {
            case 30:
                gx = 7, gy = 4, corner = 7;
                break;
            case 45:
                gx = 9, gy = 5, corner = 9;
                break;
            case 60:
                gx = 11, gy = 6, corner = 11;
                break;
            default: {
                // Free heights scale the frame: height 40 gives b 5, gx round(9.6) = 10 and a
                // corner of 10.
                const int b = H <= 20 ? 3 : (H <= 30 ? 4 : (H <= 60 ? 5 : 6));
                gx = rnd(w * 0.8);
                gy = b;
                corner = 2 * b;
            }
            }
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(focusPen(fColorSB), 1));
            painter.setBrush(Qt::NoBrush);
            // An aliased one-pixel outline of QRect(x, y, w, h) covers x..x + w, so this
            // spans (c + gx, c + gy) to (W + c - gx, H + c - gy) with the far edges excluded.
            const QRect r(c + gx, c + gy, W - 2 * gx - 1, H - 2 * gy - 1);
            // The radii are half the corner value, e.g. 3.5 at height 30.
            painter.drawRoundedRect(r, corner / 2.0, corner / 2.0);
        } else {
            const int s = H <= 20 ? 3 : (H <= 30 ? 4 : (H <= 45 ? 5 : (H <= 60 ? 6 : 7)));
            // The dot inset is fixed at exact heights and equals the cap width at free ones; top
            // centres the dot, so height 30 with size 4 gives 13.
            const int inset = exact ? (H == 30 ? 10 : (H == 45 ? 13 : 15)) : w;
            const int top = c + static_cast<int>(roundHalfEven(H / 2.0 - s / 2.0));
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(focusDot(fColorSB));
            painter.drawEllipse(QRect(c + inset, top, s, s));
            // Mirror of the left dot, at the same inset from the right edge.
            painter.drawEllipse(QRect(W + c - inset - s, top, s, s));
        }
        // Undoes the render hint, pen and brush, so the painter is returned as it came.
        painter.restore();
    }
}

QImage TZovCardsButton::snapshot(const TButtonDrawState& state) {
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    renderButton(p, state);
    return img;
}

void TZovCardsButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    renderButton(p, currentState());
}

void TZovCardsButton::enterEvent(QEnterEvent* event) {
    // Recorded before the base handler and the callback run, so both see mouseOver() as true.
    fMouseOver = true;
    update();
    QPushButton::enterEvent(event);
    if (OnMouseEnter) OnMouseEnter(*this);
}

void TZovCardsButton::leaveEvent(QEvent* event) {
    fMouseOver = false;
    update();
    QPushButton::leaveEvent(event);
    if (OnMouseLeave) OnMouseLeave(*this);
}

// The focused button is the one that acts on Enter, so it is the default while it has focus.
void TZovCardsButton::focusInEvent(QFocusEvent* event) {
    // Set before the base handler, so the repaint that follows shows the focus mark.
    fDefault = true;
    QPushButton::focusInEvent(event);
    update();
}

void TZovCardsButton::focusOutEvent(QFocusEvent* event) {
    // Goes back to whether the button is the window's default, dropping any value set by
    // setButtonStyle.
    fDefault = isDefault();
    QPushButton::focusOutEvent(event);
    update();
}

void TZovCardsButton::changeEvent(QEvent* event) {
    // These changes alter the caption's colour or font; the event still reaches the base class.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::PaletteChange)
        update();
    QPushButton::changeEvent(event);
}

} // namespace vantor
