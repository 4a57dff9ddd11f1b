// Single pictures from a pack or the program's own resources, and drawing a picture at a size.
#include "assets/builtin_pictures.h"
#include "base/rounding.h"
#include "i18n/word.h"
#include "i18n/words.h"
#include "packs/pack.h"
#include "ui/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <optional>
#include <vector>

namespace vantor {
namespace {

// The three kinds of resource a pack is read for: Png and Jpeg are still pictures, Gif an
// animation.
enum class TKind { Png, Jpeg, Gif };

// The resource's bytes, or nullopt when the pack is missing, unreadable or lacks it.
std::optional<std::vector<std::uint8_t>> packBytes(const QString& name, const QString& packFile,
                                                   TKind kind) {
    // A fresh pack is opened for every read and goes out of scope when the function returns, so no
    // opened pack is kept between calls.
    TPack pack;
    if (pack.openPack(packFile.toStdString()) != TPackStatus::Ok) return std::nullopt;
    const std::string resource = name.toStdString();
    switch (kind) {
    case TKind::Png:
        return pack.readRcData(resource);
    case TKind::Jpeg:
        return pack.readJpeg(resource);
    case TKind::Gif:
        return pack.readGif(resource);
    }
    // Reached only for a kind outside the three listed.
    return std::nullopt;
}

bool decodeInto(const std::vector<std::uint8_t>& bytes, const char* format, QImage& picture) {
    // QImage::loadFromData takes an int length, so a buffer longer than the largest int is refused
    // rather than cut short by the cast.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    QImage image;
    // On any failure `picture` is left as it was; it is replaced only by a decoded, non-null
    // image.
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), format) || image.isNull())
        return false;
    picture = std::move(image);
    return true;
}

bool loadStill(const QString& name, const QString& packFile, TKind kind, QImage& picture) {
    // An empty pack name means the program's own pictures: the built-in picture of that name is
    // used, and `kind` plays no part.
    if (packFile.isEmpty()) {
        QImage own = builtinPicture(name);
        if (own.isNull()) return false;
        picture = std::move(own);
        return true;
    }
    const auto bytes = packBytes(name, packFile, kind);
    // A missing resource and undecodable bytes both give false; the format name tells Qt which
    // decoder to use instead of letting it guess.
    return bytes && decodeInto(*bytes, kind == TKind::Png ? "PNG" : "JPEG", picture);
}

// Frames a picture shows when it names no delay of its own.
constexpr int kDefaultFrameDelay = 100;
// A GIF of more frames than this is taken as damaged rather than read on and on.
constexpr int kMaxGifFrames = 4096;

} // namespace

bool LoadPackPng(const QString& name, const QString& packFile, QImage& picture) {
    return loadStill(name, packFile, TKind::Png, picture);
}

bool LoadPackJpeg(const QString& name, const QString& packFile, QImage& picture) {
    return loadStill(name, packFile, TKind::Jpeg, picture);
}

QImage readPackPicture(const QString& packFile, const QString& name) {
    QImage picture;
    // PNG is tried first and JPEG only when that fails; both leave `picture` untouched on failure,
    // so an empty image comes back when neither works.
    if (LoadPackPng(name, packFile, picture) || LoadPackJpeg(name, packFile, picture))
        return picture;
    return QImage();
}

bool LoadPackGif(const QString& name, const QString& packFile, TAnimation& animation) {
    TAnimation read;
    if (packFile.isEmpty()) {
        // Built-in animations carry no timing, so each frame gets the default delay.
        read.frames = builtinAnimation(name);
        for (qsizetype i = 0; i < read.frames.size(); ++i) read.delays.append(kDefaultFrameDelay);
    } else {
        const auto bytes = packBytes(name, packFile, TKind::Gif);
        // The same int limit as in decodeInto keeps the byte count within what the cast below can
        // hold.
        if (!bytes || bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            return false;
        QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                        static_cast<qsizetype>(bytes->size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "GIF");
        // Frames are read until the reader returns a null image, reports nothing more to read, or
        // the frame limit is reached; frames read before a decoding error are kept.
        while (read.frames.size() < kMaxGifFrames) {
            QImage frame = reader.read();
            if (frame.isNull()) break;
            const int delay = reader.nextImageDelay();
            read.frames.append(std::move(frame));
            // A delay of zero or less falls back to the default.
            read.delays.append(delay > 0 ? delay : kDefaultFrameDelay);
            if (!reader.canRead()) break;
        }
    }
    // An animation with no content counts as a failure and `animation` keeps its old value;
    // otherwise it is replaced whole.
    if (read.isEmpty()) return false;
    animation = std::move(read);
    return true;
}

void DrawPictureAtSize(int x, int y, const QImage& picture, int width, int height, QPainter& canvas,
                       int cornerEllipse) {
    // A null picture, or a zero or negative width or height, draws nothing.
    if (picture.isNull() || width <= 0 || height <= 0) return;
    // At its own size the picture is drawn as it is, with no scaling and no corner rounding,
    // whatever cornerEllipse says.
    if (picture.size() == QSize(width, height)) {
        canvas.drawImage(x, y, picture);
        return;
    }
    canvas.drawImage(x, y, scaledWithRoundedCorners(picture, QSize(width, height), cornerEllipse));
}

void DrawPictureAtSize(int x, int y, const QImage& picture, int width, int height, QPainter& canvas,
                       int cornerEllipse, TScaledPictureCache& cache, const QString& key) {
    if (picture.isNull() || width <= 0 || height <= 0) return;
    if (picture.size() == QSize(width, height)) {
        canvas.drawImage(x, y, picture);
        return;
    }
    // Unlike the overload above, the scaled picture comes from `cache.get` with the caller's key
    // instead of from scaledWithRoundedCorners.
    canvas.drawImage(x, y, cache.get(key, picture, QSize(width, height), cornerEllipse));
}

int faceIndexOf(const TCardCode& code) {
    // The card number less one: number 1 gives index 0.
    return cardNumberOf(code) - 1;
}

QColor windowColourFor(const TSettings& settings) {
    // $BBGGRR values of the colour list, and the purple of the purple menu design.
    static constexpr unsigned colours[7] = {0x008000, 0x000080, 0x004080, 0x008080,
                                            0x808000, 0x800000, 0x800080};
    // The default, also kept when BackgroundColour lies outside 0..6.
    unsigned bgr = 0x008000;
    // Menu design 1 takes precedence over the background settings; the list is consulted only when
    // Background is non-zero.
    if (settings.MenuDesign == 1)
        bgr = 0xC80078;
    else if (settings.Background != 0 && settings.BackgroundColour >= 0 &&
             settings.BackgroundColour <= 6)
        bgr = colours[settings.BackgroundColour];
    // The value holds red in its lowest byte, green in the next and blue in the third: 0x123456
    // gives red 0x56, green 0x34, blue 0x12.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>(bgr >> 8 & 0xFF),
                  static_cast<int>(bgr >> 16 & 0xFF));
}

QString missingPackText(const QString& packFile) {
    // The word in the current language, then a space, then the pack file name as given.
    const std::string_view text = Word(words::CantFindTheFile);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) + QLatin1Char(' ') +
           packFile;
}

} // namespace vantor
