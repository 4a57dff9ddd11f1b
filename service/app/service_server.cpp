/*
 * Reads the command line into options and runs an HTTP server over the service's handlers and
 * store. Routes are registered in the constructor; the caller then calls `bind` and `run`, which
 * blocks, and `stop` ends it from elsewhere. POST bodies go to the handlers with the caller's
 * address, and avatars go to and from the store. Pages, packs, music and flags are files from the
 * data folder behind name checks. Radio stations stream MP3 folders in chunks, and the atomic
 * `streams_` counter caps them at half the workers. `stopping_` is shared with those streams,
 * which check it between chunks so `stop` can end them.
 */
#include "service/app/service_server.h"

#include "online/countries.h"
#include "service/app/service_handlers.h"
#include "service/app/service_store.h"
#include "service/app/top_page.h"
#include "service/request_routes.h"
#include "service/seed.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <httplib.h>
#include <netinet/tcp.h>
#include <thread>
#include <vector>

namespace vantor::service {

namespace {

// The game reads and sends code page 1251, and every POST reply and failure is labeled with this
// type.
constexpr const char* kReplyType = "text/plain; charset=windows-1251";
// A radio listener gets about this many bytes a second, a little ahead of any usual bit rate.
constexpr std::size_t kStreamChunk = 16 * 1024;
// One 16 KiB chunk and then a 250 ms pause gives at most four chunks, about 64 KiB, a second,
// roughly 512 kbit/s.
constexpr std::chrono::milliseconds kStreamPause{250};

// The whole text must be a number, so "80x" and "" are refused. This parser also reads the move
// seconds.
std::optional<int> portNumber(std::string_view text) {
    int value = 0;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (code != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535)
        return std::nullopt;
    return value;
}

// A file name that stays inside its folder: letters, digits, "-", "_", "." and the "~" that parts
// a playlist track's two names; no leading dot, so no hidden file and no way up.
bool plainFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.' || c == '~';
    });
}

// The extension is compared as written, so ".MP3" or ".jpeg" are served as octet-stream.
std::string contentTypeOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".mp3") return "audio/mpeg";
    if (extension == ".html" || extension == ".htm") return "text/html; charset=utf-8";
    if (extension == ".jpg") return "image/jpeg";
    if (extension == ".png") return "image/png";
    return "application/octet-stream";
}

// Serves a regular file of the data folder as it is on disk, read in pieces.
void serveFile(httplib::Response& res, const std::filesystem::path& file) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) {
        res.status = 404;
        return;
    }
    // The length is fixed from this size when the file is opened.
    const auto size = std::filesystem::file_size(file, code);
    if (code) {
        res.status = 404;
        return;
    }
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (!*stream) {
        res.status = 404;
        return;
    }
    // The provider may be called for any offset, so it seeks each time and reads at most 64 KiB.
    // The shared pointer keeps the file open for as long as the provider lives. A read that
    // returns nothing, for example after the file shrank, ends the response.
    res.set_content_provider(
        static_cast<std::size_t>(size), contentTypeOf(file),
        [stream](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::vector<char> buffer(std::min<std::size_t>(length, 64 * 1024));
            stream->clear();
            stream->seekg(static_cast<std::streamoff>(offset));
            stream->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = static_cast<std::size_t>(stream->gcount());
            return got > 0 && sink.write(buffer.data(), got);
        });
}

// A folder that cannot be read, or an error partway through listing it, yields only the tracks
// found so far. Sorting by path makes the play order follow file names.
std::vector<std::filesystem::path> stationTracks(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> tracks;
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end;
         it.increment(code))
        if (it->is_regular_file(code) && it->path().extension() == ".mp3")
            tracks.push_back(it->path());
    std::sort(tracks.begin(), tracks.end());
    return tracks;
}

// Where a station's endless stream stands: which track and how far into it.
struct TStationCursor {
    std::vector<std::filesystem::path> tracks;
    std::size_t track = 0;
    std::ifstream file;
    int emptyTracks = 0;
};

// The address of a country's flag on this service, by its "d-nnn" code.
std::string flagAddress(std::string_view code) {
    const online::TCountry* country = online::countryOfCode(code);
    if (!country || country->iso.empty()) return {};
    return "/flags/" + std::string(country->iso) + ".png";
}

} // namespace

