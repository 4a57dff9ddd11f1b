// The game service's content: seeding a new data folder (every test of the service starts one
// or more services, each on a fresh folder), starting again on a seeded folder, and making one
// song from style to MP3 as the build does nine times.
#include "catalogue.h"
#include "mp3_encoder.h"
#include "renderer.h"
#include "service/seed.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path scratchFolder() {
    return fs::temp_directory_path() / ("vantor-seed-bench-" + std::to_string(::getpid()));
}

void BM_SeedNewDataFolder(benchmark::State& state) {
    const fs::path data = scratchFolder();
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        if (!vantor::service::seedDataFolder(data, {"127.0.0.1", 25680}, &error))
            state.SkipWithError(error.c_str());
    }
    fs::remove_all(data);
}
BENCHMARK(BM_SeedNewDataFolder)->Unit(benchmark::kMillisecond);

void BM_SeedSeededDataFolder(benchmark::State& state) {
    const fs::path data = scratchFolder();
    std::string error;
    fs::remove_all(data);
    vantor::service::seedDataFolder(data, {"127.0.0.1", 25680}, &error);
    for (auto _ : state)
        if (!vantor::service::seedDataFolder(data, {"127.0.0.1", 25680}, &error))
            state.SkipWithError(error.c_str());
    fs::remove_all(data);
}
BENCHMARK(BM_SeedSeededDataFolder)->Unit(benchmark::kMillisecond);

void BM_MakeOneSong(benchmark::State& state) {
    using namespace vantor::tracks;
    const TTrack& track = serviceTracks().front();
    for (auto _ : state) {
        TPcm pcm;
        std::string mp3, error;
        if (!renderSmf(composeSong(track.style), defaultSoundFont(), &pcm, &error) ||
            !encodeMp3(pcm, {track.title, track.artist, "Vantor-Lumora"}, &mp3, &error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(mp3);
    }
}
BENCHMARK(BM_MakeOneSong)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace
