#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the transport's tests. It runs on a thread of its own
// with plain sockets, so it keeps answering (or dripping, or keeping silent) while the client
// under test blocks in its own event loop. Connections are served one at a time; every request
// it saw is kept for the test to look at.

#include <QCoreApplication>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantor::test {

// The one application object of the network tests: the transport's event loop needs it, and
// however many test files of the program ask, it is made once.
inline QCoreApplication& netApp() {
    static int argc = 1;
    static char name[] = "test_online_net";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct TSeenRequest {
    std::string method;
    std::string target;               // the path and query as sent
    std::vector<std::string> headers; // "Name: value" lines as sent
    std::string body;

    // The value of the first header of that name (case-insensitive), when there is one.
    std::optional<std::string> header(std::string_view name) const {
        for (const std::string& line : headers) {
            const std::size_t colon = line.find(':');
            if (colon != name.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < colon && same; ++i)
                same = std::tolower(static_cast<unsigned char>(line[i])) ==
                       std::tolower(static_cast<unsigned char>(name[i]));
            if (!same) continue;
            const std::size_t start = line.find_first_not_of(' ', colon + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
        return std::nullopt;
    }
};

struct TAnswer {
    enum class Kind {
        Reply,     // status line, Content-Length, body
        Drip,      // the headers, then one byte of the body every `dripEvery`
        Silent,    // reads the request and never answers
        Close,     // closes the connection without a word
        Truncated, // announces the whole body, sends half of it and closes
    };
    Kind kind = Kind::Reply;
    int status = 200;
    std::string body;
    std::chrono::milliseconds dripEvery{100};
};

class TLocalHttpServer {
public:
    using THandler = std::function<TAnswer(const TSeenRequest&)>;

    explicit TLocalHttpServer(THandler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }

    ~TLocalHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    TLocalHttpServer(const TLocalHttpServer&) = delete;
    TLocalHttpServer& operator=(const TLocalHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    std::vector<TSeenRequest> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    // Waits for `events` on `fd` in short steps so a stopping server never waits long; false
    // when the server stops first.
    bool waitFor(int fd, short events) const {
        while (!stop_) {
            pollfd p{fd, events, 0};
            const int n = ::poll(&p, 1, 20);
            if (n > 0) return true;
        }
        return false;
    }

    void run() {
        while (waitFor(listener_, POLLIN)) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            serve(connection);
            ::close(connection);
        }
    }

    std::optional<TSeenRequest> readRequest(int fd) {
        std::string data;
        std::size_t headerEnd = std::string::npos;
        std::size_t contentLength = 0;
        char buffer[4096];
        for (;;) {
            if (headerEnd == std::string::npos) {
                headerEnd = data.find("\r\n\r\n");
                if (headerEnd != std::string::npos) {
                    TSeenRequest probe = parseHead(data.substr(0, headerEnd));
                    if (const auto length = probe.header("Content-Length"))
                        contentLength = std::stoul(*length);
                }
            }
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
                break;
            if (!waitFor(fd, POLLIN)) return std::nullopt;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return std::nullopt;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        TSeenRequest request = parseHead(data.substr(0, headerEnd));
        request.body = data.substr(headerEnd + 4, contentLength);
        return request;
    }

    static TSeenRequest parseHead(const std::string& head) {
        TSeenRequest request;
        std::size_t start = 0;
        bool first = true;
        while (start <= head.size()) {
            std::size_t end = head.find("\r\n", start);
            if (end == std::string::npos) end = head.size();
            const std::string line = head.substr(start, end - start);
            if (first) {
                const std::size_t a = line.find(' ');
                const std::size_t b = line.find(' ', a + 1);
                request.method = line.substr(0, a);
                request.target = line.substr(a + 1, b - a - 1);
                first = false;
            } else if (!line.empty()) {
                request.headers.push_back(line);
            }
            start = end + 2;
        }
        return request;
    }

    bool sendAll(int fd, std::string_view bytes) const {
        while (!bytes.empty()) {
            if (!waitFor(fd, POLLOUT)) return false;
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    void serve(int fd) {
        const std::optional<TSeenRequest> request = readRequest(fd);
        if (!request) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(*request);
        }
        const TAnswer answer = handler_(*request);
        const std::string head = "HTTP/1.1 " + std::to_string(answer.status) +
                                 " Answer\r\nContent-Type: application/octet-stream\r\n"
                                 "Content-Length: " +
                                 std::to_string(answer.body.size()) +
                                 "\r\nConnection: close\r\n\r\n";
        switch (answer.kind) {
        case TAnswer::Kind::Reply:
            sendAll(fd, head + answer.body);
            break;
        case TAnswer::Kind::Truncated:
            sendAll(fd, head + answer.body.substr(0, answer.body.size() / 2));
            break;
        case TAnswer::Kind::Close:
            break;
        case TAnswer::Kind::Drip:
            if (!sendAll(fd, head)) return;
            for (const char c : answer.body) {
                if (!sendAll(fd, std::string_view(&c, 1))) return;
                const auto until = std::chrono::steady_clock::now() + answer.dripEvery;
                while (!stop_ && std::chrono::steady_clock::now() < until) {
                    // A client that gave up closes its end; stop dripping then.
                    pollfd p{fd, POLLIN, 0};
                    if (::poll(&p, 1, 10) > 0) {
                        char probe;
                        if (::recv(fd, &probe, 1, MSG_DONTWAIT) <= 0) return;
                    }
                }
            }
            break;
        case TAnswer::Kind::Silent:
            // Waits until the client gives up and closes, or the server stops.
            while (waitFor(fd, POLLIN)) {
                char probe[256];
                if (::recv(fd, probe, sizeof probe, 0) <= 0) return;
            }
            break;
        }
    }

    THandler handler_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<TSeenRequest> seen_;
};

} // namespace vantor::test
