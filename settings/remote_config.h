#pragma once
// The service's remote configuration page: a few entries of "key", one separator character and a
// value ended by "#", anywhere in the page. It can pause the chat and the world top ten, move the
// service addresses for the run, show a notice at start-up and give the app links.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

struct TRemoteConfig {
    bool chatPaused = false;
    bool worldTopTenPaused = false;
    // Addresses in the program's enciphered form.
    std::optional<std::string> topTenAddress;
    std::optional<std::string> statsAddress;
    std::optional<std::string> accountAddress;
    // The three lines of the start-up notice, when the page asks for it.
    std::optional<std::array<std::string, 3>> news;
    std::optional<std::string> downloadLink;
    std::optional<std::string> googlePlayLink;

    bool operator==(const TRemoteConfig&) const = default;
};

// Reads the page's text (UTF-8). An entry whose value has no closing "#", or an address or link
// that is empty, counts as absent, so a damaged page never replaces a good address by nothing.
TRemoteConfig parseRemoteConfigPage(std::string_view page);

} // namespace vantor
