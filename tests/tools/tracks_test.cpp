// The service's music: the composer writes standard MIDI files a reader takes apart again,
// FluidSynth turns them into sound, and the MP3 files of the build are whole MPEG audio that a
// decoder plays for as long as the song lasts.
#include "base/wave.h"
#include "catalogue.h"
#include "composer.h"
#include "mp3_encoder.h"
#include "renderer.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vantor::tracks;

namespace {

// Reads a whole file into a string. A file that can't be opened gives an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What a MIDI file holds, read back independently of the writer.
struct TSmfSummary {
    bool ok = false;
    std::string problem;
    int format = -1;
    int declaredTracks = 0;
    int chunks = 0;
    int division = 0;
    int tempoMicroseconds = 0;
    int beatsPerBar = 0;
    // Highest tick reached by any channel event in any track. Meta events, including the end of
    // track, don't move it.
    std::uint32_t lastTick = 0;
    std::map<int, int> noteOns; // channel -> count
    // A count of note-offs with no note-on raises it as soon as it happens. Each key still
    // unbalanced when its track ends adds the absolute value of its count.
    int unmatched = 0;          // note-ons without a note-off, and the reverse
    std::set<int> programs;     // channel * 128 + program
};

// Reads `bytes` bytes at `at`, most significant first. For example, 0x01 0xE0 gives 480. The
// caller must make sure the bytes exist.
std::uint32_t bigEndian(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(s[at + i]);
    return value;
}

// Checks the 14-byte header, then walks the file chunk by chunk and event by event. It stops at
// the first problem, returning `ok` false and the reason.
TSmfSummary readSmf(const std::string& file) {
    TSmfSummary summary;
    // Returns a copy of the summary so far with the reason set; `ok` stays false.
    auto problem = [&](const std::string& why) {
        summary.problem = why;
        return summary;
    };
    if (file.size() < 14 || file.compare(0, 4, "MThd") != 0 || bigEndian(file, 4, 4) != 6)
        return problem("no header chunk");
    summary.format = static_cast<int>(bigEndian(file, 8, 2));
    summary.declaredTracks = static_cast<int>(bigEndian(file, 10, 2));
    summary.division = static_cast<int>(bigEndian(file, 12, 2));
    std::size_t at = 14;
    // Every byte after the header must belong to an MTrk chunk whose length fits in the file, so
    // trailing garbage fails too.
    while (at < file.size()) {
        if (file.size() - at < 8 || file.compare(at, 4, "MTrk") != 0) return problem("bad chunk");
        const std::size_t length = bigEndian(file, at + 4, 4);
        const std::size_t end = at + 8 + length;
        if (end > file.size()) return problem("chunk runs past the end");
        ++summary.chunks;
        std::size_t p = at + 8;
        // Delta times count from the start of each track, so the tick and the running status begin
        // again for every chunk.
        std::uint32_t tick = 0;
        int status = 0;
        bool ended = false;
        std::map<int, int> sounding; // channel * 128 + key -> notes on
        // Gives -1 at the chunk's end instead of reading into the next chunk.
        auto byte = [&]() -> int { return p < end ? static_cast<unsigned char>(file[p++]) : -1; };
        // Variable-length quantity: seven bits per byte, with the high bit meaning "more follows",
        // four bytes at most. For example, 0x81 0x00 gives 128.
        auto variable = [&]() -> std::int64_t {
            std::int64_t value = 0;
            for (int i = 0; i < 4; ++i) {
                const int b = byte();
                if (b < 0) return -1;
                value = value << 7 | (b & 0x7F);
                if (!(b & 0x80)) return value;
            }
            return -1;
        };
        while (p < end && !ended) {
            const std::int64_t delta = variable();
            if (delta < 0) return problem("bad delta time");
            tick += static_cast<std::uint32_t>(delta);
            int first = byte();
            if (first < 0) return problem("event cut short");
            // Meta event: a type byte, a length, then the data. 0x2F ends the track, 0x51 holds
            // three tempo bytes, and 0x58 starts with the beats per bar.
            if (first == 0xFF) {
                const int type = byte();
                const std::int64_t size = variable();
                if (type < 0 || size < 0 || p + static_cast<std::size_t>(size) > end)
                    return problem("bad meta event");
                const std::string data = file.substr(p, static_cast<std::size_t>(size));
                p += static_cast<std::size_t>(size);
                if (type == 0x2F) ended = true;
                if (type == 0x51 && size == 3)
                    summary.tempoMicroseconds = static_cast<int>(bigEndian(data, 0, 3));
                if (type == 0x58 && size == 4)
                    summary.beatsPerBar = static_cast<unsigned char>(data[0]);
                continue;
            }
            int data1;
            // A byte without the high bit reuses the previous status (running status). That is
            // only valid once a status has been seen in this track.
            if (first & 0x80) {
                status = first;
                data1 = byte();
            } else {
                if (status == 0) return problem("running status without a status");
                data1 = first;
            }
            const int kind = status & 0xF0, channel = status & 0x0F;
            if (data1 < 0 || data1 > 127) return problem("bad data byte");
            // Program change and channel pressure carry one data byte; every other channel message
            // carries two.
            const bool twoBytes = kind != 0xC0 && kind != 0xD0;
            const int data2 = twoBytes ? byte() : 0;
            if (data2 < 0 || data2 > 127) return problem("bad data byte");
            // A note-on with velocity 0 counts as a note-off.
            if (kind == 0x90 && data2 > 0) {
                ++summary.noteOns[channel];
                ++sounding[channel * 128 + data1];
            } else if (kind == 0x80 || kind == 0x90) {
                if (--sounding[channel * 128 + data1] < 0) ++summary.unmatched;
            } else if (kind == 0xC0) {
                summary.programs.insert(channel * 128 + data1);
            } else if (kind == 0xF0) {
                return problem("system exclusive events are not expected");
            }
            summary.lastTick = std::max(summary.lastTick, tick);
        }
        // The end-of-track event must be the chunk's last event, ending exactly at its length.
        if (!ended || p != end) return problem("track without its end event");
        for (const auto& [note, count] : sounding) summary.unmatched += std::abs(count);
        at = end;
    }
    summary.ok = true;
    return summary;
}

// RMS of every `step`-th sample starting at `first`, as a fraction of full scale. With step 2,
// first 0 and 1 select the left and right channels of interleaved stereo. No samples give 0.
double rms(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t step) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = first; i < samples.size(); i += step, ++n)
        sum += static_cast<double>(samples[i]) * samples[i];
    return n ? std::sqrt(sum / n) / 32768.0 : 0;
}

