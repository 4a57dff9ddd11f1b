// The flags of the radio's countries, by the three-character codes its station list uses.
#include "assets/art.h"

#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace vantor::art {

// Returns a w×h flag for one of the radio's country codes. Codes that the language list also draws
// are handed to flag(); the rest are painted here from stripes, crosses and simple shapes, and any
// other code gives a plain grey field. Every flag painted here gets a one-pixel dark border at the
// end.
QImage radioFlag(const QString& code, int w, int h) {
    // The countries the language list already draws.
    static const QHash<QString, QString> shared = {{QStringLiteral("RUS"), QStringLiteral("Rus")},
                                                   {QStringLiteral("UK0"), QStringLiteral("Eng")},
                                                   {QStringLiteral("DE0"), QStringLiteral("Deu")},
                                                   {QStringLiteral("FRA"), QStringLiteral("Fra")},
                                                   {QStringLiteral("ITA"), QStringLiteral("Ita")},
                                                   {QStringLiteral("CZ0"), QStringLiteral("Cze")},
                                                   {QStringLiteral("ESP"), QStringLiteral("Spa")},
                                                   {QStringLiteral("CHI"), QStringLiteral("Chi")},
                                                   {QStringLiteral("JAP"), QStringLiteral("Jap")},
                                                   {QStringLiteral("SK0"), QStringLiteral("Kor")}};
    // The early return skips the border drawn below, so these flags come out exactly as flag()
    // paints them.
    if (shared.contains(code)) return flag(shared.value(code), w, h);

    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    // Antialiasing is on only for widths above 20, so the 21×14 radio flags the catalogue asks for
    // are smoothed, while narrower flags keep hard pixel edges.
    p.setRenderHint(QPainter::Antialiasing, w > 20);
    p.setPen(Qt::NoPen);
    // Paints horizontal stripes from top to bottom, with one weight for each colour. A stripe's
    // height is h × weight / sum of weights. Each stripe is filled one pixel taller so that
    // fractional edges leave no gap before the next stripe covers it. For example, LAT {2, 1, 2}
    // at h = 14 gives heights 5.6, 2.8 and 5.6, starting at y 0, 5.6 and 8.4.
    auto rows = [&](std::initializer_list<QColor> colours, std::initializer_list<double> parts) {
        double total = 0;
        for (double part : parts) total += part;
        double y = 0;
        auto part = parts.begin();
        for (const QColor& colour : colours) {
            const double height = h * *part++ / total;
            p.fillRect(QRectF(0, y, w, height + 1), colour);
            y += height;
        }
    };
    // Same as rows but as vertical bands from left to right. For example, CAN {1, 2, 1} at w = 21
    // gives widths 5.25, 10.5 and 5.25.
    auto columns = [&](std::initializer_list<QColor> colours, std::initializer_list<double> parts) {
        double total = 0;
        for (double part : parts) total += part;
        double x = 0;
        auto part = parts.begin();
        for (const QColor& colour : colours) {
            const double width = w * *part++ / total;
            p.fillRect(QRectF(x, 0, width + 1, h), colour);
            x += width;
        }
    };
    // Fills the field, then lays a vertical bar 14% wide starting at 30% of the width and a
    // horizontal bar over the middle fifth of the height, so the crossing sits left of centre.
    auto nordicCross = [&](const QColor& field, const QColor& cross) {
        img.fill(field);
        p.fillRect(QRectF(w * 0.3, 0, w * 0.14, h), cross);
        p.fillRect(QRectF(0, h * 0.4, w, h * 0.2), cross);
    };
    const QColor white(255, 255, 255), red(206, 17, 38), yellow(255, 206, 0);
    if (code == QLatin1String("UA0")) {
        rows({QColor(0, 87, 183), yellow}, {1, 1});
    } else if (code == QLatin1String("BEL")) {
        rows({QColor(200, 49, 60), QColor(0, 150, 60)}, {2, 1});
        // Painted after the stripes, so this band covers their left 12%.
        p.fillRect(QRectF(0, 0, w * 0.12, h), white);
    } else if (code == QLatin1String("MOL")) {
        columns({QColor(0, 70, 174), yellow, QColor(204, 9, 47)}, {1, 1, 1});
    } else if (code == QLatin1String("EST")) {
        rows({QColor(0, 114, 206), QColor(0, 0, 0), white}, {1, 1, 1});
    } else if (code == QLatin1String("LAT")) {
        rows({QColor(158, 48, 57), white, QColor(158, 48, 57)}, {2, 1, 2});
    } else if (code == QLatin1String("LIT")) {
        rows({QColor(253, 185, 19), QColor(0, 106, 68), QColor(193, 39, 45)}, {1, 1, 1});
    } else if (code == QLatin1String("ARM")) {
        rows({QColor(217, 0, 18), QColor(0, 51, 160), QColor(242, 168, 0)}, {1, 1, 1});
    } else if (code == QLatin1String("GEO")) {
        // Unlike nordicCross, the vertical bar starts at 43% and is 14% wide, so it is centred at
        // exactly half the width.
        img.fill(white);
        p.fillRect(QRectF(w * 0.43, 0, w * 0.14, h), QColor(255, 0, 0));
        p.fillRect(QRectF(0, h * 0.4, w, h * 0.2), QColor(255, 0, 0));
    } else if (code == QLatin1String("AZE")) {
        rows({QColor(0, 181, 226), QColor(239, 51, 64), QColor(80, 158, 47)}, {1, 1, 1});
    } else if (code == QLatin1String("KZ0")) {
        img.fill(QColor(0, 175, 202));
        p.setBrush(QColor(254, 197, 4));
        // The disc's radius comes from the height only, and it sits slightly above the middle (45%
        // of h).
        p.drawEllipse(QPointF(w * 0.5, h * 0.45), h * 0.2, h * 0.2);
    } else if (code == QLatin1String("UZ0")) {
        // The weights sum to 18.2, so at h = 14 each wide band is about 4.6 px and each thin red
        // line about 0.46 px, which still shows through the one-pixel overlap.
        rows({QColor(0, 153, 181), red, white, red, QColor(30, 181, 58)}, {6, 0.6, 5, 0.6, 6});
    } else if (code == QLatin1String("USA")) {
        // There are 13 equal stripes: even indices are red and odd ones white, so the top and
        // bottom stripes are red.
        for (int i = 0; i < 13; ++i)
            p.fillRect(QRectF(0, h * i / 13.0, w, h / 13.0 + 1),
                       i % 2 ? white : QColor(178, 34, 52));
        // The canton spans 40% of the width and the top seven stripe heights.
        p.fillRect(QRectF(0, 0, w * 0.4, h * 7 / 13.0), QColor(60, 59, 110));
    } else if (code == QLatin1String("CAN")) {
        columns({QColor(216, 6, 33), white, QColor(216, 6, 33)}, {1, 2, 1});
        p.setBrush(QColor(216, 6, 33));
        // A seven-point shape, drawn in the red of the side bands, in the middle of the white
        // centre band.
        p.drawPolygon(QPolygonF({QPointF(w * 0.5, h * 0.2), QPointF(w * 0.62, h * 0.55),
                                 QPointF(w * 0.52, h * 0.55), QPointF(w * 0.52, h * 0.8),
                                 QPointF(w * 0.48, h * 0.8), QPointF(w * 0.48, h * 0.55),
                                 QPointF(w * 0.38, h * 0.55)}));
    } else if (code == QLatin1String("AUS")) {
        img.fill(QColor(1, 33, 105));
        // The "Eng" flag is rendered at full w×h and then scaled into the top-left quarter.
        p.drawImage(QRectF(0, 0, w / 2.0, h / 2.0), flag(QStringLiteral("Eng"), w, h));
        p.setBrush(white);
        // The star positions are fractions of the width and height. The radius h × 0.05 + 0.5
        // keeps the stars at least half a pixel wide; at h = 14 it is 1.2 px.
        for (const QPointF& star : {QPointF(0.25, 0.75), QPointF(0.75, 0.3), QPointF(0.65, 0.6),
                                    QPointF(0.85, 0.55), QPointF(0.75, 0.85)})
            p.drawEllipse(QPointF(w * star.x(), h * star.y()), h * 0.05 + 0.5, h * 0.05 + 0.5);
    } else if (code == QLatin1String("NED")) {
        rows({QColor(174, 28, 40), white, QColor(33, 70, 139)}, {1, 1, 1});
    } else if (code == QLatin1String("SWE")) {
        nordicCross(QColor(0, 106, 167), QColor(254, 204, 0));
    } else if (code == QLatin1String("BRA")) {
        img.fill(QColor(0, 156, 59));
        p.setBrush(QColor(255, 223, 0));
        p.drawPolygon(QPolygonF({QPointF(w * 0.5, h * 0.1), QPointF(w * 0.92, h * 0.5),
                                 QPointF(w * 0.5, h * 0.9), QPointF(w * 0.08, h * 0.5)}));
        p.setBrush(QColor(0, 39, 118));
        p.drawEllipse(QPointF(w * 0.5, h * 0.5), h * 0.22, h * 0.22);
    } else if (code == QLatin1String("IND")) {
        rows({QColor(255, 153, 51), white, QColor(19, 136, 8)}, {1, 1, 1});
        // The pen is at least 1 px wide, and the ring is left unfilled so the white stripe shows
        // inside it.
        p.setPen(QPen(QColor(0, 0, 128), std::max(1.0, h / 20.0)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(w * 0.5, h * 0.5), h * 0.13, h * 0.13);
    } else {
        img.fill(QColor(200, 200, 200)); // a code no country has
    }
    // The border is drawn with antialiasing off so the 1 px pen lands on whole pixels. drawRect(0,
    // 0, w−1, h−1) then outlines exactly the outermost row and column.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, w - 1, h - 1);
    return img;
}

} // namespace vantor::art
