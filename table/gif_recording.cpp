#include "table/gif_recording.h"

#include "base/rounding.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace vantor {
namespace fs = std::filesystem;

QString recordingFileName(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy.MM.dd-hh.mm.ss")) + QStringLiteral(".gif");
}

int gifDelayOf(int milliseconds) {
    return static_cast<int>(std::max<std::int64_t>(1, roundHalfEven(milliseconds / 10.0)));
}

namespace {

int writeBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* file = static_cast<std::FILE*>(gif->UserData);
    return static_cast<int>(std::fwrite(bytes, 1, static_cast<size_t>(length), file));
}

// The rectangle in which two pictures of one size and format differ; empty when they are the
// same.
QRect changedRect(const QImage& a, const QImage& b) {
    const int w = a.width(), h = a.height();
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(QRgb);
    auto sameRow = [&](int y) {
        return std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) == 0;
    };
    int top = 0;
    while (top < h && sameRow(top)) ++top;
    if (top == h) return {};
    int bottom = h - 1;
    while (bottom > top && sameRow(bottom)) --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < left; ++x)
            if (pa[x] != pb[x]) {
                left = x;
                break;
            }
        for (int x = w - 1; x > right; --x)
            if (pa[x] != pb[x]) {
                right = x;
                break;
            }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A part of a picture as palette indices.
struct TIndexedPicture {
    std::vector<GifColorType> colours;
    std::vector<GifByteType> pixels;
};

GifColorType gifColour(QRgb c) {
    return {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
            static_cast<GifByteType>(qBlue(c))};
}

int channel(QRgb c, int k) {
    return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c);
}

// A colour of the picture and how many pixels have it.
struct TColourCount {
    QRgb colour;
    std::uint32_t pixels;
};

// Median cut over the picture's own colours, weighted by their pixels: the box with the most
// pixels times the widest spread is halved, at its weighted median, until there are `size`.
// A colour that covers much of the picture (the table, a card's white) ends up in a box of its
// own and keeps its exact value.
std::vector<GifColorType> medianCut(std::vector<TColourCount>& colours, size_t size,
                                    std::unordered_map<QRgb, GifByteType>& index) {
    struct TBox {
        size_t begin, end;
        std::uint64_t pixels;
        int spread, widest;
    };
    auto measured = [&](size_t begin, size_t end) {
        TBox box{begin, end, 0, 0, 0};
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (size_t i = begin; i < end; ++i) {
            box.pixels += colours[i].pixels;
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], channel(colours[i].colour, k));
                high[k] = std::max(high[k], channel(colours[i].colour, k));
            }
        }
        for (int k = 0; k < 3; ++k)
            if (high[k] - low[k] > box.spread) {
                box.spread = high[k] - low[k];
                box.widest = k;
            }
        return box;
    };
    std::vector<TBox> boxes{measured(0, colours.size())};
    while (boxes.size() < size) {
        auto worth = [](const TBox& b) { return b.spread > 0 ? b.pixels * b.spread : 0; };
        auto chosen =
            std::max_element(boxes.begin(), boxes.end(),
                             [&](const TBox& a, const TBox& b) { return worth(a) < worth(b); });
        if (worth(*chosen) == 0) break; // every box holds one colour
        const TBox box = *chosen;
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [k = box.widest](const TColourCount& a, const TColourCount& b) {
                      return channel(a.colour, k) < channel(b.colour, k);
                  });
        std::uint64_t below = 0;
        size_t cut = box.begin + 1;
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            below += colours[i].pixels;
            cut = i + 1;
            if (2 * below >= box.pixels) break;
        }
        *chosen = measured(box.begin, cut);
        boxes.push_back(measured(cut, box.end));
    }
    std::vector<GifColorType> palette;
    for (const TBox& box : boxes) {
        std::uint64_t sum[3] = {0, 0, 0};
        for (size_t i = box.begin; i < box.end; ++i)
            for (int k = 0; k < 3; ++k)
                sum[k] +=
                    static_cast<std::uint64_t>(channel(colours[i].colour, k)) * colours[i].pixels;
        const auto mean = [&](int k) {
            return static_cast<GifByteType>((sum[k] + box.pixels / 2) / box.pixels);
        };
        for (size_t i = box.begin; i < box.end; ++i)
            index[colours[i].colour] = static_cast<GifByteType>(palette.size());
        palette.push_back({mean(0), mean(1), mean(2)});
    }
    return palette;
}

// At most 256 colours for a part of a picture: its own colours when it has no more (plain
// backgrounds, most of the table's changes), else a median cut of them.
TIndexedPicture indexed(const QImage& picture, const QRect& r) {
    std::unordered_map<QRgb, std::uint32_t> counts;
    counts.reserve(1024);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) ++counts[line[x] & RGB_MASK];
    }
    TIndexedPicture out;
    std::unordered_map<QRgb, GifByteType> index;
    index.reserve(counts.size());
    if (counts.size() <= 256) {
        for (const auto& [colour, pixels] : counts) {
            index[colour] = static_cast<GifByteType>(out.colours.size());
            out.colours.push_back(gifColour(colour));
        }
    } else {
        std::vector<TColourCount> colours;
        colours.reserve(counts.size());
        for (const auto& [colour, pixels] : counts) colours.push_back({colour, pixels});
        out.colours = medianCut(colours, 256, index);
    }
    out.pixels.reserve(static_cast<size_t>(r.width()) * static_cast<size_t>(r.height()));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) out.pixels.push_back(index[line[x] & RGB_MASK]);
    }
    return out;
}

} // namespace

