// The system's audio output for the music: the MIDI song through a QAudioSink that pulls PCM
// from its renderer, and streams through QMediaPlayer. Everything runs on the window's thread.
#include "media/music_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace vantor {
namespace {

// Hands the sink what the renderer makes; at the renderer's end it reports the end of data.
class TPullDevice final : public QIODevice {
public:
    explicit TPullDevice(TPcmSource& source) : source_(source) {}
    bool isSequential() const override { return true; }
    bool ended() const { return ended_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (ended_) return 0;
        const auto frames = static_cast<std::size_t>(maxSize / 4);
        if (frames == 0) return 0;
        const std::size_t made = source_.render(reinterpret_cast<std::int16_t*>(data), frames);
        if (made == 0) ended_ = true;
        return static_cast<qint64>(made * 4);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    TPcmSource& source_;
    bool ended_ = false;
};

class TQtStream final : public TAudioStream {
public:
    explicit TQtStream(const QUrl& url) {
        player_.setAudioOutput(&output_);
        player_.setSource(url);
    }
    void setVolume(float volume) override { output_.setVolume(volume); }
    void play() override { player_.play(); }
    void stop() override { player_.pause(); }
    std::int64_t position() const override {
        if (player_.mediaStatus() == QMediaPlayer::EndOfMedia) return length();
        return player_.position();
    }
    std::int64_t length() const override {
        // A stream that could not be opened, or a live one, has no length and never ends.
        if (player_.error() != QMediaPlayer::NoError || player_.duration() <= 0) return -1;
        return player_.duration();
    }

private:
    QAudioOutput output_;
    QMediaPlayer player_;
};

class TSystemMusicOutput final : public TMusicOutput {
public:
    ~TSystemMusicOutput() override { stopPcm(); }

    bool startPcm(TPcmSource& source) override {
        stopPcm();
        if (!QCoreApplication::instance()) return false;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false; // no output device: silence
        QAudioFormat format;
        format.setSampleRate(kMusicSampleRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) return false;
        pull_ = std::make_unique<TPullDevice>(source);
        pull_->open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->setBufferSize(kMusicSampleRate / 5 * 4); // a fifth of a second ahead
        sink_->start(pull_.get());
        if (sink_->error() != QAudio::NoError) {
            stopPcm();
            return false;
        }
        return true;
    }

    void stopPcm() override {
        if (sink_) sink_->stop();
        sink_.reset();
        pull_.reset();
    }

    bool pcmPlaying() const override {
        return sink_ && pull_ && !pull_->ended() && sink_->error() == QAudio::NoError &&
               sink_->state() != QAudio::StoppedState;
    }

    std::unique_ptr<TAudioStream> openStream(const std::string& address) override {
        const QUrl url(QString::fromStdString(address));
        if (!url.isValid() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            return nullptr;
        if (!QCoreApplication::instance()) return nullptr;
        return std::make_unique<TQtStream>(url);
    }

private:
    std::unique_ptr<TPullDevice> pull_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace

std::unique_ptr<TMusicOutput> makeSystemMusicOutput() {
    return std::make_unique<TSystemMusicOutput>();
}

} // namespace vantor