// A ten-second waltz in 3/4 at 150 beats per minute, quick to compose and render.
TSongStyle shortStyle() {
    TSongStyle style;
    style.title = "Test";
    style.seed = 7;
    style.tonic = 67;
    style.beatsPerMinute = 150;
    style.beatsPerBar = 3;
    style.leadProgram = 73;
    style.accompaniment = TAccompaniment::Waltz;
    style.groove = TGroove::Waltz;
    style.targetSeconds = 10;
    return style;
}

fs::path shareFolder() {
    return VANTOR_SERVICE_SHARE;
}

} // namespace

TEST(Composer, EverySongIsAWholeMidiFileWithItsVoicesAndDrums) {
    for (const TTrack& track : serviceTracks()) {
        SCOPED_TRACE(track.title);
        const TSongStyle& style = track.style;
        const TSmfSummary smf = readSmf(composeSong(style));
        ASSERT_TRUE(smf.ok) << smf.problem;
        EXPECT_EQ(smf.format, 1);
        EXPECT_EQ(smf.division, kTicksPerQuarter);
        EXPECT_EQ(smf.chunks, smf.declaredTracks);
        // Tempo is in microseconds per quarter. At 150 bpm that is 60,000,000 / 150 = 400,000.
        EXPECT_EQ(smf.tempoMicroseconds, 60'000'000 / style.beatsPerMinute);
        EXPECT_EQ(smf.beatsPerBar, style.beatsPerBar);
        EXPECT_EQ(smf.unmatched, 0);
        // Melody, chords, bass and counter melody on their channels; drums on channel 10.
        for (int channel : {0, 1, 2, 3, kDrumChannel}) {
            const auto notes = smf.noteOns.find(channel);
            EXPECT_TRUE(notes != smf.noteOns.end() && notes->second > 0) << channel;
        }
        EXPECT_TRUE(smf.programs.contains(0 * 128 + style.leadProgram));
        EXPECT_TRUE(smf.programs.contains(2 * 128 + style.bassProgram));
        // The notes fill the bars the song is said to last, and it lasts half a minute to a minute.
        const double seconds =
            smf.lastTick / static_cast<double>(kTicksPerQuarter) * 60.0 / style.beatsPerMinute;
        const double beat = 60.0 / style.beatsPerMinute;
        // The last note-off falls one beat after the song's stated length, allowing for the
        // closing chord, within half a beat either way.
        EXPECT_NEAR(seconds, songSeconds(style) + beat, beat / 2);
        EXPECT_GE(songSeconds(style), 30);
        EXPECT_LE(songSeconds(style), 60);
    }
}

