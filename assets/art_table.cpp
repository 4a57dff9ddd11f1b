/*
 * Paints the table pictures: the felt cloth, a flat table used while recording, speech bubbles,
 * gilt panel frames, turn arrows, move clocks, and the panel, digits and page signs of a
 * seven-segment clock. Each function creates and returns its own image of the size it is given,
 * and none keeps state between calls. Only the segment and sign tables are static. felt and the
 * recording table paint opaque RGB32 images. The others start from blank(w, h, true), paint with a
 * QPainter and helpers declared in art.h, and mostly turn antialiasing on.
 */
#include "assets/art.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace vantor::art {

// Computes every pixel directly rather than through a painter. For the same seed and size, the
// noise sequence and so the image are always identical.
QImage felt(int w, int h, int seed) {
    QImage img(w, h, QImage::Format_RGB32);
    // Cloth: a lit centre, darker rim, and a fine deterministic weave of noise.
    const double cx = w / 2.0, cy = h / 2.0;
    const double maxD = std::sqrt(cx * cx + cy * cy);
    // The seed is mixed into the generator's starting state. The catalogue uses seeds 1 and 2, so
    // its two felts get different noise.
    unsigned s = 0x9E3779B9u ^ static_cast<unsigned>(seed);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Linear congruential step modulo 2^32, advanced once per pixel in row order.
            s = s * 1664525u + 1013904223u;
            // The top eight bits are used, since the low bits of a power-of-two-modulus generator
            // repeat with short periods. n ranges from −0.5 to +0.5.
            const double n = ((s >> 24) & 0xFF) / 255.0 - 0.5;
            // Two regular diagonal patterns: +0.6 on every third x+y diagonal and −0.5 on every
            // fifth x−y diagonal. They are weighted much less than the noise below.
            const double weave =
                ((x + y) % 3 == 0 ? 0.6 : 0.0) + ((x - y + 3000) % 5 == 0 ? -0.5 : 0.0);
            // d is 0 at the centre and 1 at the corners. The light then falls from 1.08 at the
            // centre to 0.66 at the corners.
            const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / maxD;
            const double light = 1.08 - 0.42 * d * d;
            const double v = light + n * 0.07 + weave * 0.025;
            // Channels are a fixed green scaled by v. At the centre, v ≈ 1.08 gives green int(118
            // × 1.08) = 127; at a corner, v ≈ 0.66 gives 77. The clamp keeps noise peaks within
            // 0–255.
            const int r = std::clamp(int(18 * v), 0, 255);
            const int g = std::clamp(int(118 * v), 0, 255);
            const int b = std::clamp(int(48 * v), 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return img;
}

QImage plainRecordingBackground(int w, int h) {
    // Flat colours only: a recorded game compresses best on an even table.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0, 110, 40));
    QPainter p(&img);
    // A 6 px pen centred on a rectangle inset 3 px covers pixels 0 through 6 on each side. On the
    // 760×500 table, the dark border therefore runs flush with the edges.
    p.setPen(QPen(QColor(0, 80, 28), 6));
    p.drawRect(3, 3, w - 7, h - 7);
    return img;
}

// The corner radius of half the height makes both ends fully round, giving a pill shape. The
// half-pixel offset keeps one-pixel outlines on whole pixels.
QImage bubble(const QColor& base, int w, int h) {
    QImage img = blank(w, h, true);
    QPainter p(&img);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    glossyRoundRect(p, r, h / 2.0 - 0.5, base, base.darker(190));
    return img;
}

// Accepts "super", "memo" or any other kind, which all get the default parchment. k scales line
// widths and radii with the smaller side over 60, and is never below 1. For 298×194, k ≈ 3.23; for
// 130×60, k = 1.
QImage frame(const QString& kind, int w, int h) {
    QImage img = blank(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double k = std::max(1.0, std::min(w, h) / 60.0);
    const QRectF outer(0.5, 0.5, w - 1, h - 1);
    const QColor gold(205, 160, 50), goldDark(130, 90, 20);
    QLinearGradient gg(0, 0, 0, h);
    gg.setColorAt(0, gold.lighter(140));
    gg.setColorAt(0.5, gold);
    gg.setColorAt(1, goldDark);
    p.setPen(QPen(goldDark.darker(130), 1));
    p.setBrush(gg);
    const double radius = 6 * k;
    p.drawRoundedRect(outer, radius, radius);
    // The gilt band between the outer edge and the paper is 9k for "super" and 5k for the others.
    // For example, GFrameSuper gets about 29 px.
    const double band = (kind == QLatin1String("super") ? 9 : 5) * k;
    const QRectF inner = outer.adjusted(band, band, -band, -band);
    QLinearGradient pg(inner.topLeft(), inner.bottomRight());
    if (kind == QLatin1String("memo")) {
        pg.setColorAt(0, QColor(252, 250, 238));
        pg.setColorAt(1, QColor(236, 230, 206));
    } else {
        pg.setColorAt(0, QColor(255, 248, 222));
        pg.setColorAt(1, QColor(240, 222, 176));
    }
    p.setPen(QPen(goldDark, 1));
    p.setBrush(pg);
    p.drawRoundedRect(inner, radius * 0.6, radius * 0.6);
    p.setPen(QPen(QColor(255, 240, 180, 180), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer.adjusted(2, 2, -2, -2), radius, radius);
    if (kind == QLatin1String("super")) {
        // Corner ornaments: one suit in each corner of the gilt border, where no text of the
        // panel ever goes.
        const double half = band / 2;
        // Each ornament is centred half a band plus 2 px in from its corner, which puts it in the
        // middle of the gilt border.
        const QPointF corners[4] = {outer.topLeft() + QPointF(half + 2, half + 2),
                                    outer.topRight() + QPointF(-half - 2, half + 2),
                                    outer.bottomLeft() + QPointF(half + 2, -half - 2),
                                    outer.bottomRight() + QPointF(-half - 2, -half - 2)};
        for (int i = 0; i < 4; ++i) {
            const QPointF c = corners[i];
            p.setPen(Qt::NoPen);
            // Corners 0 and 3, top-left and bottom-right, are red; corners 1 and 2 are dark. The
            // corner index is also suitPath's first argument.
            p.setBrush(i % 3 == 0 ? QColor(190, 20, 30) : QColor(30, 30, 40));
            p.drawPath(suitPath(
                i, QRectF(c.x() - 0.3 * band, c.y() - 0.36 * band, 0.6 * band, 0.72 * band)));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(goldDark, 0.8 * k, Qt::DotLine));
        p.drawRoundedRect(inner.adjusted(2 * k, 2 * k, -2 * k, -2 * k), radius * 0.5, radius * 0.5);
    }
    return img;
}

// The path is always built pointing upward. For a downward pointer, the translate to (w, h) and
// the 180° rotation flip the same path in place within the w×h box.
QImage pointer(bool up, int w, int h) {
    QImage img = blank(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (!up) {
        p.translate(w, h);
        p.rotate(180);
    }
    // An upward arrow with a rounded shaft; gold with a bright edge so it shows on any cloth.
    QPainterPath a;
    a.moveTo(w * 0.5, h * 0.03);
    a.lineTo(w * 0.96, h * 0.42);
    a.lineTo(w * 0.66, h * 0.42);
    a.lineTo(w * 0.66, h * 0.94);
    a.quadTo(w * 0.5, h * 0.99, w * 0.34, h * 0.94);
    a.lineTo(w * 0.34, h * 0.42);
    a.lineTo(w * 0.04, h * 0.42);
    a.closeSubpath();
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(255, 236, 130));
    g.setColorAt(0.5, QColor(250, 200, 40));
    g.setColorAt(1, QColor(190, 120, 10));
    p.setPen(QPen(QColor(100, 60, 0), std::max(1.0, w / 20.0)));
    p.setBrush(g);
    p.drawPath(a);
    p.setPen(QPen(QColor(255, 255, 230, 200), std::max(1.0, w / 30.0)));
    // A bright stroke along the upper-left slope of the head, drawn after the fill so it sits on
    // top.
    p.drawLine(QPointF(w * 0.5, h * 0.1), QPointF(w * 0.18, h * 0.38));
    return img;
}

// Twelve tick marks, one every 30°, run from 40% to 46% of the width out from the centre. At w =
// 40 they span 16 to 18.4 px.
QImage moveClock(bool red, int w, int h) {
    QImage img = blank(w, h, true);
    QPainter p(&img);
    const QColor base = red ? QColor(200, 20, 20) : QColor(245, 205, 30);
    glossyDisc(p, QRectF(1, 1, w - 2, h - 2), base);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(base.darker(200), std::max(1.0, w / 20.0)));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const QPointF c(w / 2.0, h / 2.0);
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (w * 0.40),
                   c + QPointF(std::cos(a), std::sin(a)) * (w * 0.46));
    }
    return img;
}

