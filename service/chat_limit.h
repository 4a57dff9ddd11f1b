#pragma once
// How often one client address may write to the chat: at most `limit` saves in any `window`.
// A flood from one address would push every other line out of the ten the windows show.

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace vantor::service {

// The service's chat: five saves per address in any thirty seconds.
inline constexpr std::size_t kChatSavesPerWindow = 5;
inline constexpr std::chrono::seconds kChatSaveWindow{30};

class TChatLimit {
public:
    using TClock = std::chrono::steady_clock;
    explicit TChatLimit(std::size_t limit = kChatSavesPerWindow,
                        TClock::duration window = kChatSaveWindow)
        : limit_(limit), window_(window) {}

    // Whether `client` may save a line at `now`; an allowed save is counted. Safe to call from
    // the service's worker threads at once.
    bool allow(std::string_view client, TClock::time_point now);

    // Addresses with saves still inside the window (the memory the limit holds).
    std::size_t clients() const;

private:
    void forgetOld(TClock::time_point now);

    std::size_t limit_;
    TClock::duration window_;
    mutable std::mutex mutex_;
    std::map<std::string, std::deque<TClock::time_point>, std::less<>> saves_;
    TClock::time_point lastSweep_{};
};

} // namespace vantor::service
