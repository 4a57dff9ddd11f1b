/*
 * Checks, fetches, verifies and stores one downloaded pack or list file. fetchPack runs the steps
 * in a fixed order. The name and address are checked before anything is sent. The reply must be
 * complete (reply.ok()) and must pass isAcceptableDownload. Only then is the body handed to
 * writeFileAtomic as folder/fileName. Each stage that stops the run sets its own
 * TPackDownloadStatus, so a caller can tell a refused name from a failed transfer, a wrong file or
 * a failed write.
 */
#include "online/pack_download.h"

#include "base/atomic_file.h"
#include "online/service_address.h"
#include "packs/pack.h"

#include <cstdint>
#include <system_error>
#include <vector>

namespace vantor::online {
namespace {

// Case-blind test for a ".dll" ending. OR-ing 0x20 sets the ASCII lowercase bit, so 'D' (0x44)
// becomes 'd' (0x64), and "PACK.DLL" passes just as "pack.dll" does.
bool endsWithDll(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view tail = name.substr(name.size() - 4);
    return tail[0] == '.' && (tail[1] | 0x20) == 'd' && (tail[2] | 0x20) == 'l' &&
           (tail[3] | 0x20) == 'l';
}

} // namespace

bool isDownloadFileName(std::string_view fileName) {
    // The allowed set holds no "/" or "\\", and a leading "." is refused, so the name cannot point
    // into a subfolder or be "." or "..".
    if (fileName.empty() || fileName.size() > 64 || fileName.front() == '.') return false;
    for (const char c : fileName) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

std::string packDownloadUrl(std::string_view serviceAddress, std::string_view fileName) {
    if (!isDownloadFileName(fileName)) return {};
    return serviceUrl(serviceAddress, "/downloads/progr/cards/" + std::string(fileName));
}

THttpRequest packDownloadRequest(std::string url, const TDownloadLimits& limits) {
    THttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.deadline = limits.deadline;
    request.maxBytes = limits.maxBytes;
    return request;
}

bool isAcceptableDownload(std::string_view fileName, const std::string& bytes, std::string* why) {
    if (bytes.empty()) {
        if (why) *why = "empty file";
        return false;
    }
    // Only ".dll" names are opened as packs; any other name passes once its body is non-empty.
    if (!endsWithDll(fileName)) return true;
    TPack pack;
    // The pack reader takes a byte vector, so the body is copied into one; the reader's own error
    // text then goes into `why`.
    const TPackStatus status =
        pack.openBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (status == TPackStatus::Ok) return true;
    if (why) *why = "not a pack: " + pack.error();
    return false;
}

TPackDownload fetchPack(THttpTransport& http, std::string_view url,
                        const std::filesystem::path& folder, std::string_view fileName,
                        const TDownloadLimits& limits) {
    TPackDownload result;
    if (url.empty() || folder.empty() || !isDownloadFileName(fileName)) {
        result.status = TPackDownloadStatus::BadName;
        result.detail = "no address or no usable file name";
        return result;
    }
    const THttpReply reply = http.send(packDownloadRequest(std::string(url), limits));
    result.httpStatus = reply.status;
    if (!reply.ok()) {
        result.status = TPackDownloadStatus::NoFile;
        result.failure = reply.failure;
        return result;
    }
    if (!isAcceptableDownload(fileName, reply.body, &result.detail)) {
        result.status = TPackDownloadStatus::NotAPack;
        return result;
    }
    // The error_code overload does not throw. Its result is set aside, and whether the folder is
    // usable is judged only by the write below.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!writeFileAtomic(folder / std::string(fileName), reply.body, &result.detail)) {
        result.status = TPackDownloadStatus::NotSaved;
        return result;
    }
    result.status = TPackDownloadStatus::Saved;
    return result;
}

} // namespace vantor::online
