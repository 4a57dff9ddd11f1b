#pragma once
// Where the long sounds go: the MIDI song as PCM pulled from a renderer, and streams played
// from an address (radio stations and MP3 tracks). The cues have their own output (sound_sink.h).
//
// A stream follows the calls of the audio streaming library the game was designed around: it
// is created for an address, its volume is set (0.0 to 1.0), it plays from where it stopped,
// stops, and reports position and length so that the end of a track can be seen. The program
// uses the system's audio output through Qt Multimedia; tests hand in their own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vantor {

// Interleaved 16-bit stereo PCM at 44100 Hz, rendered as it is asked for.
class TPcmSource {
public:
    virtual ~TPcmSource() = default;
    // Fills up to `frames` frames and returns how many it wrote; 0 means the sound has ended.
    virtual std::size_t render(std::int16_t* samples, std::size_t frames) = 0;
};

inline constexpr int kMusicSampleRate = 44100;

class TAudioStream {
public:
    virtual ~TAudioStream() = default;
    virtual void setVolume(float volume) = 0;
    // Starts, or continues a stopped stream where it stopped.
    virtual void play() = 0;
    virtual void stop() = 0;
    // Position and length in the stream's own units; equal values mean the track has ended.
    // A live stream has no length and never ends.
    virtual std::int64_t position() const = 0;
    virtual std::int64_t length() const = 0;
};

class TMusicOutput {
public:
    virtual ~TMusicOutput() = default;
    // Plays `source` until it ends or stopPcm() is called; the source must outlive that. False
    // when there is no output to play on: the song is silent then.
    virtual bool startPcm(TPcmSource& source) = 0;
    virtual void stopPcm() = 0;
    // True while the source is being played (not stopped, not ended).
    virtual bool pcmPlaying() const = 0;
    // A stream for an address; null when the address is no http or https address. A stream
    // whose address cannot be reached stays silent.
    virtual std::unique_ptr<TAudioStream> openStream(const std::string& address) = 0;
};

// The system's default audio output through Qt Multimedia. Without an output device everything
// is silent and nothing waits.
std::unique_ptr<TMusicOutput> makeSystemMusicOutput();

} // namespace vantor
