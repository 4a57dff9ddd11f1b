/*
 * Produces the 14 x 12 flag images by loading one PNG per country, named by its two-letter iso
 * field, from the located flag folder and scaling it. Any failure along the way yields the same
 * drawn placeholder. The code overload goes through the country lookup. continentFlags walks a
 * continent's countries in order, so list index and country number agree.
 */
#include "online/ui/flags.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>

namespace vantor {

namespace {

// A grey field with a thin frame: a country without a picture, or "Unknown".
QImage placeholderFlag() {
    // Uses the same premultiplied format that loaded pictures are converted to, so every flag
    // returned here shares one format.
    QImage flag(kFlagWidth, kFlagHeight, QImage::Format_ARGB32_Premultiplied);
    flag.fill(QColor(215, 215, 215));
    QPainter p(&flag);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(0, 0, kFlagWidth - 1, kFlagHeight - 1);
    p.setPen(QColor(90, 90, 90));
    // Dark strokes and a dot draw a small mark inside the frame.
    p.drawLine(4, 4, 6, 3);
    p.drawLine(6, 3, 8, 4);
    p.drawLine(8, 4, 7, 6);
    p.drawPoint(7, 8);
    return flag;
}

} // namespace

QString flagFolder() {
    // The folder is looked up on every call; an empty result sends every country to the
    // placeholder.
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("flags/countries/16x11"),
                                  QStandardPaths::LocateDirectory);
}

QImage countryFlag(const online::TCountry& country) {
    // An iso field that is not two characters long names no file to look for.
    if (country.iso.size() != 2) return placeholderFlag();
    const QString folder = flagFolder();
    if (folder.isEmpty()) return placeholderFlag();
    // For example, iso "de" gives "de.png" inside the flag folder.
    const QString file = QDir(folder).filePath(
        QString::fromLatin1(country.iso.data(), static_cast<qsizetype>(country.iso.size())) +
        QStringLiteral(".png"));
    QImage picture(file);
    // A missing or unreadable file leaves a null image; a loaded one is stretched from 16 x 11 to
    // 14 x 12, ignoring the aspect ratio.
    if (picture.isNull()) return placeholderFlag();
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(kFlagWidth, kFlagHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage countryFlag(std::string_view code) {
    const online::TCountry* country = online::countryOfCode(code);
    // A code that names no country gets the placeholder.
    return country ? countryFlag(*country) : placeholderFlag();
}

QList<QImage> continentFlags(int continent) {
    QList<QImage> flags;
    for (const online::TCountry& country : online::continentCountries(continent))
        flags << countryFlag(country);
    return flags;
}

} // namespace vantor
