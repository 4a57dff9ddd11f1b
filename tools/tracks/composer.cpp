/*
 * Writes a short song as a Standard MIDI File from a song style. The style is first clamped to
 * playable values, and every random choice comes from one engine seeded by the style's seed. Those
 * choices are a verse and a bridge progression, a four-bar melody for each, and the small
 * variations in each bar. compose lays these out as introduction, verse, and pairs of bridge and
 * verse, then a closing chord. The melody goes to a lead track, with a counter line in the
 * bridges, and each bar adds chords, bass and drums to their own tracks. The random draws follow a
 * fixed order, so moving or adding a draw changes every song after that point.
 */
#include "composer.h"

#include "smf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace vantor::tracks {

namespace {

// Semitones above the tonic for scale degrees 0 to 6; key() wraps other degrees by octaves.
constexpr std::array<int, 7> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinorScale = {0, 2, 3, 5, 7, 8, 10};

using TProgression = std::array<int, 4>; // scale degrees from 0, one chord a bar

// The verse progressions end away from the tonic, so the last verse leads into the final chord.
const std::vector<TProgression> kMajorVerses = {
    {0, 4, 5, 4}, {0, 5, 3, 4}, {0, 3, 1, 4}, {0, 2, 3, 4}};
const std::vector<TProgression> kMajorBridges = {
    {5, 3, 0, 4}, {3, 4, 2, 5}, {3, 0, 3, 4}, {5, 2, 3, 1}};
const std::vector<TProgression> kMinorVerses = {
    {0, 5, 2, 6}, {0, 3, 6, 4}, {0, 6, 5, 4}, {0, 3, 5, 6}};
const std::vector<TProgression> kMinorBridges = {
    {5, 6, 2, 0}, {3, 0, 5, 4}, {5, 2, 6, 6}, {3, 4, 0, 6}};

// Melody rhythms, in eighth notes filling one bar; the last bar of a phrase ends on a long note.
const std::vector<std::vector<int>> kRhythms4 = {{2, 2, 2, 2},       {3, 1, 2, 2}, {2, 1, 1, 2, 2},
                                                 {1, 1, 2, 1, 1, 2}, {3, 3, 2},    {2, 2, 1, 1, 2}};
// Each bar of four beats sums to 8 eighths, cadences included: {1, 1, 2, 4} is 8.
const std::vector<std::vector<int>> kCadences4 = {{2, 2, 4}, {4, 4}, {1, 1, 2, 4}};
// Bars of three beats sum to 6 eighths, as do both cadences here.
const std::vector<std::vector<int>> kRhythms3 = {{2, 2, 2}, {3, 1, 2}, {2, 1, 1, 2}, {4, 2}};
const std::vector<std::vector<int>> kCadences3 = {{6}, {2, 4}};

// General MIDI percussion keys.
enum TDrum {
    Kick = 36,
    SideStick = 37,
    Snare = 38,
    LowTom = 45,
    MidTom = 47,
    HighTom = 50,
    ClosedHat = 42,
    OpenHat = 46,
    Crash = 49,
    Ride = 51,
};

// The channel numbers 0 to 3 also index trackOf in setUp.
enum TChannel { LeadChannel = 0, ChordChannel = 1, BassChannel = 2, CounterChannel = 3 };
// The order is the index into tracks_, which holds six tracks, one per name.
enum TTrack { ConductorTrack, LeadTrack, ChordTrack, BassTrack, CounterTrack, DrumTrack };

// Ticks per eighth note; melody and accompaniment times are counted in it.
constexpr int kEighth = kTicksPerQuarter / 2;

class TRandom {
public:
    explicit TRandom(std::uint32_t seed) : engine_(seed) {}
    // The engine's raw output, not a library distribution, so a song sounds the same whatever
    // standard library built the composer.
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    // Both ends are included: between(-6, 6) has 13 outcomes.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T> const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::mt19937 engine_;
};

// The rhythms know bars of three and four beats; tempo and keys stay where instruments sound.
TSongStyle playable(TSongStyle style) {
    style.beatsPerBar = style.beatsPerBar == 3 ? 3 : 4;
    style.beatsPerMinute = std::clamp(style.beatsPerMinute, 40, 240);
    style.tonic = std::clamp(style.tonic, 55, 84);
    style.targetSeconds = std::clamp(style.targetSeconds, 0.0, 600.0);
    return style;
}

// These take a playable style.
double barSeconds(const TSongStyle& style) {
    // At 4 beats and 120 beats per minute a bar lasts 2 seconds.
    return style.beatsPerBar * 60.0 / style.beatsPerMinute;
}

// Bars: two of introduction, a verse of four, `pairs` times bridge and verse, one closing bar.
int songBars(int pairs) {
    // With one pair: 2 + 4 + 8 + 1 = 15 bars.
    return 2 + 4 + 8 * pairs + 1;
}

// How many times bridge and verse follow the first verse: at least once, then as often as
// brings the song nearest its target length.
int bridgePairs(const TSongStyle& style) {
    // At 104 beats per minute in 4/4 a bar lasts about 2.31 s, and with a 45 s target one pair
    // gives 15 bars (about 34.6 s), two give 23 (about 53.1 s, closer) and three give 31 (about
    // 71.5 s, further), so the answer is 2; the count never passes 100.
    int pairs = 1;
    auto miss = [&](int p) {
        return std::abs(songBars(p) * barSeconds(style) - style.targetSeconds);
    };
    while (pairs < 100 && miss(pairs + 1) < miss(pairs)) ++pairs;
    return pairs;
}

// Rounds down towards minus infinity, unlike `/`: floorDiv(-1, 7) is -1, where -1 / 7 is 0; `b`
// must be positive.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

struct TMelodyNote {
    // Degrees count scale steps from the tonic and may be negative; a rest keeps its place and
    // length but is not played.
    std::uint32_t offset; // ticks from the start of the phrase
    std::uint32_t length;
    int degree;
    bool rest;
};

struct TSection {
    TProgression chords;
    // Points into vectors owned by compose, which outlive the sections.
    const std::vector<TMelodyNote>* melody; // none in the introduction
    bool counter;
};

class TComposer {
public:
    // Members are built in the order they are declared, so style_ is clamped before the others;
    // the random engine takes the caller's seed.
    explicit TComposer(const TSongStyle& style)
        : style_(playable(style)), random_(style.seed),
          scale_(style.minor ? kMinorScale : kMajorScale),
          barTicks_(static_cast<std::uint32_t>(style.beatsPerBar * kTicksPerQuarter)), tracks_(6) {}

