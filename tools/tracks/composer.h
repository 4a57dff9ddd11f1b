#pragma once
// A small composer of background music: a melody over a repeating chord progression, with an
// accompaniment, a bass line and drums on the General MIDI percussion channel. Everything
// follows from the style and its seed, so the same style always gives the same song.

#include <cstdint>
#include <string>

namespace vantor::tracks {

enum class TAccompaniment { Sustained, Arpeggio, Waltz, OffBeat };
enum class TGroove { Rock, Waltz, Brushes, Disco };

struct TSongStyle {
    std::string title;
    std::uint32_t seed = 1;
    int tonic = 60; // MIDI key of the tonic in the melody's octave
    bool minor = false;
    int beatsPerMinute = 100;
    int beatsPerBar = 4;  // 3 or 4 quarter notes
    int leadProgram = 0;  // General MIDI programs, 0-based
    int chordProgram = 0; // the accompaniment
    int bassProgram = 32;
    int counterProgram = 48; // doubles the melody a third below in the second section
    TAccompaniment accompaniment = TAccompaniment::Sustained;
    TGroove groove = TGroove::Rock;
    double targetSeconds = 45; // the song's length is chosen close to this, in whole sections
};

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kDrumChannel = 9; // channel 10 as musicians count

// The song as a standard MIDI file of format 1: a conductor track (name, tempo, metre) and one
// track per voice.
std::string composeSong(const TSongStyle& style);

// The length of the song's bars in seconds; the closing chord rings one beat longer.
double songSeconds(const TSongStyle& style);

} // namespace vantor::tracks
