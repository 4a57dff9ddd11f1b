#pragma once
// The service's HTTP side over cpp-httplib: a pool of worker threads, clients silent for 10 s
// dropped, bodies over 64 KiB refused (an avatar upload may carry 256 KiB). It answers the
// POST endpoints through TServiceHandlers and serves the pages, music, packs, radio streams,
// avatars and the address echo from the data folder.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace vantor::service {

class TServiceHandlers;
class TServiceStore;

struct TServiceOptions {
    std::string listenAddress = "127.0.0.1";
    int httpPort = 25680;
    int tournamentPort = 25700; // table t is served on this port + t
    std::string database;       // empty: SQLite in the data folder
    std::filesystem::path data;
    int moveSeconds = 26;
};

inline constexpr std::size_t kMaxRequestBody = 64 * 1024;
inline constexpr std::size_t kMaxAvatarBytes = 256 * 1024;

// The command line; nullopt with `error` set (or `help` when --help was asked for).
std::optional<TServiceOptions> parseServiceOptions(int argc, char** argv, std::string* error,
                                                   bool* help);
std::string serviceUsage();

class TServiceServer {
public:
    TServiceServer(const TServiceOptions& options, TServiceHandlers& handlers,
                   TServiceStore& store);
    ~TServiceServer();

    // Binds the HTTP port (0: any free one); the port bound, or -1 with `error` set.
    int bind(std::string* error);
    // Serves until stop(); returns false when serving could not start.
    bool run();
    // Safe from any thread; open radio streams end within a second.
    void stop();

private:
    void routes();

    TServiceOptions options_;
    TServiceHandlers& handlers_;
    TServiceStore& store_;
    std::unique_ptr<httplib::Server> http_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> streams_{0};
    int workers_ = 8;
};

} // namespace vantor::service
