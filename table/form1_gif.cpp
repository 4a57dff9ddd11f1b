// Rounds recorded as animated GIF files: the plain table background of a recorded game, the
// pictures of the window taken while a round runs, and the file written at its end.
#include "assets/builtin_pictures.h"
#include "assets/picture_ops.h"
#include "base/rounding.h"
#include "i18n/words.h"
#include "table/form1.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"

#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <chrono>

namespace vantor {
namespace fs = std::filesystem;

namespace {
constexpr int kCaptureInterval = 100; // ten pictures a second
constexpr const char* kRecordingFolder = "GIFGame";
} // namespace

QDateTime TForm1::now() const {
    if (!Context.clock) return QDateTime::currentDateTime();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(Context.clock().time_since_epoch());
    return QDateTime::fromSecsSinceEpoch(seconds.count());
}

void TForm1::useRecordingBackground() {
    fBackground = builtinPicture("GIFBackGr")
                      .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    fRecordingBackground = true;
    update();
}

void TForm1::RestoreBackground() {
    if (!fRecordingBackground) return;
    fRecordingBackground = false;
    reloadBackground(Settings.MenuDesign == 1);
}

void TForm1::roundDealt() {
    // The round's number belongs to the deal, and to the first frame of its recording.
    DrawRoundPanel();
    if (Settings.SaveGamesAsGif) StartRecording();
}

void TForm1::roundScored() {
    if (!fRecording) return;
    if (Settings.SaveGamesAsGif) fRecording->addFinal(capturePicture());
    FinishRecording();
}

void TForm1::StartRecording() {
    if (!Settings.SaveGamesAsGif) return;
    // A round that never reached its end (a lost connection, say) keeps what it recorded.
    if (fRecording) FinishRecording();
    repaint();
    auto recording = std::make_unique<TGifRecording>();
    const fs::path folder = Home / kRecordingFolder;
    if (!recording->start(folder, Settings.SaveGamesDelay)) {
        // The game goes on unrecorded.
        showNotice(qw(words::DiskWriteError), QString::fromStdString(folder.string()), this);
        return;
    }
    fRecording = std::move(recording);
    TimerGIF->start(kCaptureInterval);
    CaptureFrame();
}

void TForm1::TimerGIFTimer() {
    CaptureFrame();
}

void TForm1::CaptureFrame() {
    if (!Settings.SaveGamesAsGif || !fRecording) return;
    if (fRecording->frames() >= TGifRecording::kMaxFrames) return;
    fRecording->add(capturePicture());
}

QImage TForm1::capturePicture() {
    if (Settings.SaveGamesMode == 2 && isVisible()) {
        // The screen under the window, frame and all, with whatever lies on top of it.
        if (QScreen* sc = screen()) {
            // The screen shows what was painted: a change still waiting for its paint (the
            // buttons of the round's end) is painted first.
            repaint();
            const QRect frame = frameGeometry().translated(-sc->geometry().topLeft());
            const QPixmap shot =
                sc->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            if (!shot.isNull()) return shot.toImage();
        }
        // A desktop that lets no program read the screen: the window's own picture.
    }
    return grab().toImage();
}

void TForm1::showGifNotice() {
    if (!ImageGifNotice) ImageGifNotice = new TPictureControl(this);
    const QRect r(static_cast<int>(roundHalfEven(width() / 2.0 - 87.5)),
                  static_cast<int>(roundHalfEven(height() / 2.0 - 20)), 175, 40);
    ImageGifNotice->setGeometryAndBuffer(r);
    drawBackgroundUnder(ImageGifNotice->buffer(), r);
    QImage bar = builtinPicture("AdvBar3");
    ResizePng(bar, r.width(), r.height());
    QPainter p(&ImageGifNotice->buffer());
    p.drawImage(0, 0, bar);
    QFont font = slotFontPx("decor", 20);
    font.setPixelSize(FontSize(20, "serif"));
    p.setFont(font);
    p.setPen(QColor(255, 0, 0));
    p.drawText(QRect(0, 10, r.width(), r.height() - 10), Qt::AlignHCenter | Qt::AlignTop,
               qw(words::CreatingGif));
    p.end();
    ImageGifNotice->show();
    ImageGifNotice->raise();
    ImageGifNotice->showBuffer(true);
}

void TForm1::FinishRecording() {
    TimerGIF->stop();
    if (!fRecording) return;
    const std::unique_ptr<TGifRecording> recording = std::move(fRecording);
    RxGIFAn[0]->hide();
    showGifNotice();
    const fs::path file = Home / kRecordingFolder / recordingFileName(now()).toStdString();
    const bool saved = recording->finish(file);
    ImageGifNotice->hide();
    ImageStol->update();
    // The round is lost, nothing else: the game goes on.
    if (!saved) showNotice(qw(words::DiskWriteError), QString::fromStdString(file.string()), this);
}

} // namespace vantor
