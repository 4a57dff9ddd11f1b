#pragma once
// Players of the tournament over real sockets, for the tests and the benchmark: the web
// requests go through the program's TServiceClient (over cpp-httplib here), the table's
// messages over a TCP connection of 127.0.0.1, and TTourBot moves.

#include "lan/tour_frame.h"
#include "online/http.h"
#include "online/service_client.h"
#include "tour_bot.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vantor::test {

// The program's requests carried by cpp-httplib: "http://host:port/path" only.
class THttplibTransport final : public online::THttpTransport {
public:
    online::THttpReply send(const online::THttpRequest& request) override {
        online::THttpReply reply;
        const std::string_view url = request.url;
        if (!url.starts_with("http://")) return {online::THttpFailure::BadUrl, 0, {}};
        const std::string_view rest = url.substr(7);
        const std::size_t slash = rest.find('/');
        const std::string hostPort(rest.substr(0, slash));
        const std::string path(slash == std::string_view::npos ? "/" : rest.substr(slash));
        httplib::Client client("http://" + hostPort);
        client.set_read_timeout(std::chrono::seconds(10));
        httplib::Headers headers;
        for (const auto& [key, value] : request.headers) headers.emplace(key, value);
        const auto answer = request.method == "POST"
                                ? client.Post(path, headers, request.body, request.contentType)
                                : client.Get(path, headers);
        if (!answer) return reply;
        reply.status = answer->status;
        if (answer->status != 200) {
            reply.failure = online::THttpFailure::Status;
            return reply;
        }
        reply.failure = online::THttpFailure::None;
        reply.body = answer->body;
        return reply;
    }
};

// One player's connection to a table.
class TTourSocket {
public:
    TTourSocket(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(static_cast<std::uint16_t>(port));
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~TTourSocket() { shut(); }
    TTourSocket(const TTourSocket&) = delete;
    TTourSocket& operator=(const TTourSocket&) = delete;

    bool open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    void shut() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool send(const std::string& bytes) {
        std::size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd p{fd_, POLLOUT, 0};
                ::poll(&p, 1, 100);
            } else {
                return false;
            }
        }
        return sent == bytes.size();
    }
    // Reads what has arrived into the reader; false once the server closed the connection.
    bool pump() {
        char buffer[4096];
        for (;;) {
            if (fd_ < 0) return false;
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                reader.append(std::string_view(buffer, static_cast<std::size_t>(n)));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
            closedByServer = true;
            return false;
        }
    }

    lan::TTourFrameReader reader;
    bool closedByServer = false;

private:
    int fd_ = -1;
};

// Waits until one of the sockets can be read, at most `ms`.
inline void waitForAny(std::vector<TTourSocket*> sockets, int ms) {
    std::vector<pollfd> fds;
    for (TTourSocket* s : sockets)
        if (s->open()) fds.push_back({s->fd(), POLLIN, 0});
    if (!fds.empty()) ::poll(fds.data(), fds.size(), ms);
}

} // namespace vantor::test
