#pragma once
// Account passwords: stored only as libsodium password hashes. Checking one costs tens of
// milliseconds and megabytes on purpose, so after a successful check the vault keeps, for a
// few minutes, a keyed digest of (nick, password, stored hash) under a key that lives only in
// this process; a repeated request then costs one fast digest. A changed hash or password no
// longer matches the digest and goes through the full check again.

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vantor::service {

class TPasswordVault {
public:
    explicit TPasswordVault(std::chrono::seconds remember = std::chrono::minutes(5));
    ~TPasswordVault();

    TPasswordVault(const TPasswordVault&) = delete;
    TPasswordVault& operator=(const TPasswordVault&) = delete;

    // The hash to store for a new password; empty when hashing failed (out of memory).
    std::string hash(std::string_view password) const;

    // True when `password` is the one `storedHash` was made from.
    bool verify(std::string_view nick, std::string_view password, std::string_view storedHash);

private:
    using TDigest = std::array<std::uint8_t, 32>;
    struct TRemembered {
        TDigest digest;
        std::chrono::steady_clock::time_point until;
    };
    TDigest digestOf(std::string_view nick, std::string_view password,
                     std::string_view storedHash) const;

    std::chrono::seconds remember_;
    std::array<std::uint8_t, 32> key_{};
    std::mutex mutex_;
    std::unordered_map<std::string, TRemembered> remembered_;
};

} // namespace vantor::service