    std::string compose();

private:
    // In major, degree -3 from base 72 is 72 - 12 + 7 = 67, and degree 8 is 72 + 12 + 2 = 86.
    int key(int base, int degree) const {
        return base + 12 * floorDiv(degree, 7) +
               scale_[static_cast<std::size_t>(((degree % 7) + 7) % 7)];
    }
    // True when the degree is the root, third or fifth of the triad on `root`, counted in scale
    // steps.
    bool chordTone(int degree, int root) const {
        const int interval = (((degree - root) % 7) + 7) % 7;
        return interval == 0 || interval == 2 || interval == 4;
    }
    // Searches outward from `target`, and a coin decides which side is tried first at each
    // distance. Distance 1 always reaches a chord tone, since every degree that is not one sits
    // next to one.
    int nearestChordTone(int target, int root) {
        for (int distance = 0; distance <= 3; ++distance) {
            const int first = random_.chance(50) ? distance : -distance;
            if (chordTone(target + first, root)) return target + first;
            if (chordTone(target - first, root)) return target - first;
        }
        return target;
    }
    // Varies a velocity by up to 6 either way.
    int humanize(int velocity) { return velocity + random_.between(-6, 6); }

    std::vector<TMelodyNote> phrase(const TProgression& chords);
    void setUp();
    void playBar(std::uint32_t start, int chord, int nextChord, bool sectionStart, bool fill,
                 bool intro);
    void playMelody(std::uint32_t start, const std::vector<TMelodyNote>& melody, bool counter);
    void playEnding(std::uint32_t start);
    std::vector<TSection> form(const std::vector<TMelodyNote>& verse,
                               const std::vector<TMelodyNote>& bridge,
                               const TProgression& verseChords,
                               const TProgression& bridgeChords) const;