TEST(Composer, TheSameStyleGivesTheSameSongAndEachTrackIsDifferent) {
    std::set<std::string> songs;
    for (const TTrack& track : serviceTracks()) {
        const std::string song = composeSong(track.style);
        EXPECT_EQ(song, composeSong(track.style)) << track.title;
        songs.insert(song);
    }
    // A set as large as the track list means no two tracks came out the same.
    EXPECT_EQ(songs.size(), serviceTracks().size());

    TSongStyle other = shortStyle();
    // Changing only the seed must change the song.
    other.seed += 1;
    EXPECT_NE(composeSong(shortStyle()), composeSong(other));
}

TEST(Renderer, FluidSynthPlaysTheSongInBothChannelsForItsLength) {
    const fs::path font = defaultSoundFont();
    ASSERT_FALSE(font.empty());
    const TSongStyle style = shortStyle();
    TPcm pcm;
    std::string error;
    ASSERT_TRUE(renderSmf(composeSong(style), font, &pcm, &error, 1.0)) << error;
    // The song, one more beat of the closing chord, and the one-second tail.
    EXPECT_NEAR(pcm.seconds(), songSeconds(style) + 60.0 / style.beatsPerMinute + 1.0, 0.25);
    // Both channels must carry sound, at above 2% of full scale.
    EXPECT_GT(rms(pcm.samples, 0, 2), 0.02);
    EXPECT_GT(rms(pcm.samples, 1, 2), 0.02);
    int peak = 0;
    for (std::int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 20000); // scaled up to near full scale
    EXPECT_LT(peak, 32767); // and never clipped
    // The tail fades out to silence.
    EXPECT_EQ(pcm.samples[pcm.samples.size() - 1], 0);
}

TEST(Renderer, RefusesAMissingSoundFontAndAFileThatIsNoMidi) {
    TPcm pcm;
    std::string error;
    EXPECT_FALSE(renderSmf(composeSong(shortStyle()), "/nonexistent/font.sf2", &pcm, &error));
    EXPECT_NE(error.find("sound font"), std::string::npos);
    error.clear();
    // Bytes that start like a MIDI header but aren't one must still be refused, with a reason
    // given.
    EXPECT_FALSE(renderSmf("MThd garbage that is no MIDI file", defaultSoundFont(), &pcm, &error));
    EXPECT_FALSE(error.empty());
}

// MPEG-1 Layer III frame headers from the first to the last byte: a tag may only come first.
struct TMp3Walk {
    bool ok = false;
    std::string problem;
    bool id3 = false;
    int frames = 0;
    std::set<int> bitrates, sampleRates;
};

// Skips a leading ID3v2 tag, whose size is held as seven bits in each of bytes 6 to 9. It then
// steps from header to header, and every header must be MPEG-1 Layer III.
TMp3Walk walkMp3(const std::string& file) {
    TMp3Walk walk;
    std::size_t at = 0;
    if (file.compare(0, 3, "ID3") == 0 && file.size() >= 10) {
        walk.id3 = true;
        std::size_t size = 0;
        for (int i = 6; i < 10; ++i)
            size = size << 7 | (static_cast<unsigned char>(file[i]) & 0x7F);
        at = 10 + size;
    }
    // Layer III bitrates in kbit/s. Index 0 (free format) and index 15 are non-positive, so such
    // headers are rejected.
    static const std::array<int, 16> kBitrates = {0,   32,  40,  48,  56,  64,  80,  96,
                                                  112, 128, 160, 192, 224, 256, 320, -1};
    // Sample-rate index 3 is reserved and is rejected.
    static const std::array<int, 4> kRates = {44100, 48000, 32000, -1};
    while (at < file.size()) {
        if (file.size() - at < 4) {
            walk.problem = "bytes after the last frame";
            return walk;
        }
        const std::uint32_t h = bigEndian(file, at, 4);
        // Eleven sync bits, a version field of 3 (MPEG-1), and a layer field of 1 (Layer III).
        const bool sync = (h >> 21) == 0x7FF;
        const int version = (h >> 19) & 3, layer = (h >> 17) & 3;
        const int bitrate = kBitrates[(h >> 12) & 15], rate = kRates[(h >> 10) & 3];
        if (!sync || version != 3 || layer != 1 || bitrate <= 0 || rate <= 0) {
            walk.problem = "no MPEG-1 Layer III frame at byte " + std::to_string(at);
            return walk;
        }
        const int padding = (h >> 9) & 1;
        // Frame length in bytes. For example, 144 × 128000 / 44100 = 417 after integer division,
        // plus 1 when the padding bit is set.
        at += static_cast<std::size_t>(144 * bitrate * 1000 / rate + padding);
        ++walk.frames;
        walk.bitrates.insert(bitrate);
        walk.sampleRates.insert(rate);
    }
    // Valid only when the last frame ends exactly at the file's end.
    walk.ok = at == file.size();
    if (!walk.ok) walk.problem = "the last frame runs past the end";
    return walk;
}

