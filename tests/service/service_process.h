#pragma once
// A real vantor-service process for the tests: started on free ports of 127.0.0.1 with a data
// folder of the test's own, asked over HTTP, and ended with SIGTERM. The database is SQLite in
// the data folder unless VANTOR_TEST_DATABASE names another (the PostgreSQL run sets it).

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <httplib.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantor::test {

inline std::filesystem::path freshFolder(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    const char* made = ::mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

// The database every process of one test program shares.
inline std::string testDatabase(const std::filesystem::path& data) {
    const char* chosen = std::getenv("VANTOR_TEST_DATABASE");
    if (chosen && *chosen) return chosen;
    return "sqlite:" + (data / "service.sqlite").string();
}

class TServiceProcess {
public:
    TServiceProcess(const std::filesystem::path& data, const std::string& database,
                    std::vector<std::string> extra = {}) {
        int out[2];
        if (::pipe(out) != 0) return;
        std::vector<std::string> args = {VANTOR_SERVICE_PROGRAM, "--http-port", "0",
                                         "--tournament-port",    "0",           "--data",
                                         data.string(),          "--database",  database};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The first line says the service is ready; a service that never says so has failed.
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (line.find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        readyLine_ = line.substr(0, line.find('\n'));
        const std::string marker = "http=";
        const std::size_t at = readyLine_.find(marker);
        if (readyLine_.starts_with("vantor-service listening ") && at != std::string::npos)
            port_ = std::atoi(readyLine_.c_str() + at + marker.size());
    }

    ~TServiceProcess() { stop(); }

    TServiceProcess(const TServiceProcess&) = delete;
    TServiceProcess& operator=(const TServiceProcess&) = delete;

    int port() const { return port_; }
    const std::string& readyLine() const { return readyLine_; }

    // SIGTERM, then the exit status (-1 when it had to be killed after a generous wait).
    int stop() {
        if (pid_ <= 0) return exitStatus_;
        ::kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return exitStatus_ = -1;
    }

    // A crash: SIGKILL, with no chance to finish what it was doing.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    httplib::Client client() const {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(std::chrono::seconds(30));
        client.set_keep_alive(true);
        return client;
    }

private:
    pid_t pid_ = 0;
    int port_ = 0;
    int exitStatus_ = -1;
    std::string readyLine_;
};

// POSTs a body (a raw text body, or a field list already encoded) and gives the reply text;
// "<HTTP n>" when the service did not answer 200.
inline std::string post(httplib::Client& client, const std::string& path, const std::string& body,
                        bool list = false) {
    httplib::Headers headers = {{"User-Agent", "ZovSpecAccess"}};
    if (list) headers.emplace("X-Zov-Body", "list");
    const auto reply =
        client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
    if (!reply) return "<no reply>";
    if (reply->status != 200) return "<HTTP " + std::to_string(reply->status) + ">";
    return reply->body;
}

} // namespace vantor::test
