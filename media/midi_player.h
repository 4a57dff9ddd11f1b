#pragma once
// The MIDI song's player: the song is written to its temporary file and played from there by
// FluidSynth with a General MIDI sound font, into the music output.
//
// Like the system media player it stands in for, it opens a file, plays, stops (and plays on
// from where it stopped), reports whether it is stopped, and closes. A song that has played to
// its end starts again from the beginning at the next Play.

#include "media/music_output.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace vantor {

// The General MIDI sound font: TimGM6mb from the system's data folders, else the system's
// default GM font. Empty when none is installed.
std::filesystem::path findSoundFont();

// FluidSynth playing one MIDI file into PCM, advanced by the samples it renders.
class TMidiRenderer final : public TPcmSource {
public:
    TMidiRenderer();
    ~TMidiRenderer() override;
    TMidiRenderer(const TMidiRenderer&) = delete;
    TMidiRenderer& operator=(const TMidiRenderer&) = delete;

    // Loads the sound font and the song; false when either cannot be used.
    bool open(const std::filesystem::path& midiFile, const std::filesystem::path& soundFont);
    bool isOpen() const;
    void close();
    // Back to the beginning of the song, every voice silenced.
    bool rewind();
    bool ended() const;
    std::size_t render(std::int16_t* samples, std::size_t frames) override;

private:
    struct TFluid;
    std::unique_ptr<TFluid> fluid_;
    std::filesystem::path file_;
};

enum class TMidiPrepare {
    Ready,
    CantCreate, // the temporary file could not be written: "Can`t create music file!"
    NoSynth,    // no sound font, or the file does not load: silent, nothing to report
};

class TMidiSong {
public:
    TMidiSong(TMusicOutput& output, std::filesystem::path file,
              std::filesystem::path soundFont = findSoundFont());

    // Writes the song to the temporary file unless the file already holds these very bytes (a
    // run that ended abnormally leaves it behind), then opens it.
    TMidiPrepare Prepare(const std::vector<std::uint8_t>& song);
    // Only with the file open; continues where it stopped, or starts again after the end.
    void Play();
    void Stop();
    bool IsOpen() const { return renderer_.isOpen(); }
    // Stopped, ended, or never started (as when there is no audio output).
    bool Stopped() const;
    void Close();
    const std::filesystem::path& file() const { return file_; }

private:
    TMusicOutput& output_;
    std::filesystem::path file_;
    std::filesystem::path soundFont_;
    TMidiRenderer renderer_;
};

} // namespace vantor