std::string serviceUsage() {
    return "usage: vantor-service [--listen ADDR] [--http-port N] [--tournament-port B]\n"
           "                      [--database sqlite:PATH|postgresql://USER:PW@HOST:PORT/DB]\n"
           "                      [--data DIR] [--move-seconds N]\n"
           "  --listen ADDR          address to listen on (127.0.0.1)\n"
           "  --http-port N          HTTP port (25680; 0 picks a free one)\n"
           "  --tournament-port B    tournament base port, table t on B + t (25700)\n"
           "  --database URL         storage (SQLite at DIR/service.sqlite by default);\n"
           "                         an empty HOST uses PGHOST and the local socket\n"
           "  --data DIR             pages, music, radio and packs served\n"
           "                         ($XDG_DATA_HOME/zov/vantor-service)\n"
           "  --move-seconds N       seconds a tournament player has for a move (26)\n";
}

// Accepts both "--name=value" and "--name value". A help flag returns nullopt with `*help` set and
// `*error` untouched, which lets the caller tell help from a mistake.
std::optional<TServiceOptions> parseServiceOptions(int argc, char** argv, std::string* error,
                                                   bool* help) {
    TServiceOptions options;
    bool dataGiven = false;
    const auto fail = [&](const std::string& why) -> std::optional<TServiceOptions> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "--help" || name == "-h") {
            if (help) *help = true;
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= argc) return fail(name + " needs a value");
            value = argv[++i];
        }
        if (name == "--listen") {
            options.listenAddress = *value;
        } else if (name == "--http-port" || name == "--tournament-port") {
            const auto port = portNumber(*value);
            if (!port) return fail("bad port \"" + *value + "\"");
            (name == "--http-port" ? options.httpPort : options.tournamentPort) = *port;
        } else if (name == "--database") {
            options.database = *value;
        } else if (name == "--data") {
            options.data = *value;
            dataGiven = true;
        } else if (name == "--move-seconds") {
            // Reuses the port parser (0..65535) and then narrows the value to 1..3600.
            const auto seconds = portNumber(*value);
            if (!seconds || *seconds < 1 || *seconds > 3600)
                return fail("bad number of seconds \"" + *value + "\"");
            options.moveSeconds = *seconds;
        } else {
            return fail("unknown option " + name);
        }
    }
    // Leaves room for ten table ports above the base, so the highest accepted base is 65525.
    if (options.tournamentPort > 65535 - 10) return fail("the tournament ports run past 65535");
    // Tries XDG_DATA_HOME, then HOME/.local/share, then the current folder. A variable that is set
    // but empty counts as unset.
    if (!dataGiven) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::filesystem::path base = dataHome && *dataHome ? std::filesystem::path(dataHome)
                                     : home && *home
                                         ? std::filesystem::path(home) / ".local" / "share"
                                         : std::filesystem::path(".");
        options.data = base / "zov" / "vantor-service";
    }
    return options;
}

