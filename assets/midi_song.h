#pragma once
// The game's own song, "MidiSong": a standard MIDI file (format 1) composed in code from note
// tables. Four voices and light percussion in A minor, about two minutes; the menu repeats it.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vantor {

inline constexpr std::string_view kMidiSongName = "MidiSong";

// The bytes of the song's MIDI file; made on first request and kept for the program's life.
const std::vector<std::uint8_t>& midiSong();

// The raw-data resource of that name (without regard to case), or nullptr.
const std::vector<std::uint8_t>* builtinRawData(std::string_view name);

} // namespace vantor
