#pragma once
// Rendering a standard MIDI file to PCM with FluidSynth, without any audio device.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantor::tracks {

inline constexpr int kSampleRate = 44100;

// Interleaved stereo, 16 bits, kSampleRate frames a second.
struct TPcm {
    std::vector<std::int16_t> samples;
    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

// Plays `smf` through a synthesizer loaded with the sound font at `soundFont`, then lets the
// last notes and the reverb ring out for `tailSeconds` while they fade to silence, and scales the
// result so its loudest sample stands a little below full scale. Rendering stops after `maxSeconds`
// whatever the file says, so a damaged file cannot keep it busy. Returns false with a reason in
// `error` when the font or the file cannot be loaded.
bool renderSmf(const std::string& smf, const std::filesystem::path& soundFont, TPcm* pcm,
               std::string* error, double tailSeconds = 3.0, double maxSeconds = 600.0);

// The General MIDI sound font the system provides, or an empty path.
std::filesystem::path defaultSoundFont();

} // namespace vantor::tracks
