#pragma once
// The tracks the game service ships: the playlist's songs and the house radio station's loop.

#include "composer.h"

#include <string>
#include <vector>

namespace vantor::tracks {

enum class TUse { Playlist, Radio };

struct TTrack {
    TUse use;
    std::string artist; // shown first in the game's player
    std::string title;  // shown second
    TSongStyle style;
};

const std::vector<TTrack>& serviceTracks();

// "Artist~Title.mp3" with every blank written as "_", the form the game's playlist asks for.
std::string trackFileName(const TTrack& track);

// The folder of the output where a track of this use goes: "music" or "radio".
std::string useFolder(TUse use);

} // namespace vantor::tracks
