// The remote configuration page: entries found by key anywhere, values from the second
// character after the key up to the next "#".
#include "settings/remote_config.h"

#include <gtest/gtest.h>
#include <string>

namespace vantor {
namespace {

// Keys sit anywhere in the page, even between HTML tags. For "WTGamesPatt=Qx7Lm2#" the value
// starts two characters after the key, skipping '=', and runs to '#'. "StatPath:Zz9q#" shows the
// skipped character need not be '='. The pause keys are flags by presence: CTGamesPause is present
// so chat is paused, and WTGamesPause is absent. News needs 'Y' followed by three '#'-ended lines.
TEST(RemoteConfig, AFullPageSetsEveryEntry) {
    const std::string page = "<html><body>\n"
                             "CTGamesPause<br>\n"
                             "WTGamesPatt=Qx7Lm2#<br>\n"
                             "StatPath:Zz9q#\n"
                             "AccPath=aBc#\n"
                             "NewsVantor45.3=Y#Новая версия!#Скачайте её#https://example.org/get#\n"
                             "DownLoad_Link_Vantor-4=https://example.org/apk/vantor.apk#\n"
                             "Google_Play_Link_Vantor-4=https://example.org/store#\n"
                             "</body></html>";
    const TRemoteConfig config = parseRemoteConfigPage(page);
    EXPECT_TRUE(config.chatPaused);
    EXPECT_FALSE(config.worldTopTenPaused);
    EXPECT_EQ(config.topTenAddress, "Qx7Lm2");
    EXPECT_EQ(config.statsAddress, "Zz9q");
    EXPECT_EQ(config.accountAddress, "aBc");
    ASSERT_TRUE(config.news);
    EXPECT_EQ((*config.news)[0], "Новая версия!");
    EXPECT_EQ((*config.news)[1], "Скачайте её");
    EXPECT_EQ((*config.news)[2], "https://example.org/get");
    EXPECT_EQ(config.downloadLink, "https://example.org/apk/vantor.apk");
    EXPECT_EQ(config.googlePlayLink, "https://example.org/store");
}

// A configuration with one change made by `set`.
template <typename TSet> TRemoteConfig configWith(TSet set) {
    // Starts from a default TRemoteConfig and applies the one change, building the expected value
    // for a case.
    TRemoteConfig config;
    set(config);
    return config;
}

// Each case compares the whole TRemoteConfig, so a stray field set anywhere fails the case.
TEST(RemoteConfig, MissingOrDamagedEntriesCountAsAbsent) {
    const auto paused = [](TRemoteConfig& c) { c.worldTopTenPaused = true; };
    const struct {
        const char* name;
        const char* page;
        TRemoteConfig config;
    } cases[] = {
        {"empty page", "", {}},
        {"pause alone", "WTGamesPause", configWith(paused)},
        {"pause wins, address still read", "WTGamesPause WTGamesPatt=abc#",
         configWith([&](TRemoteConfig& c) {
             paused(c);
             c.topTenAddress = "abc";
         })},
        {"value without its closing #", "StatPath=abc", {}},
        {"key at the very end", "AccPath", {}},
        {"empty address", "AccPath=#", {}},
        {"news not asked for", "NewsVantor45.3=N#a#b#c#", {}},
        {"news with a line missing", "NewsVantor45.3=Y#a#b", {}},
        {"news with empty lines", "NewsVantor45.3=Y####",
         configWith([](TRemoteConfig& c) { c.news = std::array<std::string, 3>{}; })},
        {"first occurrence counts", "StatPath=one#StatPath=two#",
         configWith([](TRemoteConfig& c) { c.statsAddress = "one"; })},
    };
    // A value with no closing '#', a key with nothing after it, an empty address, news not marked
    // 'Y' or missing a line: each leaves its entry absent. Empty news lines still count as
    // present, and only the first occurrence of a key is read.
    for (const auto& c : cases) EXPECT_EQ(parseRemoteConfigPage(c.page), c.config) << c.name;
}

} // namespace
} // namespace vantor
