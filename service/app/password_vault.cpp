/*
 * Hashes passwords into libsodium's crypto_pwhash string form and verifies them against stored
 * hashes. A slow check that succeeds is remembered per nick as a keyed digest until remember_ runs
 * out, so a repeated login inside that time skips crypto_pwhash_str_verify. The key is random for
 * each instance and is zeroed on destruction, so remembered entries never outlive the vault.
 * mutex_ guards remembered_; the slow check runs with the lock released.
 */
#include "service/app/password_vault.h"

#include <sodium.h>

namespace vantor::service {

namespace {

// Beyond this many remembered logins the expired ones are dropped, then all of them.
constexpr std::size_t kMaxRemembered = 100000;

} // namespace

TPasswordVault::TPasswordVault(std::chrono::seconds remember) : remember_(remember) {
    // sodium_init is safe to call again; main() calls it first so a failure ends the program.
    if (sodium_init() < 0) return;
    randombytes_buf(key_.data(), key_.size());
}

TPasswordVault::~TPasswordVault() {
    sodium_memzero(key_.data(), key_.size());
}

// Returns an empty string when hashing fails, and verify rejects an empty stored hash.
std::string TPasswordVault::hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return out;
}

TPasswordVault::TDigest TPasswordVault::digestOf(std::string_view nick, std::string_view password,
                                                 std::string_view storedHash) const {
    crypto_generichash_state state;
    // The 32-byte digest is keyed with key_, so only this vault instance can produce matching
    // values.
    crypto_generichash_init(&state, key_.data(), key_.size(), 32);
    // Each part goes in after its length, so no two different triples read alike.
    for (const std::string_view part : {nick, password, storedHash}) {
        // Each length goes in as 8 native-order bytes, so ("ab","c") and ("a","bc") hash
        // differently.
        const std::uint64_t length = part.size();
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&length),
                                  sizeof length);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part.data()),
                                  part.size());
    }
    TDigest digest;
    crypto_generichash_final(&state, digest.data(), digest.size());
    return digest;
}

bool TPasswordVault::verify(std::string_view nick, std::string_view password,
                            std::string_view storedHash) {
    // crypto_pwhash_STRBYTES includes the terminator, so a stored hash that long or longer cannot
    // be a complete hash string.
    if (storedHash.empty() || storedHash.size() >= crypto_pwhash_STRBYTES) return false;
    const TDigest digest = digestOf(nick, password, storedHash);
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex_);
        const auto found = remembered_.find(std::string(nick));
        // A hit needs an unexpired entry whose digest covers the same nick, password and stored
        // hash; a changed stored hash therefore misses. sodium_memcmp compares in constant time.
        if (found != remembered_.end() && found->second.until > now &&
            sodium_memcmp(found->second.digest.data(), digest.data(), digest.size()) == 0)
            return true;
    }
    const std::string hashText(storedHash); // the check wants a terminated string
    if (crypto_pwhash_str_verify(hashText.c_str(), password.data(), password.size()) != 0)
        return false;
    std::lock_guard lock(mutex_);
    // At 100000 entries the expired ones are dropped first; if the map is still full, everything
    // is cleared.
    if (remembered_.size() >= kMaxRemembered) {
        std::erase_if(remembered_, [&](const auto& entry) { return entry.second.until <= now; });
        if (remembered_.size() >= kMaxRemembered) remembered_.clear();
    }
    // Overwrites any earlier entry for the nick and restarts its expiry at now plus remember_.
    remembered_[std::string(nick)] = {digest, now + remember_};
    return true;
}

} // namespace vantor::service
