/*
 * Renders a MIDI song to 16-bit stereo PCM with FluidSynth and feeds it to a music output.
 * TMidiSong::Prepare writes the song to its file unless an identical file is already there, then
 * opens a TMidiRenderer on that file and a sound font. Play hands the renderer to the output,
 * which pulls samples through render(). The renderer owns the FluidSynth objects in TFluid, and
 * rewind rebuilds the player to restart the song.
 */
#include "media/midi_player.h"

#include "base/atomic_file.h"

#include <cstdlib>
#include <fluidsynth.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

namespace vantor {
namespace fs = std::filesystem;

namespace {

// The song is a few kilobytes; a temporary file far larger than that is not ours to compare.
constexpr std::uintmax_t kLargestSongFile = 1 << 20;

std::vector<std::string> dataFolders() {
    std::vector<std::string> folders;
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // Unset or empty uses the default list. The list is split on ':' and empty entries are
    // skipped.
    std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    for (std::string folder; std::getline(list, folder, ':');)
        if (!folder.empty()) folders.push_back(folder);
    return folders;
}

bool holdsBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // The file size is compared first; the contents are read only when it matches the song's
    // length.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != bytes.size() || ec)
        return false;
    if (bytes.size() > kLargestSongFile) return false;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> read((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    return read.size() == bytes.size() &&
           std::equal(read.begin(), read.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

} // namespace

fs::path findSoundFont() {
    // The outer loop runs over font names, so an earlier name in any folder wins over a later name
    // in an earlier folder.
    for (const char* name : {"TimGM6mb.sf2", "default-GM.sf2", "FluidR3_GM.sf2"})
        for (const std::string& folder : dataFolders()) {
            const fs::path font = fs::path(folder) / "sounds" / "sf2" / name;
            std::error_code ec;
            if (fs::is_regular_file(font, ec)) return font;
        }
    return {};
}

// ---------------------------------------------------------------- the renderer

struct TMidiRenderer::TFluid {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    ~TFluid() {
        // The player goes first, then the synth it uses, then the settings the synth was built
        // from.
        if (player) {
            fluid_player_stop(player);
            delete_fluid_player(player);
        }
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

TMidiRenderer::TMidiRenderer() = default;
TMidiRenderer::~TMidiRenderer() = default;

bool TMidiRenderer::open(const fs::path& midiFile, const fs::path& soundFont) {
    // Any previous synth is dropped first, so a failed open leaves the renderer closed.
    fluid_.reset();
    file_ = midiFile;
    if (soundFont.empty() || !fluid_is_midifile(midiFile.c_str())) return false;
    // FluidSynth reports a missing file or font on stderr; the game reports nothing for them.
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    auto fluid = std::make_unique<TFluid>();
    fluid->settings = new_fluid_settings();
    if (!fluid->settings) return false;
    fluid_settings_setnum(fluid->settings, "synth.sample-rate", kMusicSampleRate);
    fluid_settings_setnum(fluid->settings, "synth.gain", 0.5);
    // The song advances with the samples rendered, not with the wall clock: no thread, no
    // driver, and nothing is lost while the output waits.
    fluid_settings_setstr(fluid->settings, "player.timing-source", "sample");
    fluid_settings_setint(fluid->settings, "synth.lock-memory", 0);
    fluid->synth = new_fluid_synth(fluid->settings);
    if (!fluid->synth || fluid_synth_sfload(fluid->synth, soundFont.c_str(), 1) == FLUID_FAILED)
        return false;
    // fluid_ is stored before rewind because rewind works on it. A failed rewind drops it again.
    fluid_ = std::move(fluid);
    if (!rewind()) {
        fluid_.reset();
        return false;
    }
    return true;
}

bool TMidiRenderer::isOpen() const {
    return fluid_ != nullptr;
}

void TMidiRenderer::close() {
    fluid_.reset();
}

bool TMidiRenderer::rewind() {
    if (!fluid_) return false;
    if (fluid_->player) {
        fluid_player_stop(fluid_->player);
        delete_fluid_player(fluid_->player);
        fluid_->player = nullptr;
    }
    // The synth is reset so sound state from the old player does not carry into the restart.
    fluid_synth_system_reset(fluid_->synth);
    fluid_->player = new_fluid_player(fluid_->synth);
    if (!fluid_->player) return false;
    if (fluid_player_add(fluid_->player, file_.c_str()) != FLUID_OK ||
        fluid_player_play(fluid_->player) != FLUID_OK)
        return false;
    return true;
}

bool TMidiRenderer::ended() const {
    // A closed renderer also counts as ended, so render returns 0 for it.
    return !fluid_ || !fluid_->player ||
           fluid_player_get_status(fluid_->player) != FLUID_PLAYER_PLAYING;
}

std::size_t TMidiRenderer::render(std::int16_t* samples, std::size_t frames) {
    if (ended() || frames == 0) return 0;
    // FluidSynth takes an int count; a pull asks for far less than that at a time.
    constexpr std::size_t kLargestBlock = 1 << 16;
    if (frames > kLargestBlock) frames = kLargestBlock;
    // The output is interleaved stereo: left at offset 0 and right at offset 1, both with stride 2
    // into the same buffer. Each frame is two samples.
    if (fluid_synth_write_s16(fluid_->synth, static_cast<int>(frames), samples, 0, 2, samples, 1,
                              2) != FLUID_OK)
        return 0;
    return frames;
}

// ---------------------------------------------------------------- the song

TMidiSong::TMidiSong(TMusicOutput& output, fs::path file, fs::path soundFont)
    : output_(output), file_(std::move(file)), soundFont_(std::move(soundFont)) {}

// Returns CantCreate when the file cannot be written and NoSynth when the renderer fails to open.
// An identical file already in place skips the write.
TMidiPrepare TMidiSong::Prepare(const std::vector<std::uint8_t>& song) {
    // Written whole or not at all, so a player reading an older copy never sees half a file.
    if (!holdsBytes(file_, song) &&
        !writeFileAtomic(file_,
                         std::string_view(reinterpret_cast<const char*>(song.data()), song.size())))
        return TMidiPrepare::CantCreate;
    return renderer_.open(file_, soundFont_) ? TMidiPrepare::Ready : TMidiPrepare::NoSynth;
}

void TMidiSong::Play() {
    // A call while the output is already playing is ignored.
    if (!renderer_.isOpen() || output_.pcmPlaying()) return;
    // A song that ran to its end starts again from the top.
    if (renderer_.ended() && !renderer_.rewind()) return;
    output_.startPcm(renderer_);
}

void TMidiSong::Stop() {
    output_.stopPcm();
}

bool TMidiSong::Stopped() const {
    return !output_.pcmPlaying();
}

void TMidiSong::Close() {
    // Output stops before the renderer closes, since the output pulls samples from it.
    output_.stopPcm();
    renderer_.close();
}

} // namespace vantor