TEST(Mp3Encoder, TagsOnlyWhenTitledAndFramesToTheEnd) {
    TPcm pcm;
    // Samples are interleaved stereo, so two per sample period make one second. The sine peaks at
    // 8000.
    pcm.samples.assign(2 * kSampleRate, 0); // one second
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.03));
    std::string titled, plain, error;
    // Titled metadata must produce an ID3 tag containing the title. Empty metadata must produce
    // none.
    ASSERT_TRUE(encodeMp3(pcm, {"Title", "Artist", "Album"}, &titled, &error)) << error;
    ASSERT_TRUE(encodeMp3(pcm, {}, &plain, &error)) << error;
    const TMp3Walk withTag = walkMp3(titled), withoutTag = walkMp3(plain);
    ASSERT_TRUE(withTag.ok) << withTag.problem;
    ASSERT_TRUE(withoutTag.ok) << withoutTag.problem;
    EXPECT_TRUE(withTag.id3);
    EXPECT_NE(titled.find("Title"), std::string::npos);
    EXPECT_FALSE(withoutTag.id3);
    EXPECT_EQ(withoutTag.bitrates, std::set<int>{128});
    EXPECT_EQ(withoutTag.sampleRates, std::set<int>{44100});
}

// Every file the build made: whole MPEG audio at 44.1 kHz and 128 kbit/s, named for the
// playlist, and decoded by LAME's decoder into stereo sound as long as its frames say.
TEST(ServiceMusic, EveryBuiltTrackIsWholeAndDecodable) {
    // Decoding needs the LAME program, so the test is skipped when no path was configured.
    if (std::string(VANTOR_LAME_PROGRAM).empty()) GTEST_SKIP() << "lame is not installed";
    const fs::path scratch =
        fs::temp_directory_path() / ("vantor-tracks-test-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    for (const TTrack& track : serviceTracks()) {
        const fs::path file = shareFolder() / useFolder(track.use) / trackFileName(track);
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::is_regular_file(file));
        const std::string bytes = fileBytes(file);
        const TMp3Walk walk = walkMp3(bytes);
        ASSERT_TRUE(walk.ok) << walk.problem;
        // The radio's files follow one another in one stream: nothing but frames in them.
        EXPECT_EQ(walk.id3, track.use == TUse::Playlist);
        EXPECT_EQ(walk.bitrates, std::set<int>{128});
        EXPECT_EQ(walk.sampleRates, std::set<int>{44100});
        // Each MPEG-1 Layer III frame holds 1152 samples, so, for example, 1300 frames last about
        // 33.95 s at 44100 Hz.
        const double seconds = walk.frames * 1152.0 / 44100;
        EXPECT_GE(seconds, 30);
        EXPECT_LE(seconds, 65);

        const fs::path wave = scratch / "decoded.wav";
        // The paths are quoted so that spaces in them survive the shell. LAME decodes to a WAV
        // file, which is overwritten for each track.
        const std::string command = std::string(VANTOR_LAME_PROGRAM) + " --quiet --decode '" +
                                    file.string() + "' '" + wave.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string decoded = fileBytes(wave);
        std::string why;
        const auto sound = vantor::decodeWave(
            {reinterpret_cast<const std::uint8_t*>(decoded.data()), decoded.size()}, &why);
        ASSERT_TRUE(sound) << why;
        EXPECT_EQ(sound->channels, 2);
        EXPECT_EQ(sound->sampleRate, 44100u);
        // The decoded length must agree with the frame count to within 0.2 s.
        EXPECT_NEAR(sound->frames() / 44100.0, seconds, 0.2);
        EXPECT_GT(rms(sound->samples, 0, 2), 0.02);
        EXPECT_GT(rms(sound->samples, 1, 2), 0.02);
    }
    fs::remove_all(scratch);
}
