// vantor-tracks: composes the game service's music, renders it with FluidSynth and encodes it
// with LAME into OUTDIR/music (the playlist's songs) and OUTDIR/radio (the house station's loop).
#include "base/atomic_file.h"
#include "catalogue.h"
#include "mp3_encoder.h"
#include "renderer.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>

namespace fs = std::filesystem;
using namespace vantor::tracks;

namespace {

// Printed after every argument error, below the reason.
constexpr const char* kUsage = "usage: vantor-tracks [--midi] [--sound-font FILE.sf2] OUTDIR\n";

// Argument errors exit with status 2; failures while building a track exit with 1.
int bad(const std::string& what) {
    std::cerr << "vantor-tracks: " << what << '\n' << kUsage;
    return 2;
}

// Songs dropped from the catalogue must not linger in the output and be shipped.
void removeOthers(const fs::path& folder, const std::set<std::string>& keep) {
    // Errors are swallowed. A folder that cannot be read gives an empty loop, and a file that
    // cannot be removed is left in place.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path path = entry.path();
        // Only .mp3 and .mid files are touched. `keep` holds bare file names, not paths, so the
        // same set is used for both folders.
        if ((path.extension() == ".mp3" || path.extension() == ".mid") &&
            !keep.contains(path.filename().string()))
            fs::remove(path, ec);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool writeMidi = false;
    fs::path soundFont = defaultSoundFont();
    fs::path out;
    // "--sound-font" takes the next argument only if there is one. Given last, it falls through to
    // the '-' branch and is reported as an unknown option.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--midi") == 0)
            writeMidi = true;
        else if (std::strcmp(argv[i], "--sound-font") == 0 && i + 1 < argc)
            soundFont = argv[++i];
        else if (argv[i][0] == '-')
            return bad(std::string("unknown option ") + argv[i]);
        else if (out.empty())
            out = argv[i];
        else
            return bad("one output folder only");
    }
    if (out.empty()) return bad("no output folder");
    // Empty when no --sound-font was given and defaultSoundFont found none of its paths.
    if (soundFont.empty())
        return bad("no General MIDI sound font found; give one with --sound-font");

    const auto started = std::chrono::steady_clock::now();
    std::set<std::string> written;
    double seconds = 0;
    // Each track is composed, rendered, encoded and written in turn. The first failure returns 1
    // and leaves the files already written in place.
    for (const TTrack& track : serviceTracks()) {
        const fs::path folder = out / useFolder(track.use);
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return bad("cannot create " + folder.string() + ": " + ec.message());

        const std::string name = trackFileName(track);
        const std::string smf = composeSong(track.style);
        TPcm pcm;
        std::string mp3, error;
        // The radio's files are sent back to back as one stream, so they carry no tag.
        const TMp3Tags tags = track.use == TUse::Playlist
                                  ? TMp3Tags{track.title, track.artist, "Vantor-Lumora"}
                                  : TMp3Tags{};
        // The steps short-circuit, so `error` holds the reason from whichever step failed first.
        if (!renderSmf(smf, soundFont, &pcm, &error) || !encodeMp3(pcm, tags, &mp3, &error) ||
            !vantor::writeFileAtomic(folder / name, mp3, &error)) {
            std::cerr << "vantor-tracks: " << name << ": " << error << '\n';
            return 1;
        }
        written.insert(name);
        if (writeMidi) {
            // The MIDI file sits beside the MP3 with the same stem, e.g. "song.mp3" gives
            // "song.mid".
            const std::string midiName = fs::path(name).replace_extension(".mid").string();
            if (!vantor::writeFileAtomic(folder / midiName, smf, &error)) {
                std::cerr << "vantor-tracks: " << midiName << ": " << error << '\n';
                return 1;
            }
            written.insert(midiName);
        }
        // The sum includes each render's ringing tail and is used only for the closing report.
        seconds += pcm.seconds();
    }
    // Cleanup runs only once every track has succeeded, so a failed run never deletes older
    // output.
    for (TUse use : {TUse::Playlist, TUse::Radio}) removeOthers(out / useFolder(use), written);

    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "vantor-tracks: " << serviceTracks().size() << " tracks, "
              << static_cast<int>(seconds) << " s of music in " << took << " s\n";
    return 0;
}