// An animated GIF written a frame at a time through giflib.
class TGifWriter {
public:
    explicit TGifWriter(std::FILE* file) {
        int error = 0;
        fGif = EGifOpen(file, writeBytes, &error);
    }
    ~TGifWriter() { close(); }
    TGifWriter(const TGifWriter&) = delete;
    TGifWriter& operator=(const TGifWriter&) = delete;

    bool begin(int width, int height) {
        if (!fGif) return false;
        EGifSetGifVersion(fGif, true);
        if (EGifPutScreenDesc(fGif, width, height, 8, 0, nullptr) == GIF_ERROR) return false;
        // Played over and over, as viewers expect of an animation; the long last frame is the
        // pause between two showings.
        static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                                  'P', 'E', '2', '.', '0'};
        static const GifByteType repeatAlways[] = {1, 0, 0};
        return EGifPutExtensionLeader(fGif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
               EGifPutExtensionBlock(fGif, sizeof application, application) != GIF_ERROR &&
               EGifPutExtensionBlock(fGif, sizeof repeatAlways, repeatAlways) != GIF_ERROR &&
               EGifPutExtensionTrailer(fGif) != GIF_ERROR;
    }

    // The part `r` of the picture, left on the screen under the next frame.
    bool frame(const QImage& picture, const QRect& r, int delay) {
        if (!fGif) return false;
        TIndexedPicture part = indexed(picture, r);
        const int size = 1 << std::max(1, GifBitSize(static_cast<int>(part.colours.size())));
        part.colours.resize(static_cast<size_t>(size), GifColorType{0, 0, 0});
        ColorMapObject* palette = GifMakeMapObject(size, part.colours.data());
        if (!palette) return false;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = gifDelayOf(delay);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        bool ok = EGifPutExtension(fGif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                                   extension) != GIF_ERROR &&
                  EGifPutImageDesc(fGif, r.x(), r.y(), r.width(), r.height(), false, palette) !=
                      GIF_ERROR;
        for (int y = 0; ok && y < r.height(); ++y)
            ok = EGifPutLine(fGif, part.pixels.data() + static_cast<size_t>(y) * r.width(),
                             r.width()) != GIF_ERROR;
        GifFreeMapObject(palette);
        return ok;
    }

    // Writes the trailer; the file itself stays open.
    bool close() {
        if (!fGif) return false;
        int error = 0;
        const bool ok = EGifCloseFile(fGif, &error) != GIF_ERROR;
        fGif = nullptr;
        return ok;
    }

private:
    GifFileType* fGif = nullptr;
};

TGifRecording::TGifRecording() = default;

TGifRecording::~TGifRecording() {
    abandon();
}

bool TGifRecording::start(const fs::path& folder, int delay) {
    abandon();
    fDelay = std::clamp(delay, 10, 5000);
    fFrames = 0;
    fFailed = false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Hidden and named after the process, so that two copies of the program sharing the folder
    // never write into one file.
    fTemporary =
        folder / (".recording-" + std::to_string(QCoreApplication::applicationPid()) + ".gif.part");
    fFile = std::fopen(fTemporary.c_str(), "wb");
    if (!fFile) return false;
    fWriter = std::make_unique<TGifWriter>(fFile);
    return true;
}

QImage TGifRecording::fitted(const QImage& picture) const {
    QImage frame = picture.convertToFormat(QImage::Format_RGB32);
    if (fFrames == 0 || frame.size() == fPending.size()) return frame;
    QImage canvas(fPending.size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter(&canvas).drawImage(0, 0, frame);
    return canvas;
}

TGifRecording::TAdded TGifRecording::add(const QImage& picture) {
    if (!running()) return TAdded::NotRunning;
    if (picture.isNull()) return TAdded::Unchanged;
    QImage frame = fitted(picture);
    if (fFrames > 0 && frame == fPending) return TAdded::Unchanged;
    if (fFrames >= kMaxFrames) return TAdded::Full;
    if (fFrames == 0) {
        if (!fWriter->begin(frame.width(), frame.height())) fFailed = true;
    } else {
        writePending(fDelay);
    }
    fPending = std::move(frame);
    ++fFrames;
    return TAdded::Added;
}

TGifRecording::TAdded TGifRecording::addFinal(const QImage& picture) {
    if (!running()) return TAdded::NotRunning;
    if (fFrames < kMaxFrames || picture.isNull()) return add(picture);
    QImage frame = fitted(picture);
    // Taking the last frame's place must not repeat the frame before it.
    if (frame == fPending || frame == fWritten) return TAdded::Unchanged;
    fPending = std::move(frame);
    return TAdded::Added;
}

void TGifRecording::writePending(int delay) {
    if (fFailed || fPending.isNull()) return;
    QRect r = fWritten.isNull() ? fPending.rect() : changedRect(fWritten, fPending);
    if (r.isEmpty()) r = QRect(0, 0, 1, 1);
    // Flushed frame by frame: what was recorded is on the disk, not in memory.
    if (!fWriter->frame(fPending, r, delay) || std::fflush(fFile) != 0) fFailed = true;
    fWritten = fPending;
}

bool TGifRecording::finish(const fs::path& file) {
    if (!running()) return false;
    if (fFrames == 0) {
        abandon();
        return true;
    }
    writePending(kLastFrameDelay);
    bool ok = !fFailed && fWriter->close();
    fWriter.reset();
    ok = std::fclose(fFile) == 0 && ok;
    fFile = nullptr;
    std::error_code ec;
    if (ok) {
        fs::rename(fTemporary, file, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(fTemporary, ec);
    fPending = fWritten = QImage();
    return ok;
}

void TGifRecording::abandon() {
    fWriter.reset();
    if (fFile) {
        std::fclose(fFile);
        fFile = nullptr;
        std::error_code ec;
        fs::remove(fTemporary, ec);
    }
    fPending = fWritten = QImage();
}

} // namespace vantor
