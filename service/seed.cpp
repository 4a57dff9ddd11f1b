#include "service/seed.h"

#include "base/atomic_file.h"
#include "base/paths.h"
#include "service/seed_content.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <system_error>
#include <unistd.h>

namespace vantor::service {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMinimumTracks = 5; // fewer, and the game hides its music player
constexpr std::size_t kLargestTrack = 64 << 20;

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

std::string reason(const std::error_code& ec) {
    return ec.message();
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The files one seeding adds. Each is written to a temporary file beside its place; once all are
// written they are flushed to the disk together (one journal commit serves them all) and only
// then linked under their names. A link never replaces, so a file the host put there in the
// meantime wins; no reader ever sees half a file; and a crash leaves whole files or none, never
// a stub that a later start would keep as the host's own.
class TNewFiles {
public:
    TNewFiles() = default;
    TNewFiles(const TNewFiles&) = delete;
    TNewFiles& operator=(const TNewFiles&) = delete;
    ~TNewFiles() {
        for (TPending& file : pending_) {
            if (file.fd >= 0) ::close(file.fd);
            std::error_code ignored;
            fs::remove(file.temporary, ignored);
        }
    }

    // Writes `bytes` for `target` unless something is there already.
    bool add(const fs::path& target, std::string_view bytes, std::string* error) {
        if (present(target)) return true;
        const fs::path temporary = target.parent_path() / ("." + target.filename().string() +
                                                           ".seed" + std::to_string(random_()));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return fail(error, "cannot create " + temporary.string() + ": " + std::strerror(errno));
        pending_.push_back({temporary, target, fd});
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                return fail(error,
                            "cannot write " + temporary.string() + ": " + std::strerror(errno));
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool copy(const fs::path& source, const fs::path& target, std::string* error) {
        if (present(target)) return true;
        const std::optional<std::string> bytes = readFileLimited(source, kLargestTrack);
        if (!bytes) return fail(error, "cannot read " + source.string());
        return add(target, *bytes, error);
    }

    bool commit(std::string* error) {
        for (TPending& file : pending_) {
            const bool synced = ::fsync(file.fd) == 0;
            const bool closed = ::close(file.fd) == 0;
            file.fd = -1;
            if (!synced || !closed)
                return fail(error, "cannot write " + file.temporary.string() + ": " +
                                       std::strerror(errno));
        }
        for (const TPending& file : pending_) {
            std::error_code ec;
            fs::create_hard_link(file.temporary, file.target, ec);
            if (ec && ec != std::errc::file_exists && !present(file.target)) {
                // A file system without hard links: a rename right after the check is the next
                // best.
                ec.clear();
                fs::rename(file.temporary, file.target, ec);
            } else {
                ec.clear();
            }
            if (ec) return fail(error, "cannot create " + file.target.string() + ": " + reason(ec));
        }
        return true;
    }

private:
    struct TPending {
        fs::path temporary, target;
        int fd;
    };
    std::vector<TPending> pending_;
    std::random_device random_;
};

bool makeFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return fail(error, "cannot create the folder " + folder.string() +
                               (ec ? ": " + reason(ec) : ": a file is in the way"));
    return true;
}

// The .mp3 files of a folder, by name.
std::vector<std::string> tracksIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->path().extension() == ".mp3" && it->is_regular_file(typeError))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Letters, digits and the few marks a host name or an IP address uses; anything else would
// break the pages the address is written into.
bool plainHost(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

// A track name the playlist can carry: "first~second.mp3", usable in an address as it stands.
bool playlistName(std::string_view name) {
    constexpr std::string_view kExtension = ".mp3";
    if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) return false;
    const std::string_view stem = name.substr(0, name.size() - kExtension.size());
    const std::size_t tilde = stem.find('~');
    if (tilde == std::string_view::npos || tilde == 0 || tilde + 1 == stem.size() ||
        stem.find('~', tilde + 1) != std::string_view::npos)
        return false;
    return std::all_of(stem.begin(), stem.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == '~';
    });
}

std::string configurationPage(const std::string& root) {
    // Every part of the service is open: the page names no pause and no address of its own.
    // The welcome notice is written switched off ("N"); a host turns it on with "Y".
    return "Vantor-Lumora game service: remote configuration.\n"
           "Every part of the service is open to the players.\n"
           "NewsVantor45.3=N#Welcome to the Vantor-Lumora game service!#"
           "Good cards and fair play at every table.#" +
           root + "/news#\n";
}

