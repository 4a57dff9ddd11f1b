/*
 * Builds a six-track standard MIDI file in memory from chord and melody tables and serves it as a
 * named raw-data resource. TTrack collects timed events for one track and turns them into an MTrk
 * chunk. composeSong fills a conductor track with meta events and fills five instrument tracks bar
 * by bar over seven sections, then puts the MThd header in front of them. midiSong builds the
 * bytes once and keeps them, and builtinRawData returns them only for a case-insensitive match of
 * the song's name.
 */
#include "assets/midi_song.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

namespace vantor {
namespace {

// Ticks per quarter note; it is also written as the header's time division, so every tick count
// below is measured at this resolution.
constexpr int kTicksPerQuarter = 480;
constexpr int kEighth = kTicksPerQuarter / 2;
// One 4/4 bar is 1920 ticks, so bar n starts at n * kBar.
constexpr int kBar = 4 * kTicksPerQuarter;
// Written as the three tempo bytes 0x09 0x27 0xC0, since 0x0927C0 is 600000.
constexpr std::uint32_t kMicrosecondsPerQuarter = 600000; // 100 beats a minute

// One timed event of a track; note-offs sort before note-ons at the same tick, so a repeated
// note is released before it sounds again.
struct TEvent {
    int tick = 0;
    int order = 0; // 0 meta and controls, 1 note off, 2 note on
    std::vector<std::uint8_t> bytes;
};

class TTrack {
public:
    // Appends a meta event made of 0xFF, its type, a one-byte length and the data; it takes order
    // 0, so it sorts before notes at the same tick.
    void meta(int tick, std::uint8_t type, std::vector<std::uint8_t> data) {
        std::vector<std::uint8_t> bytes{0xFF, type, static_cast<std::uint8_t>(data.size())};
        bytes.insert(bytes.end(), data.begin(), data.end());
        events_.push_back({tick, 0, std::move(bytes)});
    }
    void program(int channel, int number, int tick = 0) {
        events_.push_back(
            {tick,
             0,
             {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(number)}});
    }
    // Controller changes are always placed at tick 0, ahead of every note of the track.
    void control(int channel, int controller, int value) {
        events_.push_back(
            {0,
             0,
             {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(controller),
              static_cast<std::uint8_t>(value)}});
    }
    // Adds a note-on at `tick` and a matching note-off with velocity 0 at tick + length; the
    // channel is OR-ed into the status byte, so it must be 0 to 15.
    void note(int channel, int tick, int length, int pitch, int velocity) {
        const auto ch = static_cast<std::uint8_t>(channel);
        const auto key = static_cast<std::uint8_t>(pitch);
        events_.push_back(
            {tick,
             2,
             {static_cast<std::uint8_t>(0x90 | ch), key, static_cast<std::uint8_t>(velocity)}});
        events_.push_back({tick + length, 1, {static_cast<std::uint8_t>(0x80 | ch), key, 0}});
    }

