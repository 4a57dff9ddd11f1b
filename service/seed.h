#pragma once
// A new data folder of the game service: the pages, music, radio and packs it serves, written
// once so that a fresh service answers every page at once. Files already there are kept.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantor::service {

struct TSeedOptions {
    std::string listenAddress;
    int httpPort;
};

// Where the served pages live inside the data folder.
inline constexpr std::string_view kConfigPageFile = "config.html"; // GET /config
inline constexpr std::string_view kNewsPageFile = "news.html";     // GET /news
inline constexpr std::string_view kMusicFolder = "music";          // GET /music/...
inline constexpr std::string_view kRadioFolder = "radio";          // /radio/ZovRadio.ser, streams
inline constexpr std::string_view kPacksFolder = "packs";          // GET /packs/NAME.dll

// Creates `data` and whatever of its contents is missing; false with `error` set when a folder
// or file cannot be written.
bool seedDataFolder(const std::filesystem::path& data, const TSeedOptions& options,
                    std::string* error);

} // namespace vantor::service