std::string newsPage() {
    return "<!DOCTYPE html>\n"
           "<html lang=\"en\">\n"
           "<head><meta charset=\"utf-8\"><title>Vantor-Lumora: news</title></head>\n"
           "<body>\n"
           "<!-- ZovNews00001 : the five digits number the news. Raise them with every new text,\n"
           "     and each player's game shows its news sign until the page is opened. -->\n"
           "<h1>Vantor-Lumora news</h1>\n"
           "<p>The game service is open: accounts and profiles, world records, the online "
           "tournament, the chat, the music player and the house radio station, "
           "Lumora Radio.</p>\n"
           "</body>\n"
           "</html>\n";
}

// The game reads the station list as a text file of its own: 8-bit text, lines ended by CR LF,
// comment lines starting with "#". The house station stands under the country the radio window
// opens with.
std::string stationList(const std::string& root) {
    const std::string key(kHouseStationKey);
    return "# Vantor-Lumora radio stations, one a line, the fields separated by '#':\r\n"
           "# country code, station key of 7 characters, name, country, stream address, logo\r\n"
           "RUS#" +
           key + "#" + std::string(kHouseStationName) + "#Russian Federation#" + root +
           "/radio/stream/" + key + "#\r\n";
}

} // namespace

std::string serviceRootAddress(const TSeedOptions& options) {
    std::string host = options.listenAddress;
    if (host.empty() || host == "0.0.0.0" || host == "::" || host == "[::]" || host == "*")
        host = "127.0.0.1";
    else if (host.find(':') != std::string::npos && host.front() != '[')
        host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(options.httpPort);
}

std::string playlistPage(const std::vector<std::string>& fileNames) {
    std::vector<std::string> names;
    for (const std::string& name : fileNames)
        if (playlistName(name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string page;
    for (const std::string& name : names) page += name + "\n";
    return page;
}

fs::path findServiceContent() {
    std::vector<fs::path> candidates = {executableFolder() / ".." / "share" / "vantor-service"};
#ifdef VANTOR_SERVICE_SHARE
    candidates.push_back(VANTOR_SERVICE_SHARE);
#endif
    for (const fs::path& folder : candidates)
        if (!tracksIn(folder / "music").empty()) return folder.lexically_normal();
    return {};
}

bool seedDataFolderFrom(const fs::path& content, const fs::path& data, const TSeedOptions& options,
                        std::string* error) {
    if (options.httpPort < 1 || options.httpPort > 65535)
        return fail(error,
                    "the HTTP port " + std::to_string(options.httpPort) + " is out of range");
    if (!options.listenAddress.empty() && !plainHost(options.listenAddress))
        return fail(error, "the listen address \"" + options.listenAddress +
                               "\" cannot stand in a web address");
    const std::string root = serviceRootAddress(options);

    const fs::path music = data / kMusicFolder;
    const fs::path radio = data / kRadioFolder;
    const fs::path station = radio / std::string(kHouseStationKey);
    for (const fs::path& folder : {data, music, radio, station, data / kPacksFolder})
        if (!makeFolder(folder, error)) return false;

    TNewFiles files;
    std::vector<std::string> tracks = tracksIn(music);
    if (!content.empty()) {
        for (const std::string& name : tracksIn(content / "music")) {
            if (!files.copy(content / "music" / name, music / name, error)) return false;
            tracks.push_back(name);
        }
        for (const std::string& name : tracksIn(content / "radio"))
            if (!files.copy(content / "radio" / name, station / name, error)) return false;
    }
    if (!files.add(data / kConfigPageFile, configurationPage(root), error) ||
        !files.add(data / kNewsPageFile, newsPage(), error) ||
        !files.add(music / "_playlist.html", playlistPage(tracks), error) ||
        !files.add(radio / "ZovRadio.ser", stationList(root), error) || !files.commit(error))
        return false;

    const std::string lookedIn = content.empty() ? "no folder of the service's music was found"
                                                 : "the music comes from " + content.string();
    if (tracksIn(music).size() < kMinimumTracks)
        return fail(error, music.string() + " holds fewer than " + std::to_string(kMinimumTracks) +
                               " tracks, and " + lookedIn);
    if (tracksIn(station).empty())
        return fail(error, station.string() + " holds no track for the radio, and " + lookedIn);
    return true;
}

bool seedDataFolder(const fs::path& data, const TSeedOptions& options, std::string* error) {
    return seedDataFolderFrom(findServiceContent(), data, options, error);
}

} // namespace vantor::service
