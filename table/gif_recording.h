#pragma once
// One round recorded as an animated GIF file. Frames go to the file as they come, each with a
// palette of its own, so a long round keeps only two pictures in memory: the newest frame, which
// waits for its successor because the last frame of a file is shown longer than the others, and
// the frame written before it, against which only the changed part of a frame is written.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace vantor {

class TGifWriter;

// The file name of a recording finished at `when`: "2022.05.17-14.05.09.gif".
QString recordingFileName(const QDateTime& when);

// Frame delays in milliseconds as a GIF stores them: hundredths of a second, halves to even,
// at least one.
int gifDelayOf(int milliseconds);

class TGifRecording {
public:
    static constexpr int kMaxFrames = 250;
    static constexpr int kLastFrameDelay = 5000; // milliseconds

    enum class TAdded { Added, Unchanged, Full, NotRunning };

    TGifRecording();
    // An unfinished recording is abandoned: its temporary file is removed.
    ~TGifRecording();
    TGifRecording(const TGifRecording&) = delete;
    TGifRecording& operator=(const TGifRecording&) = delete;

    // Begins a recording in `folder`, made when missing, each frame shown for `delay`
    // milliseconds (10..5000). False when the folder or the file cannot be written; nothing is
    // being recorded then.
    bool start(const std::filesystem::path& folder, int delay);
    bool running() const { return fFile != nullptr; }

    // A picture becomes the new last frame unless it is the same as the last frame or the
    // recording holds its 250 frames. The first picture sets the size of the animation; a later
    // one of another size is cut or padded to it.
    TAdded add(const QImage& picture);
    // The final position of the round, added as any picture while there is room; when the
    // recording is full it takes the place of the last frame, so that a long round still ends
    // on its final position.
    TAdded addFinal(const QImage& picture);

    int frames() const { return fFrames; }

    // Writes the last frame, shown for five seconds, and gives the file its name, replacing a
    // file of that name. False when the recording could not be written: the temporary file is
    // removed and no file is named. A recording without frames leaves no file.
    bool finish(const std::filesystem::path& file);
    // Ends the recording without a file.
    void abandon();

    // The file frames are written to until the recording is finished.
    const std::filesystem::path& temporaryFile() const { return fTemporary; }

private:
    void writePending(int delay);
    QImage fitted(const QImage& picture) const;
    void close();

    std::FILE* fFile = nullptr;
    std::unique_ptr<TGifWriter> fWriter;
    std::filesystem::path fTemporary;
    int fDelay = 1000;
    int fFrames = 0;
    bool fFailed = false; // something could not be written; finish() reports it
    QImage fPending;      // the last frame, not yet written
    QImage fWritten;      // the frame written before it
};

} // namespace vantor
