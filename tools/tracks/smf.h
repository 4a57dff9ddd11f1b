#pragma once
// Standard MIDI files (format 1) written from lists of timed events.

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::tracks {

// One event of a track: its time in ticks from the start and its bytes without the delta time
// (a channel message, or a meta event starting with 0xFF).
struct TMidiEvent {
    std::uint32_t tick = 0;
    std::string bytes;
};

// The events of one track chunk, in any order; the writer sorts them by time.
class TMidiTrack {
public:
    void trackName(const std::string& name);
    void tempo(std::uint32_t tick, int beatsPerMinute);
    void timeSignature(std::uint32_t tick, int beatsPerBar);
    void program(std::uint32_t tick, int channel, int program);
    void controller(std::uint32_t tick, int channel, int controller, int value);
    // A note-on at `tick` and its note-off `length` ticks later; keys and velocities outside
    // 0..127 are clamped, a zero length still sounds for one tick.
    void note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);

    const std::vector<TMidiEvent>& events() const { return events_; }

private:
    void add(std::uint32_t tick, std::string bytes);
    std::vector<TMidiEvent> events_;
};

// The whole file: header chunk "MThd" (format 1, the track count, `ticksPerQuarter`) and one
// "MTrk" chunk per track, each closed by an end-of-track event after its last event. Events at
// the same tick keep the order: meta and controller events, then note-offs, then note-ons, so a
// repeated key is released before it sounds again.
std::string writeSmf(int ticksPerQuarter, const std::vector<TMidiTrack>& tracks);

} // namespace vantor::tracks
