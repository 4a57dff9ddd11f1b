// The radio pack "ZovRadio02.dll": the switch pictures (on, off), the eleven steps of the volume
// scale, the frame of the scale and the logos of the stations we ship. PNG pictures stored as
// raw data, as the game reads them.
#include "media/radio.h"

#include "assets/art.h"
#include "recipes.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vantor::tool {
namespace {

using namespace vantor::art;

std::vector<std::uint8_t> pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// The switch: a brass plate with a lever up and a green lamp (on), or down and a red lamp (off).
QImage switchPicture(bool on) {
    const int w = 120, h = 58;
    QImage img = blank(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    glossyRoundRect(p, QRectF(1, 1, w - 2, h - 2), 10, QColor(150, 100, 50), QColor(70, 40, 15));
    // The slot and its lever.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 25, 10));
    p.drawRoundedRect(QRectF(18, 10, 16, h - 20), 7, 7);
    glossyDisc(p, QRectF(15, on ? 8 : h - 26, 22, 18), QColor(230, 220, 200));
    // The lamp.
    const QColor lampColour = on ? QColor(40, 230, 70) : QColor(230, 40, 30);
    QRadialGradient glow(QPointF(58, h / 2.0), 16);
    glow.setColorAt(0, lampColour.lighter(160));
    glow.setColorAt(0.6, lampColour);
    glow.setColorAt(1, lampColour.darker(200));
    p.setBrush(glow);
    p.setPen(QPen(QColor(40, 25, 10), 1.5));
    p.drawEllipse(QPointF(58, h / 2.0), 12, 12);
    outlinedText(p, QRectF(74, 0, w - 80, h), on ? QStringLiteral("ON") : QStringLiteral("OFF"),
                 sansFont(18), QColor(255, 240, 200), QColor(60, 30, 10), 2);
    return img;
}

// Volume step 0 to 10: ten bars rising from left to right, the first `step` of them lit.
QImage volumePicture(int step) {
    const int w = 235, h = 40;
    QImage img = blank(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 10; ++i) {
        const double barHeight = 8 + (h - 10) * (i + 1) / 10.0;
        const QRectF bar(4 + i * 23, h - 2 - barHeight, 18, barHeight);
        const bool lit = i < step;
        const QColor colour = !lit    ? QColor(90, 80, 70)
                              : i < 6 ? QColor(60, 200, 70)
                              : i < 8 ? QColor(240, 200, 40)
                                      : QColor(230, 60, 40);
        glossyRoundRect(p, bar, 3, colour, colour.darker(180));
    }
    return img;
}

// The frame round the logo and the scale: polished wood with an open middle.
QImage framePicture() {
    const int w = 400, h = 110;
    QImage img = blank(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer, inner;
    outer.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 14, 14);
    inner.addRoundedRect(QRectF(9, 9, w - 18, h - 18), 8, 8);
    QLinearGradient wood(0, 0, 0, h);
    wood.setColorAt(0, QColor(170, 110, 60));
    wood.setColorAt(0.5, QColor(120, 70, 30));
    wood.setColorAt(1, QColor(80, 45, 20));
    p.setPen(QPen(QColor(50, 25, 10), 1.5));
    p.setBrush(wood);
    p.drawPath(outer.subtracted(inner));
    // The divider between the logo and the scale.
    p.fillRect(QRectF(139, 9, 4, h - 18), QColor(90, 55, 25));
    return img;
}

QImage logoPicture(const QString& title, const QColor& base) {
    const int w = 120, h = 82;
    QImage img = blank(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    glossyRoundRect(p, QRectF(2, 2, w - 4, h - 4), 10, base, base.darker(200));
    // Radio waves from a mast.
    p.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QPointF mast(w / 2.0, 34);
    for (int r = 8; r <= 24; r += 8)
        p.drawArc(QRectF(mast.x() - r, mast.y() - r, 2 * r, 2 * r), 40 * 16, 100 * 16);
    p.drawLine(mast, mast + QPointF(-7, 18));
    p.drawLine(mast, mast + QPointF(7, 18));
    outlinedText(p, QRectF(4, 52, w - 8, 26), title, sansFont(16), Qt::white, base.darker(250), 2);
    return img;
}

} // namespace

bool addRadio(TPackWriter& writer, const TBuildOptions&, std::string& why) {
    bool ok =
        writer.addRcData("RRADIO_MAING", pngBytes(switchPicture(true))) &&
        writer.addRcData("RRADIO_MAINR", pngBytes(switchPicture(false))) &&
        writer.addRcData("RRADIO_RAMKA", pngBytes(framePicture())) &&
        writer.addRcData(kDefaultStationLogo,
                         pngBytes(logoPicture(QStringLiteral("RADIO"), QColor(70, 90, 130)))) &&
        writer.addRcData("RRADIO_LOGO_LUMORA",
                         pngBytes(logoPicture(QStringLiteral("Lumora"), QColor(150, 30, 60))));
    for (int step = 0; ok && step <= 10; ++step)
        ok = writer.addRcData(volumePictureName(step * 10), pngBytes(volumePicture(step)));
    if (!ok) why = "a radio picture could not be added";
    return ok;
}

} // namespace vantor::tool
