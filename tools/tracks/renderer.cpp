#include "renderer.h"

#include <algorithm>
#include <cmath>
#include <fluidsynth.h>
#include <memory>

namespace vantor::tracks {

namespace {

struct TSettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct TSynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
struct TPlayerDeleter {
    void operator()(fluid_player_t* player) const { delete_fluid_player(player); }
};

// FluidSynth reports its warnings on the terminal; a build tool keeps quiet and says what failed
// through its own error text.
void quietLog(int, const char*, void*) {}

constexpr double kPeak = 0.89; // about 1 dB below full scale

} // namespace

std::filesystem::path defaultSoundFont() {
    for (const char* path :
         {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

bool renderSmf(const std::string& smf, const std::filesystem::path& soundFont, TPcm* pcm,
               std::string* error, double tailSeconds, double maxSeconds) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, quietLog, nullptr);

    std::unique_ptr<fluid_settings_t, TSettingsDeleter> settings(new_fluid_settings());
    if (!settings) return fail("cannot create the synthesizer's settings");
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.6);
    // The player follows the samples rendered, not the wall clock, so rendering runs as fast as
    // the processor allows.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);

    std::unique_ptr<fluid_synth_t, TSynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) return fail("cannot create the synthesizer");
    if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
        return fail("cannot load the sound font " + soundFont.string());

    std::unique_ptr<fluid_player_t, TPlayerDeleter> player(new_fluid_player(synth.get()));
    if (!player) return fail("cannot create the MIDI player");
    if (fluid_player_add_mem(player.get(), smf.data(), smf.size()) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK)
        return fail("the synthesizer does not accept the MIDI file");

    // The player would go on until the last voice has died away, which with long pad releases
    // takes seconds; the song ends with its last event instead, and a fixed tail fades out
    // whatever still rings.
    constexpr int kBlock = 512;
    const std::size_t maxFrames = static_cast<std::size_t>(maxSeconds * kSampleRate);
    const std::size_t tailFrames =
        static_cast<std::size_t>(std::max(tailSeconds, 0.0) * kSampleRate);
    std::vector<float> left, right;
    std::size_t songFrames = 0;
    float block[2][kBlock];
    while (left.size() < maxFrames) {
        // The player loads the file with the first block, so the length is known only then.
        const bool playing = fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING &&
                             (left.empty() || fluid_player_get_current_tick(player.get()) <
                                                  fluid_player_get_total_ticks(player.get()));
        if (playing)
            songFrames = left.size() + kBlock;
        else if (left.size() >= songFrames + tailFrames)
            break;
        if (fluid_synth_write_float(synth.get(), kBlock, block[0], 0, 1, block[1], 0, 1) !=
            FLUID_OK)
            return fail("the synthesizer stopped rendering");
        left.insert(left.end(), block[0], block[0] + kBlock);
        right.insert(right.end(), block[1], block[1] + kBlock);
    }
    const bool played = fluid_player_get_total_ticks(player.get()) > 0;
    fluid_player_stop(player.get());
    if (!played) return fail("the synthesizer finds no music in the MIDI file");

    // The tail fades out over its last two thirds.
    const std::size_t fadeFrames = std::min(left.size(), tailFrames * 2 / 3);
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fadeFrames);
        left[left.size() - 1 - i] *= gain;
        right[right.size() - 1 - i] *= gain;
    }

    float peak = 0;
    for (std::size_t i = 0; i < left.size(); ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    const double scale = peak > 0 ? kPeak / peak : 0;
    pcm->samples.resize(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        pcm->samples[2 * i] = static_cast<std::int16_t>(std::lround(left[i] * scale * 32767));
        pcm->samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(right[i] * scale * 32767));
    }
    return true;
}

} // namespace vantor::tracks
