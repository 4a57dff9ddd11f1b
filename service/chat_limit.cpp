/*
 * Counts chat saves per client address under one mutex, keeping each address's save times in a
 * deque ordered oldest first.
 */
#include "service/chat_limit.h"

namespace vantor::service {

bool TChatLimit::allow(std::string_view client, TClock::time_point now) {
    const std::lock_guard lock(mutex_);
    // Addresses that have gone quiet are dropped now and then, so the map stays small.
    if (now - lastSweep_ >= window_) forgetOld(now);
    auto it = saves_.find(client);
    if (it == saves_.end())
        it = saves_.emplace(std::string(client), std::deque<TClock::time_point>{}).first;
    std::deque<TClock::time_point>& times = it->second;
    while (!times.empty() && now - times.front() >= window_) times.pop_front();
    if (times.size() >= limit_) return false;
    times.push_back(now);
    return true;
}

std::size_t TChatLimit::clients() const {
    const std::lock_guard lock(mutex_);
    return saves_.size();
}

// Runs at most once per window; it drops addresses whose newest save has left the window.
void TChatLimit::forgetOld(TClock::time_point now) {
    lastSweep_ = now;
    for (auto it = saves_.begin(); it != saves_.end();) {
        if (it->second.empty() || now - it->second.back() >= window_)
            it = saves_.erase(it);
        else
            ++it;
    }
}

} // namespace vantor::service
