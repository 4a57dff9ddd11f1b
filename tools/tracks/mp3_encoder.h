#pragma once
// MP3 encoding of rendered PCM with LAME: MPEG-1 Layer III, 44.1 kHz, joint stereo, constant
// 128 kbit/s.

#include "renderer.h"

#include <string>

namespace vantor::tracks {

struct TMp3Tags {
    std::string title;
    std::string artist;
    std::string album;
};

// The encoded file. With a title it begins with an ID3v2 tag naming title, artist and album.
// Without one it is frames and nothing else, neither tag nor summary frame, so files of one
// folder can be sent one after another as a single endless stream. Returns false with a reason
// in `error` when LAME refuses.
bool encodeMp3(const TPcm& pcm, const TMp3Tags& tags, std::string* mp3, std::string* error);

} // namespace vantor::tracks