// The insets are fixed in pixels whatever the size: the dark window starts 8 px in at the sides
// and 10 px in at the top and bottom.
QImage clockPanel(int w, int h) {
    QImage img = blank(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(70, 70, 80));
    g.setColorAt(1, QColor(20, 20, 26));
    p.setPen(QPen(QColor(180, 150, 60), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 16, 24));
    p.drawRoundedRect(QRectF(8, 10, w - 16, h - 20), 4, 4);
    return img;
}

// digit 0–9 draws a numeral, 10 draws a colon and 11 draws a minus sign.
QImage clockDigit(const QColor& colour, int digit, int w, int h) {
    QImage img = blank(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (digit == 10) { // the colon
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The dot radius follows the smaller side. For the 5×16 colon, r = 2.
        const double r = std::min(w, h) * 0.4;
        p.drawEllipse(QPointF(w / 2.0, h * 0.25), r, r);
        p.drawEllipse(QPointF(w / 2.0, h * 0.75), r, r);
        return img;
    }
    // Seven segments, the unlit ones faintly visible as on a real display; 11 is the minus.
    static const int segs[12] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D,
                                 0x7D, 0x07, 0x7F, 0x6F, 0,    0x40};
    // The stroke width t is 18% of the width but never below 2 px. m keeps the round caps inside
    // the image. For w = 18, t ≈ 3.24 and m ≈ 1.94.
    const double t = std::max(2.0, w * 0.18);
    const double m = t * 0.6;
    // Six anchor points: the four corners and the middle of the left and right edges. Bit i of a
    // segs entry lights the segment lines[i].
    const QPointF a(m, m), b(w - m, m), c(m, h / 2.0), d(w - m, h / 2.0), e(m, h - m),
        f(w - m, h - m);
    const std::pair<QPointF, QPointF> lines[7] = {{a, b}, {b, d}, {d, f}, {e, f},
                                                  {c, e}, {a, c}, {c, d}};
    QColor dim = colour;
    dim.setAlpha(40);
    for (int i = 0; i < 7; ++i) {
        // 11 selects the minus entry; any other value indexes the table with digit % 10.
        const bool on = segs[digit == 11 ? 11 : digit % 10] & (1 << i);
        p.setPen(QPen(on ? colour : dim, t, Qt::SolidLine, Qt::RoundCap));
        const QPointF dir = lines[i].second - lines[i].first;
        const double len = std::hypot(dir.x(), dir.y());
        // Both ends are pulled in by 0.7t so the round caps of segments meeting at a corner stay
        // apart. For t ≈ 3.24, each end loses about 2.27 px.
        const QPointF u = dir / len * (t * 0.7);
        p.drawLine(lines[i].first + u, lines[i].second - u);
    }
    return img;
}

QImage clockSign(const QColor& colour, int page, int w, int h) {
    static const char* signs[8] = {"?", "%", "#", "W", "A", "@", "Z", "+"};
    QImage img = blank(w, h, true);
    QPainter p(&img);
    // The page is clamped to 0–7, so values outside that range draw the first or last sign. The
    // text uses a font 70% of the height and a translucent black outline 1 px wide.
    outlinedText(p, QRectF(0, 0, w, h), QString::fromLatin1(signs[std::clamp(page, 0, 7)]),
                 sansFont(h * 0.7), colour, QColor(0, 0, 0, 160), 1);
    return img;
}

} // namespace vantor::art