    const TSongStyle style_;
    TRandom random_;
    std::array<int, 7> scale_;
    std::uint32_t barTicks_;
    std::vector<TMidiTrack> tracks_; // conductor, then one per voice: see TTrack
};

// A four-bar phrase: strong beats take a chord tone near the line, the notes between move by
// steps, bars one and three share their rhythm, and the phrase closes on a long chord tone.
std::vector<TMelodyNote> TComposer::phrase(const TProgression& chords) {
    const bool triple = style_.beatsPerBar == 3;
    const auto& rhythms = triple ? kRhythms3 : kRhythms4;
    const auto& cadences = triple ? kCadences3 : kCadences4;
    // The motif is drawn once and copied into bars one and three.
    const std::vector<int> motif = random_.pick(rhythms);
    const std::array<std::vector<int>, 4> bars = {motif, random_.pick(rhythms), motif,
                                                  random_.pick(cadences)};
    // The strong beats, in eighths: the first of every bar, and the third of a bar of four.
    const int secondStrong = style_.beatsPerBar == 4 ? 4 : -1;

    std::vector<TMelodyNote> notes;
    // The line starts on a chord tone of the first chord, a few steps above the tonic.
    int degree = nearestChordTone(random_.between(2, 6), chords[0]);
    for (std::size_t bar = 0; bar < 4; ++bar) {
        int position = 0;
        for (std::size_t i = 0; i < bars[bar].size(); ++i) {
            const int eighths = bars[bar][i];
            const bool strong = position == 0 || position == secondStrong;
            const bool last = bar == 3 && i + 1 == bars[bar].size();
            if (last) {
                // The closing note snaps to a chord tone without the random offset, so the phrase
                // ends settled.
                degree = nearestChordTone(degree, chords[bar]);
            } else if (strong) {
                degree = nearestChordTone(degree + random_.between(-2, 2), chords[bar]);
            } else {
                // A step of one is twice as likely as a step of two in either direction.
                static const std::vector<int> steps = {-2, -1, -1, 1, 1, 2};
                degree += random_.pick(steps);
            }
            // Keep the line within about an octave and a half, turning back at the edges.
            if (degree > 10) degree -= 3;
            if (degree < -3) degree += 3;
            // Only weak notes that do not end the phrase may rest, about 8 times in 100.
            const bool rest = !strong && !last && random_.chance(8);
            // Offsets count from the phrase start: bar 2, position 4 eighths is 2 bars plus 4
            // eighths.
            notes.push_back({static_cast<std::uint32_t>(bar) * barTicks_ +
                                 static_cast<std::uint32_t>(position * kEighth),
                             static_cast<std::uint32_t>(eighths * kEighth), degree, rest});
            position += eighths;
        }
    }
    return notes;
}

void TComposer::setUp() {
    // Tempo, time signature and title sit at tick 0 of the conductor track.
    TMidiTrack& conductor = tracks_[ConductorTrack];
    conductor.trackName(style_.title);
    conductor.tempo(0, style_.beatsPerMinute);
    conductor.timeSignature(0, style_.beatsPerBar);

    struct TVoice {
        int channel, program, volume, pan, reverb;
        const char* name;
    };
    // Controllers 7, 10 and 91 set volume, pan (64 centred, 40 left, 88 right) and reverb send.
    const TVoice voices[] = {
        {LeadChannel, style_.leadProgram, 100, 64, 50, "Lead"},
        {ChordChannel, style_.chordProgram, 78, 40, 60, "Chords"},
        {BassChannel, style_.bassProgram, 100, 64, 20, "Bass"},
        {CounterChannel, style_.counterProgram, 72, 88, 60, "Counter"},
    };
    const TTrack trackOf[] = {LeadTrack, ChordTrack, BassTrack, CounterTrack};
    for (const TVoice& voice : voices) {
        TMidiTrack& track = tracks_[trackOf[voice.channel]];
        track.trackName(voice.name);
        track.program(0, voice.channel, voice.program);
        track.controller(0, voice.channel, 7, voice.volume);
        track.controller(0, voice.channel, 10, voice.pan);
        track.controller(0, voice.channel, 91, voice.reverb);
    }
    // The drum track gets no program change, only volume and reverb.
    tracks_[DrumTrack].trackName("Drums");
    tracks_[DrumTrack].controller(0, kDrumChannel, 7, 96);
    tracks_[DrumTrack].controller(0, kDrumChannel, 91, 30);
}

void TComposer::playBar(std::uint32_t start, int chord, int nextChord, bool sectionStart, bool fill,
                        bool intro) {
    TMidiTrack& chords = tracks_[ChordTrack];
    TMidiTrack& bass = tracks_[BassTrack];
    TMidiTrack& drums = tracks_[DrumTrack];
    const int beats = style_.beatsPerBar;
    const std::uint32_t beat = kTicksPerQuarter;

    // Close triad below the melody, and the bass two octaves under the tonic.
    std::array<int, 3> triad{};
    // Each triad tone is folded into the octave and a bit below the tonic: with tonic 72 the
    // dominant (degree 4) gives 67, 71 and 74, folded to 67, 59 and 62 and sorted to 59, 62, 67.
    for (int i = 0; i < 3; ++i) {
        int k = key(style_.tonic - 12, chord + 2 * i);
        while (k > style_.tonic - 3) k -= 12;
        while (k < style_.tonic - 17) k += 12;
        triad[static_cast<std::size_t>(i)] = k;
    }
    std::sort(triad.begin(), triad.end());
    // The bass base starts two octaves under the tonic and drops by octaves until it is 47 or
    // lower: tonic 72 gives 36.
    int bassBase = style_.tonic - 24;
    while (bassBase > 47) bassBase -= 12;
    const int root = key(bassBase, chord);

    auto strum = [&](std::uint32_t at, std::uint32_t length, int velocity) {
        for (int k : triad) chords.note(at, length, ChordChannel, k, humanize(velocity));
    };
    switch (style_.accompaniment) {
    case TAccompaniment::Sustained:
        // Held 10 ticks short of the bar so that the next bar's chord is struck again.
        strum(start, barTicks_ - 10, 58);
        break;
    case TAccompaniment::Arpeggio: {
        // Eighths run up and down the triad, with the root an octave up at the top; in 4/4 the
        // eight notes are 0, 1, 2, 3, 2, 1, 0, 1, each held one and a half eighths so they
        // overlap.
        const std::array<int, 6> order = {0, 1, 2, 3, 2, 1};
        for (int i = 0; i < 2 * beats; ++i) {
            const int index = order[static_cast<std::size_t>(i % 6)];
            const int k = index == 3 ? triad[0] + 12 : triad[static_cast<std::size_t>(index)];
            chords.note(start + static_cast<std::uint32_t>(i * kEighth), kEighth * 3 / 2,
                        ChordChannel, k, humanize(i % 2 == 0 ? 66 : 56));
        }
        break;
    }
    case TAccompaniment::Waltz:
        // The first beat is left to the bass, so chords fall on the later beats.
        for (int b = 1; b < beats; ++b)
            strum(start + static_cast<std::uint32_t>(b) * beat, beat * 3 / 4, 60);
        break;
    case TAccompaniment::OffBeat:
        for (int b = 0; b < beats; ++b)
            strum(start + static_cast<std::uint32_t>(b) * beat + kEighth, kEighth * 3 / 4, 62);
        break;
    }

    switch (style_.groove) {
    case TGroove::Waltz:
        bass.note(start, beat, BassChannel, root, humanize(92));
        if (beats > 3)
            bass.note(start + 2 * beat, beat, BassChannel, key(bassBase, chord + 4), humanize(84));
        break;
    case TGroove::Brushes: {
        // A walking line: root, third, fifth, then a step towards the next chord.
        const int approach = nextChord + (random_.chance(50) ? 1 : -1);
        const std::array<int, 4> walk = {chord, chord + 2, chord + 4, approach};
        for (int b = 0; b < beats; ++b) {
            // The last beat always takes the approach, so in bars of three the fifth is left out.
            const int degree = b + 1 == beats ? walk[3] : walk[static_cast<std::size_t>(b)];
            bass.note(start + static_cast<std::uint32_t>(b) * beat, beat - 30, BassChannel,
                      key(bassBase, degree), humanize(b == 0 ? 94 : 82));
        }
        break;
    }
    case TGroove::Disco:
        // Eighths alternate between the root and its octave, each cut 40 ticks short.
        for (int i = 0; i < 2 * beats; ++i)
            bass.note(start + static_cast<std::uint32_t>(i * kEighth), kEighth - 40, BassChannel,
                      root + (i % 2 == 0 ? 0 : 12), humanize(i % 2 == 0 ? 96 : 80));
        break;
    case TGroove::Rock:
        bass.note(start, beat * 3 / 2, BassChannel, root, humanize(96));
        if (beats > 3) {
            bass.note(start + 2 * beat, beat, BassChannel, key(bassBase, chord + 4), humanize(86));
            if (random_.chance(50))
                bass.note(start + 3 * beat + kEighth, kEighth, BassChannel, root, humanize(80));
        }
        break;
    }

    auto hit = [&](std::uint32_t at, int drum, int velocity) {
        drums.note(at, kEighth / 2, kDrumChannel, drum, humanize(velocity));
    };
    if (sectionStart) hit(start, Crash, 96);
    if (intro) {
        for (int i = 0; i < 2 * beats; ++i)
            hit(start + static_cast<std::uint32_t>(i * kEighth), ClosedHat, i % 2 == 0 ? 62 : 44);
        return;
    }
    const int fillBeats = fill ? 1 : 0;
    for (int b = 0; b < beats - fillBeats; ++b) {
        const std::uint32_t at = start + static_cast<std::uint32_t>(b) * beat;
        // The back beat is beats two and four in bars of four, and beat three in bars of three.
        const bool backBeat = beats == 4 ? b % 2 == 1 : b == 2;
        switch (style_.groove) {
        case TGroove::Rock:
            if (!backBeat) hit(at, Kick, 100);
            if (backBeat) hit(at, Snare, 92);
            hit(at, ClosedHat, 72);
            hit(at + kEighth, ClosedHat, 50);
            break;
        case TGroove::Disco:
            hit(at, Kick, 104);
            if (backBeat) hit(at, Snare, 90);
            hit(at, ClosedHat, 60);
            hit(at + kEighth, OpenHat, 66);
            break;
        case TGroove::Waltz:
            if (b == 0)
                hit(at, Kick, 92);
            else
                hit(at, SideStick, 58);
            hit(at, ClosedHat, b == 0 ? 60 : 46);
            break;
        case TGroove::Brushes:
            if (b == 0) hit(at, Kick, 78);
            if (backBeat) hit(at, SideStick, 64);
            hit(at, Ride, 64);
            // The second ride hit falls two thirds into the beat, about kEighth * 4 / 3 ticks
            // after it.
            if (b % 2 == 1) hit(at + kEighth * 4 / 3, Ride, 44);
            break;
        }
    }
    if (fill) {
        // Four sixteenths down the toms lead into the next section.
        const std::uint32_t at = start + static_cast<std::uint32_t>(beats - 1) * beat;
        const int toms[] = {HighTom, HighTom, MidTom, LowTom};
        for (int i = 0; i < 4; ++i)
            hit(at + static_cast<std::uint32_t>(i * kEighth / 2), toms[i], 80 + 4 * i);
    }
}

void TComposer::playMelody(std::uint32_t start, const std::vector<TMelodyNote>& melody,
                           bool counter) {
    for (const TMelodyNote& note : melody) {
        if (note.rest) continue;
        // A little shorter than written, so repeated notes are heard as two.
        const std::uint32_t length = note.length - note.length / 8;
        tracks_[LeadTrack].note(start + note.offset, length, LeadChannel,
                                key(style_.tonic, note.degree),
                                humanize(note.offset % barTicks_ == 0 ? 104 : 92));
        if (counter)
            tracks_[CounterTrack].note(start + note.offset, length, CounterChannel,
                                       key(style_.tonic, note.degree - 2), humanize(76));
    }
}

void TComposer::playEnding(std::uint32_t start) {
    int bassBase = style_.tonic - 24;
    while (bassBase > 47) bassBase -= 12;
    // The closing chord lasts a bar and a quarter, with the tonic triad in the chord track and the
    // tonic in lead and bass.
    const std::uint32_t length = barTicks_ + kTicksPerQuarter;
    tracks_[LeadTrack].note(start, length, LeadChannel, style_.tonic, 96);
    for (int degree : {0, 2, 4})
        tracks_[ChordTrack].note(start, length, ChordChannel, key(style_.tonic - 12, degree), 64);
    tracks_[BassTrack].note(start, length, BassChannel, key(bassBase, 0), 96);
    tracks_[DrumTrack].note(start, kEighth, kDrumChannel, Crash, 100);
    tracks_[DrumTrack].note(start, kEighth, kDrumChannel, Kick, 104);
}

std::vector<TSection> TComposer::form(const std::vector<TMelodyNote>& verse,
                                      const std::vector<TMelodyNote>& bridge,
                                      const TProgression& verseChords,
                                      const TProgression& bridgeChords) const {
    // The last verse leads into the closing bar.
    const int pairs = bridgePairs(style_);
    std::vector<TSection> sections;
    // The introduction plays the verse chords with no melody; compose gives it two bars.
    sections.push_back({verseChords, nullptr, false});
    sections.push_back({verseChords, &verse, false});
    for (int p = 0; p < pairs; ++p) {
        // Only bridges carry the counter line.
        sections.push_back({bridgeChords, &bridge, true});
        sections.push_back({verseChords, &verse, false});
    }
    return sections;
}

std::string TComposer::compose() {
    // setUp uses no random numbers; the progressions and phrases are drawn next, before any bar,
    // so they depend only on the seed.
    setUp();
    const auto& verses = style_.minor ? kMinorVerses : kMajorVerses;
    const auto& bridges = style_.minor ? kMinorBridges : kMajorBridges;
    const TProgression verseChords = random_.pick(verses);
    const TProgression bridgeChords = random_.pick(bridges);
    // Each phrase is composed once and replayed whenever its section comes, so every verse has the
    // same melody.
    const std::vector<TMelodyNote> verse = phrase(verseChords);
    const std::vector<TMelodyNote> bridge = phrase(bridgeChords);

    std::uint32_t at = 0;
    const std::vector<TSection> sections = form(verse, bridge, verseChords, bridgeChords);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const TSection& section = sections[s];
        const bool intro = section.melody == nullptr;
        const int bars = intro ? 2 : 4;
        // After the last section the next chord is the tonic, matching the closing chord.
        const TProgression& next =
            s + 1 < sections.size() ? sections[s + 1].chords : TProgression{0, 0, 0, 0};
        if (section.melody) playMelody(at, *section.melody, section.counter);
        for (int bar = 0; bar < bars; ++bar) {
            const int nextChord =
                bar + 1 < bars ? section.chords[static_cast<std::size_t>(bar + 1)] : next[0];
            const bool lastBar = bar + 1 == bars;
            // Every section but the introduction opens with a crash, and its last bar gets a tom
            // fill 70 times in 100.
            playBar(at, section.chords[static_cast<std::size_t>(bar)], nextChord,
                    bar == 0 && !intro, lastBar && !intro && random_.chance(70), intro);
            at += barTicks_;
        }
    }
    playEnding(at);
    return writeSmf(kTicksPerQuarter, tracks_);
}

} // namespace

// Each call builds a fresh composer, so the same style always gives the same file.
std::string composeSong(const TSongStyle& style) {
    return TComposer(style).compose();
}

// Counts the bars compose lays out, closing bar included, from the same clamped style.
double songSeconds(const TSongStyle& style) {
    const TSongStyle song = playable(style);
    return songBars(bridgePairs(song)) * barSeconds(song);
}

} // namespace vantor::tracks
