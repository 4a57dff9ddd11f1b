/*
 * Builds standard MIDI file bytes. TMidiTrack collects timed events as raw byte strings through
 * its helpers, in any order. writeSmf then copies and sorts each track's events, converts absolute
 * ticks into variable-length delta times, and frames the result in an "MThd" header and one "MTrk"
 * chunk per track. Out-of-range values are clamped rather than rejected.
 */
#include "smf.h"

#include <algorithm>

namespace vantor::tracks {

namespace {

// Clamps status and meta bytes to 0..255.
char byte(int value) {
    return static_cast<char>(std::clamp(value, 0, 255));
}
// Data bytes are kept to 0..127 so their high bit never makes them look like a status byte.
char data7(int value) {
    return static_cast<char>(std::clamp(value, 0, 127));
}

// Most significant byte first, e.g. value 6 in 4 bytes gives 00 00 00 06.
void putBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A variable-length quantity: seven bits a byte, most significant first, the high bit set on
// every byte but the last.
void putVariable(std::string& out, std::uint32_t value) {
    // Example: 200 splits into groups 0x48 and 0x01, written as 0x81 0x48. Five groups cover all
    // 32 bits.
    char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<char>(value & 0x7F);
        value >>= 7;
    } while (value != 0 && count < 5);
    while (count > 1) out.push_back(static_cast<char>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

// Layout: 0xFF, the type, the length as a variable-length quantity, then the data. The end of
// track is FF 2F 00.
std::string meta(int type, const std::string& data) {
    std::string bytes{byte(0xFF), byte(type)};
    putVariable(bytes, static_cast<std::uint32_t>(data.size()));
    return bytes + data;
}

// Same-tick order: everything but notes first, then releases, then new notes.
int rank(const TMidiEvent& event) {
    // Meta events (0xFF) mask to 0xF0 and rank 0, with the controller and program changes.
    const int status = static_cast<unsigned char>(event.bytes[0]) & 0xF0;
    if (status == 0x80) return 1;
    if (status == 0x90) return 2;
    return 0;
}

} // namespace

void TMidiTrack::add(std::uint32_t tick, std::string bytes) {
    events_.push_back({tick, std::move(bytes)});
}

void TMidiTrack::trackName(const std::string& name) {
    add(0, meta(0x03, name));
}

void TMidiTrack::tempo(std::uint32_t tick, int beatsPerMinute) {
    std::string data;
    // Microseconds per quarter in 3 bytes, e.g. 100 bpm gives 600000. The clamp at 4 bpm keeps
    // 15000000 below 2^24.
    putBigEndian(data, static_cast<std::uint32_t>(60'000'000 / std::clamp(beatsPerMinute, 4, 1000)),
                 3);
    add(tick, meta(0x51, data));
}

void TMidiTrack::timeSignature(std::uint32_t tick, int beatsPerBar) {
    // Quarter-note beats, a metronome click every beat, eight 32nds to the quarter.
    add(tick, meta(0x58, std::string{data7(beatsPerBar), 2, 24, 8}));
}

void TMidiTrack::program(std::uint32_t tick, int channel, int program) {
    add(tick, std::string{byte(0xC0 | (channel & 0x0F)), data7(program)});
}

void TMidiTrack::controller(std::uint32_t tick, int channel, int controller, int value) {
    add(tick, std::string{byte(0xB0 | (channel & 0x0F)), data7(controller), data7(value)});
}

void TMidiTrack::note(std::uint32_t tick, std::uint32_t length, int channel, int key,
                      int velocity) {
    // A note-on with velocity 0 would act as a note-off, hence the floor of 1.
    add(tick, std::string{byte(0x90 | (channel & 0x0F)), data7(key), data7(std::max(velocity, 1))});
    add(tick + std::max<std::uint32_t>(length, 1),
        std::string{byte(0x80 | (channel & 0x0F)), data7(key), 0});
}

std::string writeSmf(int ticksPerQuarter, const std::vector<TMidiTrack>& tracks) {
    std::string file = "MThd";
    putBigEndian(file, 6, 4);
    putBigEndian(file, 1, 2);
    putBigEndian(file, static_cast<std::uint32_t>(tracks.size()), 2);
    // Division is limited to 15 bits, since a set top bit would mean SMPTE timing.
    putBigEndian(file, static_cast<std::uint32_t>(std::clamp(ticksPerQuarter, 1, 0x7FFF)), 2);

    for (const TMidiTrack& track : tracks) {
        // A sorted copy is made, so the track itself keeps its insertion order.
        std::vector<TMidiEvent> events = track.events();
        // The sort is stable, so events with equal tick and rank keep the order in which they were
        // added.
        std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
            return a.tick != b.tick ? a.tick < b.tick : rank(a) < rank(b);
        });
        std::string chunk;
        std::uint32_t now = 0;
        for (const TMidiEvent& event : events) {
            // Events are sorted, so the delta is never negative.
            putVariable(chunk, event.tick - now);
            chunk += event.bytes;
            now = event.tick;
        }
        // The end-of-track event follows the last event at delta 0.
        putVariable(chunk, 0);
        chunk += meta(0x2F, "");
        file += "MTrk";
        // The chunk length is known only once the whole chunk is built.
        putBigEndian(file, static_cast<std::uint32_t>(chunk.size()), 4);
        file += chunk;
    }
    return file;
}

} // namespace vantor::tracks
