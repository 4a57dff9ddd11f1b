#pragma once
// Downloading a pack from the maker's server into the shared folder. The file is taken only when
// it came whole and reads as what it should be; it then replaces the old one in one rename, so a
// failed download never costs the player a pack that worked.

#include "online/http.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantor::online {

// A pack is a few megabytes; a slow line still gets two minutes, and a reply that grows past
// 64 MiB is not a pack of ours.
inline constexpr std::chrono::milliseconds kPackDownloadDeadline{120'000};
inline constexpr std::size_t kMaxPackDownloadBytes = std::size_t{64} << 20;

// A plain file name: letters, digits, "-", "_" and "." (not first), at most 64 characters. The
// name becomes both a path on the server and a file in the shared folder.
bool isDownloadFileName(std::string_view fileName);

// "<root of the service address>/downloads/progr/cards/<file>"; empty when either is unusable.
std::string packDownloadUrl(std::string_view serviceAddress, std::string_view fileName);

struct TDownloadLimits {
    std::chrono::milliseconds deadline = kPackDownloadDeadline;
    std::size_t maxBytes = kMaxPackDownloadBytes;
};

THttpRequest packDownloadRequest(std::string url, const TDownloadLimits& limits = {});

enum class TPackDownloadStatus {
    Saved,    // the new file is in place
    BadName,  // no usable address or file name: nothing was asked
    NoFile,   // the server did not send the whole file (see `failure`)
    NotAPack, // a file came but does not read as the pack it should be
    NotSaved, // the file could not be written into the folder
};

struct TPackDownload {
    TPackDownloadStatus status = TPackDownloadStatus::BadName;
    THttpFailure failure = THttpFailure::None; // with NoFile
    int httpStatus = 0;
    std::string detail; // a few technical words for a log
    bool ok() const { return status == TPackDownloadStatus::Saved; }
};

// Whether `bytes` are acceptable as the file `fileName`: a "*.dll" must open with the pack
// reader; any other file (the radio station list) must not be empty. `why` receives the reason.
bool isAcceptableDownload(std::string_view fileName, const std::string& bytes,
                          std::string* why = nullptr);

// Fetches `url` and stores it as `folder`/`fileName`, creating the folder when needed. Anything
// short of a complete, acceptable file leaves the old file untouched.
TPackDownload fetchPack(THttpTransport& http, std::string_view url,
                        const std::filesystem::path& folder, std::string_view fileName,
                        const TDownloadLimits& limits = {});

} // namespace vantor::online
