#pragma once
// What a new data folder of the game service holds: the remote configuration page, the news
// page, the music with its playlist, the radio station list with the house station's music, and
// the folder of downloadable packs.

#include <filesystem>
#include <string>

namespace vantor::service {

struct TSeedOptions {
    std::string listenAddress;
    int httpPort;
};

// Creates whatever of the above is missing in `data`; a file already there is the host's and is
// kept as it is. Returns false with a reason in `error` when the folder cannot be written or the
// service's music cannot be found.
bool seedDataFolder(const std::filesystem::path& data, const TSeedOptions& options,
                    std::string* error);

} // namespace vantor::service
