/*
 * Turns the remote configuration page into a TRemoteConfig. The two pause flags are set only by
 * whether their key appears anywhere in the page. Each address and link comes from entryValue
 * through nonEmptyValue. The notice is read only when the news flag's value is exactly "Y", and
 * then from the three "#"-ended segments that follow that value.
 */
#include "settings/remote_config.h"

namespace vantor {
namespace {

// The value of the entry `key`: from the second character after the key up to the next "#".
std::optional<std::string_view> entryValue(std::string_view page, std::string_view key,
                                           std::size_t* end = nullptr) {
    const std::size_t at = page.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    // Skips the key and one separator character. For "StatPath=abc#", at is 0, start is 9, the "#"
    // is at 12 and the value is "abc".
    const std::size_t start = at + key.size() + 1;
    if (start > page.size()) return std::nullopt;
    const std::size_t hash = page.find('#', start);
    if (hash == std::string_view::npos) return std::nullopt;
    if (end) *end = hash;
    return page.substr(start, hash - start);
}

std::optional<std::string> nonEmptyValue(std::string_view page, std::string_view key) {
    const auto value = entryValue(page, key);
    if (!value || value->empty()) return std::nullopt;
    return std::string(*value);
}

} // namespace

TRemoteConfig parseRemoteConfigPage(std::string_view page) {
    TRemoteConfig config;
    config.chatPaused = page.find("CTGamesPause") != std::string_view::npos;
    config.worldTopTenPaused = page.find("WTGamesPause") != std::string_view::npos;
    config.topTenAddress = nonEmptyValue(page, "WTGamesPatt");
    config.statsAddress = nonEmptyValue(page, "StatPath");
    config.accountAddress = nonEmptyValue(page, "AccPath");
    config.downloadLink = nonEmptyValue(page, "DownLoad_Link_Vantor-4");
    config.googlePlayLink = nonEmptyValue(page, "Google_Play_Link_Vantor-4");

    std::size_t end = 0;
    // The flag's closing "#" is where the notice lines start. For
    // "NewsVantor45.3=Y#one#two#three#" the lines are "one", "two" and "three". If any of the
    // three closing "#" is missing, news stays absent.
    if (const auto flag = entryValue(page, "NewsVantor45.3", &end); flag && *flag == "Y") {
        std::array<std::string, 3> lines;
        bool complete = true;
        for (std::string& line : lines) {
            const std::size_t next = page.find('#', end + 1);
            if (next == std::string_view::npos) {
                complete = false;
                break;
            }
            line = std::string(page.substr(end + 1, next - end - 1));
            end = next;
        }
        if (complete) config.news = std::move(lines);
    }
    return config;
}

} // namespace vantor
