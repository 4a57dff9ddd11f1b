// The calendar pack: the blank tear-off page drawn by code, and the signs of the zodiac, the
// animals of the years and the holiday pictures rendered from Noto Color Emoji glyphs onto a
// small coloured card. Every picture the calendar pages can ask for is made, or the pack fails.
#include "calendar/calendar.h"
#include "recipes.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <map>

namespace vantor::tool {
namespace {

// The holiday and animal pictures fill the page below its number band, from (3, 27).
constexpr int kPictureWidth = 54, kPictureHeight = 68;
// The sign of the zodiac sits under the month name, from (17, 65).
constexpr int kSignSize = 26;

std::vector<std::uint8_t> pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The glyph each picture shows.
const std::map<std::string, const char*>& glyphs() {
    static const std::map<std::string, const char*> kGlyphs = {
        // signs of the zodiac, Aries to Pisces
        {"R_01", "♈️"},
        {"R_02", "♉️"},
        {"R_03", "♊️"},
        {"R_04", "♋️"},
        {"R_05", "♌️"},
        {"R_06", "♍️"},
        {"R_07", "♎️"},
        {"R_08", "♏️"},
        {"R_09", "♐️"},
        {"R_10", "♑️"},
        {"R_11", "♒️"},
        {"R_12", "♓️"},
        // animals of the years
        {"R_VOSKRIS", "🐀"},
        {"R_VOSBULL", "🐂"},
        {"R_VOSTIGR", "🐅"},
        {"R_VOSRABB", "🐇"},
        {"R_VOSDRAG", "🐉"},
        {"R_VOSSNAK", "🐍"},
        {"R_VOSHORS", "🐎"},
        {"R_VOSKOZA", "🐐"},
        {"R_VOSMONK", "🐒"},
        {"R_VOSPETU", "🐓"},
        {"R_VOSDOG0", "🐕"},
        {"R_VOSPIG0", "🐖"},
        // holidays
        {"R_NEWYEAR", "🎄"},
        {"R_KATKING", "👑"},
        {"R_ROZHDES", "👼"},
        {"R_KRESHEN", "💧"},
        {"R_STUDENT", "🎓"},
        {"R_BURNS00", "🥃"},
        {"R_USAFLAG", "🇺🇸"},
        {"R_CREPES0", "🥞"},
        {"R_GROUNDH", "🐿️"},
        {"R_USAPRES", "🎩"},
        {"R_LOVE000", "💘"},
        {"R_RUSARMY", "🛡️"},
        {"R_ENGDAVI", "🏴󠁧󠁢󠁷󠁬󠁳󠁿"},
        {"R_WOMEN00", "💐"},
        {"R_SHAMROC", "☘️"},
        {"R_FALLAS0", "🔥"},
        {"R_THEATRE", "🎭"},
        {"R_FOOLDAY", "🤡"},
        {"R_PRABLAG", "😇"},
        {"R_COSMOS0", "🚀"},
        {"R_EARTH00", "🌍"},
        {"R_ENGROSE", "🌹"},
        {"R_BOOK000", "📚"},
        {"R_MAYDAY0", "🌷"},
        {"R_ENGMAYD", "🌸"},
        {"R_FRAVICT", "✌️"},
        {"R_RUSORDN", "🎖️"},
        {"R_MOTHERS", "💝"},
        {"R_CHILD00", "🧸"},
        {"R_RUSFLAG", "🇷🇺"},
        {"R_FATHERS", "👔"},
        {"R_FRAMUSI", "🎸"},
        {"R_TORO000", "🐃"},
        {"R_FAMILY0", "👪"},
        {"R_FRAFLAG", "🇫🇷"},
        {"R_MOON000", "🌕"},
        {"R_KATASSU", "💫"},
        {"R_APPLE00", "🍎"},
        {"R_PRAUSPE", "⛪"},
        {"R_KNOWLED", "🏫"},
        {"R_USALABO", "🛠️"},
        {"R_ALLPROG", "💻"},
        {"R_MUSIC00", "🎵"},
        {"R_DEUFLAG", "🇩🇪"},
        {"R_TEACHER", "✏️"},
        {"R_USASHIP", "⛵"},
        {"R_ISPFLAG", "🇪🇸"},
        {"R_PRAPOKR", "🙏"},
        {"R_HALLOWN", "🎃"},
        {"R_LUTHER0", "📜"},
        {"R_KATSAIN", "🕯️"},
        {"R_RUSUNIT", "🤝"},
        {"R_BONFIRE", "🎆"},
        {"R_BERLIN0", "🧱"},
        {"R_POPPY00", "🌺"},
        {"R_LANTERN", "🏮"},
        {"R_USAVETR", "🏅"},
        {"R_USABLAG", "🦃"},
        {"R_ENGANDR", "🏴󠁧󠁢󠁳󠁣󠁴󠁿"},
        {"R_NIKOLAI", "🎅"},
        {"R_ISPCONS", "⚖️"},
        {"R_KATMARY", "💙"},
        {"R_RUSCONS", "🏛️"},
        {"R_KATEVE0", "🌟"},
        {"R_XMAS000", "🔔"},
        {"R_BOXDAY0", "🎁"},
        {"R_NEWEVE0", "🥂"},
        {"R_PASHA00", "🥚"},
        {"R_BLINY00", "🫓"},
        {"R_PRAKRES", "🌿"},
        {"R_PRAVOZN", "☁️"},
        {"R_PRATROI", "🌳"},
        {"R_KARNEVL", "🎉"},
        {"R_PANCAKE", "🍳"},
        {"R_KATASHE", "⚱️"},
        {"R_KATPALM", "🌴"},
        {"R_KATCROS", "✝️"},
        {"R_KATRABB", "🐰"},
        {"R_KATVOZN", "⛅"},
        {"R_KATPENT", "🕊️"},
        {"R_KATCORP", "🍞"},
    };
    return kGlyphs;
}

// The glyph drawn large on a clear picture and cut to what it covers; null when the font drew
// nothing (the glyph is missing).
QImage renderGlyph(const QString& text, const QString& family) {
    QImage big(192, 160, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    QFont font(family);
    font.setPixelSize(109); // the size the colour glyphs are stored at
    p.setFont(font);
    p.drawText(big.rect(), Qt::AlignCenter, text);
    p.end();
    int left = big.width(), right = -1, top = big.height(), bottom = -1;
    for (int y = 0; y < big.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(big.constScanLine(y));
        for (int x = 0; x < big.width(); ++x)
            if (qAlpha(row[x]) > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0) return QImage();
    return big.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// A soft colour of its own for each picture, so that neighbouring pages differ.
QColor tintOf(const std::string& name) {
    unsigned h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return QColor::fromHsv(static_cast<int>(h % 360), 70, 250);
}

QImage holidayPicture(const QImage& glyph, const std::string& name) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor tint = tintOf(name);
    QLinearGradient grad(0, 0, 0, kPictureHeight);
    grad.setColorAt(0, tint.lighter(108));
    grad.setColorAt(1, tint.darker(112));
    p.setPen(QPen(tint.darker(150), 1));
    p.setBrush(grad);
    p.drawRoundedRect(QRectF(0.5, 0.5, kPictureWidth - 1, kPictureHeight - 1), 6, 6);
    const QSize fit =
        glyph.size().scaled(kPictureWidth - 8, kPictureHeight - 12, Qt::KeepAspectRatio);
    const QImage scaled = glyph.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage((kPictureWidth - fit.width()) / 2, (kPictureHeight - fit.height()) / 2, scaled);
    return image;
}

QImage signPicture(const QImage& glyph) {
    const QSize fit = glyph.size().scaled(kSignSize, kSignSize, Qt::KeepAspectRatio);
    QImage image(kSignSize, kSignSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage((kSignSize - fit.width()) / 2, (kSignSize - fit.height()) / 2,
                glyph.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return image;
}

// The blank tear-off page: paper on two rings, a red band at the top, the torn-off stubs of
// earlier pages above it, and a faint shadow.
QImage blankPage() {
    using calendar::kPageHeight;
    using calendar::kPageWidth;
    QImage image(kPageWidth, kPageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF paper(1.5, 6.5, kPageWidth - 4, kPageHeight - 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(paper.translated(1.5, 1.5), 2, 2);
    QLinearGradient sheet(0, paper.top(), 0, paper.bottom());
    sheet.setColorAt(0, QColor(255, 253, 246));
    sheet.setColorAt(1, QColor(240, 234, 218));
    p.setPen(QPen(QColor(150, 140, 120), 1));
    p.setBrush(sheet);
    p.drawRoundedRect(paper, 2, 2);
    // The band the rings go through.
    QPainterPath band;
    band.addRoundedRect(QRectF(paper.left(), paper.top(), paper.width(), 10), 2, 2);
    p.fillPath(band, QColor(178, 34, 34));
    p.setPen(QPen(QColor(120, 20, 20), 1));
    p.drawLine(QPointF(paper.left(), paper.top() + 10), QPointF(paper.right(), paper.top() + 10));
    // Rings.
    for (int x : {16, 42}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QPointF(x, 12), 2.2, 2.2);
        p.setPen(QPen(QColor(170, 170, 175), 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(x - 3, 1, 6, 12), 0, 180 * 16);
    }
    // A thin rule under the date, where the picture area begins.
    p.setPen(QPen(QColor(210, 200, 180), 1));
    p.drawLine(QPointF(paper.left() + 5, 24.5), QPointF(paper.right() - 5, 24.5));
    return image;
}

} // namespace

bool addCalendarPictures(TPackWriter& writer, const TBuildOptions&, std::string& why) {
    const QString family = QStringLiteral("Noto Color Emoji");
    if (!QFontDatabase::families().contains(family)) {
        why = "the font Noto Color Emoji is not installed (Debian: fonts-noto-color-emoji)";
        return false;
    }
    for (const std::string& name : calendar::calendarPictureNames()) {
        QImage picture;
        if (name == calendar::kBlankPage) {
            picture = blankPage();
        } else {
            const auto glyph = glyphs().find(name);
            if (glyph == glyphs().end()) {
                why = "no artwork for the picture " + name;
                return false;
            }
            const QImage drawn = renderGlyph(QString::fromUtf8(glyph->second), family);
            if (drawn.isNull()) {
                why = "the emoji font drew nothing for " + name;
                return false;
            }
            picture = name.size() == 4 ? signPicture(drawn) : holidayPicture(drawn, name);
        }
        if (!writer.addRcData(name, pngBytes(picture))) {
            why = "cannot add " + name;
            return false;
        }
    }
    return true;
}

} // namespace vantor::tool
