/*
 * Holds the fixed list of tracks the service ships and the names they are written under. song
 * packs its arguments into a TSongStyle whose title joins artist and title, serviceTracks builds
 * the list once, and trackFileName and useFolder give each track's file name and folder.
 */
#include "catalogue.h"

#include <algorithm>

namespace vantor::tracks {

namespace {

// General MIDI programs (0-based) the songs use.
enum TProgram {
    Piano = 0,
    ElectricPiano = 4,
    Vibraphone = 11,
    Marimba = 12,
    Organ = 16,
    Accordion = 21,
    NylonGuitar = 24,
    AcousticBass = 32,
    FingerBass = 33,
    FretlessBass = 35,
    SynthBass = 38,
    Violin = 40,
    Harp = 46,
    Strings = 48,
    SlowStrings = 49,
    Trumpet = 56,
    MutedTrumpet = 59,
    AltoSax = 65,
    TenorSax = 66,
    Oboe = 68,
    Clarinet = 71,
    Flute = 73,
    SquareLead = 80,
    NewAgePad = 88,
    WarmPad = 89,
};

// The arguments are a MIDI tonic key, tempo in beats per minute, beats per bar, then the lead,
// chord, bass and counter programs, and a target length in seconds; the composer clamps them and
// seeds its random numbers from `seed`, so one seed always gives the same song.
TTrack song(TUse use, std::string artist, std::string title, std::uint32_t seed, int tonic,
            bool minor, int tempo, int beats, int lead, int chords, int bass, int counter,
            TAccompaniment accompaniment, TGroove groove, double seconds) {
    TSongStyle style;
    style.title = artist + ": " + title;
    style.seed = seed;
    style.tonic = tonic;
    style.minor = minor;
    style.beatsPerMinute = tempo;
    style.beatsPerBar = beats;
    style.leadProgram = lead;
    style.chordProgram = chords;
    style.bassProgram = bass;
    style.counterProgram = counter;
    style.accompaniment = accompaniment;
    style.groove = groove;
    style.targetSeconds = seconds;
    // Artist and title are moved only here, after style.title has been built from them.
    return {use, std::move(artist), std::move(title), style};
}

} // namespace

const std::vector<TTrack>& serviceTracks() {
    using enum TUse;
    using A = TAccompaniment;
    using G = TGroove;
    // Built on the first call and kept, so the returned reference stays valid. Every entry asks
    // for 45 seconds, and the two waltzes use bars of three beats.
    static const std::vector<TTrack> tracks = {
        song(Playlist, "Lumora Quartet", "Four Seats at Dawn", 1101, 72, false, 104, 4,
             ElectricPiano, Strings, AcousticBass, Flute, A::Sustained, G::Rock, 45),
        song(Playlist, "Lumora Quartet", "The Citizens Waltz", 2203, 69, true, 138, 3, Accordion,
             Piano, AcousticBass, Clarinet, A::Waltz, G::Waltz, 45),
        song(Playlist, "Lumora Quartet", "Minister in the Rain", 3307, 74, true, 86, 4, Clarinet,
             WarmPad, FretlessBass, Violin, A::Sustained, G::Brushes, 45),
        song(Playlist, "Vantor Street Band", "Joker on the Table", 4409, 65, false, 120, 4, AltoSax,
             Piano, FingerBass, Trumpet, A::OffBeat, G::Rock, 45),
        song(Playlist, "Vantor Street Band", "Last Card Shuffle", 5501, 67, false, 116, 4, Marimba,
             NylonGuitar, FingerBass, Vibraphone, A::Arpeggio, G::Disco, 45),
        song(Playlist, "Vantor Street Band", "Vice Vantor Blues", 6607, 64, true, 96, 4,
             MutedTrumpet, Organ, AcousticBass, TenorSax, A::Sustained, G::Brushes, 45),
        song(Radio, "Lumora Radio", "Night Table", 7703, 70, false, 92, 4, Vibraphone,
             ElectricPiano, FretlessBass, Strings, A::Arpeggio, G::Brushes, 45),
        song(Radio, "Lumora Radio", "Shuffle and Deal", 8807, 64, false, 124, 4, SquareLead,
             NewAgePad, SynthBass, SlowStrings, A::OffBeat, G::Disco, 45),
        song(Radio, "Lumora Radio", "Harbour Lights Waltz", 9901, 67, true, 144, 3, Oboe, Harp,
             AcousticBass, Strings, A::Waltz, G::Waltz, 45),
    };
    return tracks;
}

std::string trackFileName(const TTrack& track) {
    std::string name = track.artist + "~" + track.title + ".mp3";
    // Only spaces are replaced: "A B~C D.mp3" becomes "A_B~C_D.mp3".
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

std::string useFolder(TUse use) {
    // Any use other than Playlist goes to "radio".
    return use == TUse::Playlist ? "music" : "radio";
}

} // namespace vantor::tracks
