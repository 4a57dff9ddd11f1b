#pragma once
// The MP3 player of the main window: tracks of the playlist on the game's web site, streamed in
// random order, with play/pause, next and volume. Nothing plays until the player asks.

#include "media/music_output.h"
#include "media/playlist.h"
#include "online/http.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantor {

class TMp3Player {
public:
    // `random` gives a fresh number for every choice of a track.
    TMp3Player(TMusicOutput& output, std::function<std::uint64_t()> random);

    // Fetches the playlist from the music folder of the service at `serviceAddress`, chooses a
    // track and makes its stream at volume 50. Fewer than five tracks, or no page: unavailable.
    void Load(online::THttpTransport& http, const std::string& serviceAddress);

    bool Available() const { return tracks_.size() >= kPlaylistMinimum; }
    bool Playing() const { return playing_; }
    int Volume() const { return volume_; }
    int CurrentLine() const { return current_; } // 1-based; 0 before a playlist is loaded
    const TPlaylistTrack& Current() const { return tracks_.at(current_ - 1); }
    const std::vector<TPlaylistTrack>& Tracks() const { return tracks_; }

    // Button 1: pauses, or plays on from where it stopped.
    void PlayPause();
    // Button 2 and the end of a track: a random track (perhaps the same), playing.
    void Next();
    // Button 3 clicked at x (0 to 60).
    void VolumeClick(int x);
    // The 500 ms timer: true when the track had ended and the next one was started.
    bool Tick();
    // Stops the stream for good (the program is closing).
    void Release();

private:
    void openCurrent();

    TMusicOutput& output_;
    std::function<std::uint64_t()> random_;
    std::vector<TPlaylistTrack> tracks_;
    int current_ = 0;
    int volume_ = 50;
    bool playing_ = false;
    std::unique_ptr<TAudioStream> stream_;
};

} // namespace vantor