TServiceServer::TServiceServer(const TServiceOptions& options, TServiceHandlers& handlers,
                               TServiceStore& store)
    : options_(options), handlers_(handlers), store_(store),
      http_(std::make_unique<httplib::Server>()) {
    // A kept-alive connection holds its worker between requests, so there are more workers
    // than cores; each has its own database connection.
    workers_ = std::max(24, static_cast<int>(std::thread::hardware_concurrency()) * 4);
    const int workers = workers_;
    // httplib calls this to build its worker pool, so every request and every radio stream runs on
    // one of `workers_` threads.
    http_->new_task_queue = [workers] {
        return new httplib::ThreadPool(static_cast<std::size_t>(workers));
    };
    // Replies are small and written at once: without TCP_NODELAY each one waits for the
    // client's delayed acknowledgement. Accepted sockets inherit it from the listening one.
    http_->set_socket_options([](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    // A client that stays silent for 10 seconds, while reading, writing or idle on a kept-alive
    // connection, loses its connection and frees its worker.
    http_->set_read_timeout(std::chrono::seconds(10));
    http_->set_write_timeout(std::chrono::seconds(10));
    http_->set_keep_alive_timeout(10);
    // The largest body of all, an avatar upload; every other request is held to 64 KiB below.
    http_->set_payload_max_length(kMaxAvatarBytes + 16 * 1024);
    routes();
}

TServiceServer::~TServiceServer() = default;

int TServiceServer::bind(std::string* error) {
    // Port 0 asks for any free port and returns the one bound. Failure returns −1, and the message
    // then names the requested port, 0 in that case.
    const int port =
        options_.httpPort == 0
            ? http_->bind_to_any_port(options_.listenAddress)
            : (http_->bind_to_port(options_.listenAddress, options_.httpPort) ? options_.httpPort
                                                                              : -1);
    if (port < 0 && error)
        *error =
            "cannot listen on " + options_.listenAddress + ":" + std::to_string(options_.httpPort);
    return port;
}

bool TServiceServer::run() {
    // Blocks, serving requests until `stop` is called.
    return http_->listen_after_bind();
}

void TServiceServer::stop() {
    // Set before the server stops so that running radio streams see it and return false on their
    // next chunk.
    stopping_ = true;
    http_->stop();
}

void TServiceServer::routes() {
    const std::filesystem::path data = options_.data;

    const auto post = [this](const char* path, TEndpoint endpoint) {
        http_->Post(path, [this, endpoint](const httplib::Request& req, httplib::Response& res) {
            // Bodies over `kMaxRequestBody` get 413 before any parsing, although the server admits
            // larger payloads for avatars.
            if (req.body.size() > kMaxRequestBody) {
                res.status = 413;
                return;
            }
            const TBodyStyle style =
                req.get_header_value("X-Zov-Body") == "list" ? TBodyStyle::List : TBodyStyle::Text;
            res.set_content(handlers_.answer(endpoint, req.body, style, req.remote_addr),
                            kReplyType);
        });
    };
    post("/acc", TEndpoint::Acc);
    post("/records", TEndpoint::Records);
    post("/stat", TEndpoint::Stat);
    post("/tour", TEndpoint::Tour);
    // The addresses that settings files written by earlier builds of the game still carry.
    post("/zov/account", TEndpoint::Acc);
    post("/zov/top10", TEndpoint::Records);
    post("/zov/stat", TEndpoint::Stat);

    http_->Post("/avatars", [this](const httplib::Request& req, httplib::Response& res) {
        // A missing part, or an avatar over the size limit, answers "$bad" without touching the
        // store.
        if (!req.is_multipart_form_data() || !req.has_file("nick") || !req.has_file("pw") ||
            !req.has_file("avatar") ||
            req.get_file_value("avatar").content.size() > kMaxAvatarBytes) {
            res.set_content("$bad", kReplyType);
            return;
        }
        res.set_content(handlers_.uploadAvatar(req.get_file_value("nick").content,
                                               req.get_file_value("pw").content,
                                               req.get_file_value("avatar").content),
                        kReplyType);
    });
    http_->Get(R"(/avatars/([^/]+)\.jpg)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   bool failed = false;
                   // The name from the address is passed to the store as it stands. `failed`
                   // separates a store error (503) from an account with no avatar (404).
                   const auto jpeg = store_.avatar(req.matches[1].str(), &failed);
                   if (!jpeg) {
                       res.status = failed ? 503 : 404;
                       return;
                   }
                   res.set_content(*jpeg, "image/jpeg");
               });

    // The caller's own address, alone on the page.
    http_->Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.remote_addr, "text/plain");
    });
    http_->Get("/config", [data](const httplib::Request&, httplib::Response& res) {
        serveFile(res, data / kConfigPageFile);
    });
    http_->Get("/news", [data](const httplib::Request&, httplib::Response& res) {
        serveFile(res, data / kNewsPageFile);
    });
    // The world tables as a page for any browser, with the flags of the players' countries.
    http_->Get("/top", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(renderTopPage(readTopPage(store_), flagAddress),
                        "text/html; charset=utf-8");
    });
    http_->Get(
        R"(/flags/([a-z]{2})\.png)", [](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1].str() + ".png";
            std::error_code code;
            for (const std::string_view folder : kFlagFolders)
                if (std::filesystem::is_regular_file(std::filesystem::path(folder) / name, code))
                    return serveFile(res, std::filesystem::path(folder) / name);
            res.status = 404;
        });
    const auto folderFiles = [this, data](const std::string& prefix, std::string_view folder,
                                          std::string_view extension) {
        // The pattern stops at "/", and `plainFileName` then refuses hidden names. A non-empty
        // extension must also end the name, so only ".dll" files are served under "/packs/".
        http_->Get(prefix + "([^/]+)", [data, folder, extension](const httplib::Request& req,
                                                                 httplib::Response& res) {
            const std::string name = req.matches[1].str();
            if (!plainFileName(name) || (!extension.empty() && !name.ends_with(extension))) {
                res.status = 404;
                return;
            }
            serveFile(res, data / folder / name);
        });
    };
    folderFiles("/music/", kMusicFolder, "");
    folderFiles("/packs/", kPacksFolder, ".dll");
    // The address the options window downloads packs from.
    folderFiles("/downloads/progr/cards/", kPacksFolder, "");
    http_->Get("/radio/ZovRadio.ser", [data](const httplib::Request&, httplib::Response& res) {
        serveFile(res, data / kRadioFolder / "ZovRadio.ser");
    });

    // A station: the MP3 files of its folder, one after another, round and round, until the
    // listener goes away or the service stops. A few workers are always kept for requests.
    http_->Get(R"(/radio/stream/([A-Za-z0-9_-]{1,64}))", [this, data](const httplib::Request& req,
                                                                      httplib::Response& res) {
        auto cursor = std::make_shared<TStationCursor>();
        cursor->tracks = stationTracks(data / kRadioFolder / req.matches[1].str());
        if (cursor->tracks.empty()) {
            res.status = 404;
            return;
        }
        // `fetch_add` returns the count before this stream. With 24 workers, 12 streams run and
        // the 13th gets 503. A refused stream takes its count back here; an accepted one gives it
        // back in the releaser when it ends.
        if (streams_.fetch_add(1) >= workers_ / 2) {
            streams_.fetch_sub(1);
            res.status = 503;
            return;
        }
        res.set_chunked_content_provider(
            "audio/mpeg",
            [this, cursor](std::size_t, httplib::DataSink& sink) {
                // Ends the stream once the service is stopping or the listener has gone.
                if (stopping_ || !sink.is_writable()) return false;
                std::vector<char> buffer(kStreamChunk);
                std::size_t filled = 0;
                while (filled < buffer.size()) {
                    if (!cursor->file.is_open()) {
                        // Opens the current track, then advances the index with wraparound, so
                        // three tracks play 0, 1, 2, 0, and so on.
                        cursor->file.open(cursor->tracks[cursor->track], std::ios::binary);
                        cursor->track = (cursor->track + 1) % cursor->tracks.size();
                    }
                    cursor->file.read(buffer.data() + filled,
                                      static_cast<std::streamsize>(buffer.size() - filled));
                    const auto got = static_cast<std::size_t>(cursor->file.gcount());
                    filled += got;
                    // A short read means the track ended. Closing and clearing lets the next pass
                    // of the loop open the following track and continue filling the same chunk.
                    if (filled < buffer.size()) {
                        cursor->file.close();
                        cursor->file.clear();
                        // Every track empty or gone: the station has nothing to play.
                        cursor->emptyTracks = got == 0 ? cursor->emptyTracks + 1 : 0;
                        // More empty ends in a row than there are tracks means every track is
                        // empty or gone. With two tracks, the third empty read stops the loop.
                        if (cursor->emptyTracks > static_cast<int>(cursor->tracks.size())) break;
                    }
                }
                // An empty chunk or a failed write ends the stream, and the releaser then lowers
                // `streams_`.
                if (filled == 0 || !sink.write(buffer.data(), filled)) return false;
                std::this_thread::sleep_for(kStreamPause);
                return !stopping_.load();
            },
            [this](bool) { streams_.fetch_sub(1); });
    });

    // An exception in any handler is answered with status 200 and the generic failure reply, so
    // the program sees an ordinary refusal.
    http_->set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            res.status = 200;
            res.set_content(std::string(kFailureReply), kReplyType);
        });
}

} // namespace vantor::service
