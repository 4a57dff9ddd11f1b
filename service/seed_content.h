#pragma once
// The parts of seeding a data folder that tests and tools reach directly.

#include "service/seed.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::service {

// The house radio station: the key of its line in the station list, which is also the folder of
// its music under radio/ and the last part of its stream address.
inline constexpr std::string_view kHouseStationKey = "LUMORA1";
inline constexpr std::string_view kHouseStationName = "Lumora Radio";

// The folder of the music made when the service is built: `../share/vantor-service` next to
// the running program when it holds music (an installed service), else the build tree's. Empty
// when neither does.
std::filesystem::path findServiceContent();

// seedDataFolder with the music taken from `content` (which may be empty: nothing is copied,
// and seeding fails unless the data folder already has its music).
bool seedDataFolderFrom(const std::filesystem::path& content, const std::filesystem::path& data,
                        const TSeedOptions& options, std::string* error);

// "http://HOST:PORT" of the service as players reach it: a wildcard listen address stands for
// this machine's loopback address, an IPv6 address is bracketed.
std::string serviceRootAddress(const TSeedOptions& options);

// The playlist page for these track file names: the names of the form "first~second.mp3" that
// can stand in an address unescaped, sorted, one a line.
std::string playlistPage(const std::vector<std::string>& fileNames);

} // namespace vantor::service
