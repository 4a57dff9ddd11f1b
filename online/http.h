#pragma once
// How the program talks HTTP: one request in, one reply out, never an exception. The program's
// transport (online/net) goes over Qt Network; tests hand in their own or a real local server.

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vantor::online {

struct THttpRequest {
    std::string method = "GET"; // "GET" or "POST"
    std::string url;
    std::string body;        // POST only
    std::string contentType; // POST only, e.g. "application/x-www-form-urlencoded"
    std::vector<std::pair<std::string, std::string>> headers;
    // The whole exchange, from connecting to the last byte, ends by then.
    std::chrono::milliseconds deadline{15000};
    // A reply body larger than this is a failure; nothing of it is kept.
    std::size_t maxBytes = 1 << 20;
};

// Busy: another request of the same transport was still waiting for its reply (a timer fired
// while the window waited); requests never overlap, so this one was not sent.
enum class THttpFailure { None, BadUrl, Network, Status, TooLarge, Timeout, Busy };

struct THttpReply {
    THttpFailure failure = THttpFailure::Network;
    int status = 0;   // the HTTP status when one came
    std::string body; // the whole body, only when `ok()`
    bool ok() const { return failure == THttpFailure::None; }
};

class THttpTransport {
public:
    virtual ~THttpTransport() = default;
    // Blocks until the reply is complete or the request failed; the caller's thread keeps
    // painting its windows but takes no input meanwhile.
    virtual THttpReply send(const THttpRequest& request) = 0;
    // A request is waiting for its reply: whatever a timer would ask now would come back Busy.
    virtual bool busy() const { return false; }
};

} // namespace vantor::online