    // The "MTrk" chunk: delta times as variable-length numbers, ended by the end-of-track event.
    std::vector<std::uint8_t> chunk() {
        // Events with equal tick and order keep the order they were added in, for example the
        // three string notes of one chord.
        std::stable_sort(events_.begin(), events_.end(), [](const TEvent& a, const TEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::uint8_t> body;
        int last = 0;
        for (const TEvent& e : events_) {
            // Delta times need the sorted list, because each is the gap to the previous event; two
            // events at one tick give a delta of 0.
            writeLength(body, static_cast<std::uint32_t>(e.tick - last));
            last = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        // The end-of-track meta event with delta 0 closes every track.
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
        // The chunk length counts only the body, not the eight bytes of tag and length.
        writeBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    // Writes the low `bytes` bytes of value, most significant first; for example, 480 written in 2
    // bytes gives 0x01 0xE0.
    static void writeBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i)
            out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }

private:
    // Writes a MIDI variable-length number: 7 bits per byte, with the high bit set on every byte
    // but the last. For 200 the groups are 72 and then 1, written as 0x81 0x48. Five groups cover
    // 35 bits, which is enough for any uint32_t.
    static void writeLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
        std::array<std::uint8_t, 5> groups{};
        int n = 0;
        do {
            groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
            value >>= 7;
        } while (value != 0);
        while (n-- > 0) out.push_back(static_cast<std::uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
    }

    std::vector<TEvent> events_;
};

// The harmony, one chord a bar: the bass root and three chord tones around middle C.
enum TChord { Am, F, C, G, Dm, E, Em };
struct TChordNotes {
    int bass;
    std::array<int, 3> tones;
};
// Indexed by TChord, so the rows must stay in the enum's order; the pitches are MIDI note numbers.
constexpr TChordNotes kChords[] = {
    {45, {57, 60, 64}}, // Am
    {41, {57, 60, 65}}, // F
    {48, {55, 60, 64}}, // C
    {43, {55, 59, 62}}, // G
    {38, {57, 62, 65}}, // Dm
    {40, {56, 59, 64}}, // E (with the raised seventh of A minor)
    {40, {55, 59, 64}}, // Em
};

// A melody bar: pitches (0 is a rest) and their lengths in eighths, adding up to eight.
struct TMelodyNote {
    int pitch;
    int eighths;
};
using TMelodyBar = std::vector<TMelodyNote>;

// A phrase has one bar per chord of the section it plays over, and melody bar i sounds over chord
// i.
const std::vector<TMelodyBar> kPhraseA = {
    {{76, 4}, {72, 2}, {69, 2}},
    {{77, 3}, {76, 1}, {74, 2}, {72, 2}},
    {{76, 4}, {79, 2}, {76, 2}},
    {{74, 6}, {71, 2}},
    {{72, 2}, {74, 2}, {76, 2}, {81, 2}},
    {{77, 4}, {76, 2}, {74, 2}},
    {{76, 2}, {74, 1}, {72, 1}, {71, 2}, {68, 2}},
    {{76, 6}, {0, 2}},
};
const std::vector<TMelodyBar> kPhraseB = {
    {{69, 2}, {72, 2}, {76, 2}, {81, 2}}, {{81, 3}, {79, 1}, {77, 2}, {72, 2}},
    {{79, 4}, {76, 2}, {72, 2}},          {{74, 2}, {79, 2}, {77, 2}, {74, 2}},
    {{76, 3}, {74, 1}, {72, 2}, {76, 2}}, {{74, 2}, {77, 2}, {81, 2}, {77, 2}},
    {{76, 3}, {80, 1}, {83, 2}, {80, 2}}, {{76, 4}, {71, 2}, {68, 2}},
};
const std::vector<TMelodyBar> kBridge = {
    {{81, 4}, {79, 2}, {77, 2}},          {{79, 4}, {74, 2}, {71, 2}},
    {{72, 2}, {76, 2}, {79, 2}, {84, 2}}, {{81, 6}, {76, 2}},
    {{74, 2}, {77, 2}, {81, 2}, {77, 2}}, {{79, 4}, {83, 2}, {79, 2}},
    {{76, 4}, {72, 2}, {76, 2}},          {{71, 4}, {68, 2}, {71, 2}},
};
const std::vector<TChord> kVerseChords = {Am, F, C, G, Am, Dm, E, E};
const std::vector<TChord> kBridgeChords = {F, G, C, Am, Dm, G, C, E};

// MIDI channels; channel 9, the tenth, is the General MIDI percussion channel.
constexpr int kMelody = 0, kGuitar = 1, kBass = 2, kStrings = 3, kDrums = 9;

struct TSection {
    const std::vector<TChord>* chords;
    const std::vector<TMelodyBar>* melody; // null: no tune
    int melodyProgram;
    bool drums;
};

// Each track is sorted only when it is serialised, so notes can be added in any order.
std::vector<std::uint8_t> composeSong() {
    TTrack conductor, tune, guitar, bass, strings, drums;
    conductor.meta(0, 0x03, {'V', 'a', 'n', 't', 'o', 'r'});
    conductor.meta(0, 0x51,
                   {static_cast<std::uint8_t>(kMicrosecondsPerQuarter >> 16),
                    static_cast<std::uint8_t>((kMicrosecondsPerQuarter >> 8) & 0xFF),
                    static_cast<std::uint8_t>(kMicrosecondsPerQuarter & 0xFF)});
    // The 4/4 time signature: numerator 4, denominator as a power of two (2 means a quarter), then
    // 24 clocks per click and 8 thirty-seconds per quarter.
    conductor.meta(0, 0x58, {4, 2, 24, 8});
    conductor.meta(0, 0x59, {0, 1}); // A minor
    guitar.program(kGuitar, 24);     // nylon guitar
    bass.program(kBass, 32);         // acoustic bass
    strings.program(kStrings, 48);   // string ensemble
    strings.control(kStrings, 7, 70);
    tune.control(kMelody, 7, 110);

    const std::vector<TChord> intro = {Am, F, C, G};
    const std::vector<TChord> outro = {Am, F, E, Am};
    // The sections have 4, 8, 8, 8, 8, 8 and 4 bars, 48 bars in all, so the end marker falls at 49
    // * 1920 = 94080 ticks, about 117.6 seconds at 100 beats a minute.
    const TSection sections[] = {
        {&intro, nullptr, 0, false},          {&kVerseChords, &kPhraseA, 73, true},
        {&kVerseChords, &kPhraseB, 73, true}, {&kBridgeChords, &kBridge, 71, true},
        {&kVerseChords, &kPhraseA, 68, true}, {&kVerseChords, &kPhraseB, 73, true},
        {&outro, nullptr, 0, false},
    };
    // The tune changes its instrument between sections: flute, clarinet in the bridge, oboe
    // for the third verse.
    int bar = 0;
    for (const TSection& section : sections) {
        // `bar` keeps counting across sections, which gives each chord its absolute start tick.
        for (std::size_t i = 0; i < section.chords->size(); ++i, ++bar) {
            const int start = bar * kBar;
            const TChordNotes& chord = kChords[(*section.chords)[i]];
            // Strings hold the chord; the guitar breaks it into eighths; the bass walks on the
            // root and its fifth.
            for (int tone : chord.tones) strings.note(kStrings, start, kBar - 10, tone, 42);
            // The pattern picks among the chord's three tones. In the second half of the bar (k =
            // 6) the top tone is raised an octave, so the second sweep climbs higher than the
            // first.
            constexpr int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int k = 0; k < 8; ++k)
                guitar.note(kGuitar, start + k * kEighth, kEighth - 20,
                            chord.tones[pattern[k]] + (k >= 4 && pattern[k] == 2 ? 12 : 0),
                            k % 2 == 0 ? 64 : 50);
            // Bass notes end 30 ticks early so that consecutive notes stay detached; chord.bass +
            // 7 is the fifth above the root.
            bass.note(kBass, start, 2 * kTicksPerQuarter - 30, chord.bass, 90);
            bass.note(kBass, start + 2 * kTicksPerQuarter, 2 * kTicksPerQuarter - 30,
                      chord.bass + 7, 80);
            if (section.drums) {
                for (int k = 0; k < 8; ++k)
                    drums.note(kDrums, start + k * kEighth, kEighth / 2, 42, k % 2 ? 30 : 45);
                // Pitch 36 falls on beats one and three, over the pitch-42 pattern on every
                // eighth.
                drums.note(kDrums, start, kEighth, 36, 70);
                drums.note(kDrums, start + 2 * kTicksPerQuarter, kEighth, 36, 60);
            }
            if (section.melody) {
                // The instrument change lands on the section's first bar and sorts before that
                // bar's notes, because program events have order 0.
                if (i == 0) tune.program(kMelody, section.melodyProgram, start);
                int at = start;
                for (const TMelodyNote& n : (*section.melody)[i]) {
                    // A pitch of 0 sounds nothing but still advances `at`, which keeps the later
                    // notes on their eighths; each note is cut 25 ticks short.
                    if (n.pitch > 0) tune.note(kMelody, at, n.eighths * kEighth - 25, n.pitch, 96);
                    at += n.eighths * kEighth;
                }
            }
        }
    }
    // The last chord rings for a bar before the song ends.
    conductor.meta(bar * kBar + kBar, 0x06, {'e', 'n', 'd'});

    // The header chunk holds length 6, the format, a track count of 6 matching the list below, and
    // 480 ticks per quarter.
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    TTrack::writeBigEndian(file, 6, 4);
    TTrack::writeBigEndian(file, 1, 2); // format 1: tracks play together
    TTrack::writeBigEndian(file, 6, 2);
    TTrack::writeBigEndian(file, kTicksPerQuarter, 2);
    // The conductor track goes first because format 1 expects tempo and time signature in the
    // first track.
    for (TTrack* t : {&conductor, &tune, &guitar, &bass, &strings, &drums}) {
        const std::vector<std::uint8_t> chunk = t->chunk();
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

} // namespace

const std::vector<std::uint8_t>& midiSong() {
    // A function-local static is initialised once, thread-safely, on the first call; every later
    // call returns the same bytes.
    static const std::vector<std::uint8_t> song = composeSong();
    return song;
}

const std::vector<std::uint8_t>* builtinRawData(std::string_view name) {
    // The length is checked first, then the names are compared byte by byte without regard to
    // case, so "midisong" matches; the casts keep tolower defined for bytes above 127.
    if (name.size() != kMidiSongName.size()) return nullptr;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            std::tolower(static_cast<unsigned char>(kMidiSongName[i])))
            return nullptr;
    return &midiSong();
}

} // namespace vantor
