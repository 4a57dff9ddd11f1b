// Addresses on the maker's server, built from a service address that may be damaged.
#include "online/address_echo.h"
#include "online/pack_download.h"
#include "online/service_address.h"

#include <gtest/gtest.h>

namespace vantor::online {
namespace {

TEST(ServiceAddress, RootKeepsSchemeHostAndPortOnly) {
    const struct {
        const char* address;
        const char* root;
    } cases[] = {
        {"http://127.0.0.1:9/top10.php?x=1", "http://127.0.0.1:9"},
        {"HTTPS://zov.example/a/b#c", "https://zov.example"},
        {"http://zov.example", "http://zov.example"},
        {"http://zov.example?q", "http://zov.example"},
        {"", ""},
        {"zov.example/top10.php", ""},
        {"ftp://zov.example/", ""},
        {"http:///top10.php", ""},
        {"http://:80/", ""},
        {"http://zov example/", ""},
        {"http://user@zov.example/", ""},
        {"http://zov.example\\x/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(serviceRoot(c.address), c.root) << c.address;
    EXPECT_EQ(serviceUrl("http://zov.example/a.php", "/get_ip.php"),
              "http://zov.example/get_ip.php");
    EXPECT_EQ(serviceUrl("nothing", "/get_ip.php"), "");
}

TEST(PackDownload, AddressAndFileName) {
    EXPECT_EQ(packDownloadUrl("http://zov.example:8080/top10.php", "ZovCards06A.dll"),
              "http://zov.example:8080/downloads/progr/cards/ZovCards06A.dll");
    EXPECT_EQ(packDownloadUrl("http://zov.example/", "ZovRadio.rad"),
              "http://zov.example/downloads/progr/cards/ZovRadio.rad");
    for (const char* bad : {"", "../ZovCards06A.dll", "a/b.dll", ".hidden", "a b.dll",
                            "ZovCards06A.dll?x", "a\\b.dll"}) {
        EXPECT_FALSE(isDownloadFileName(bad)) << bad;
        EXPECT_EQ(packDownloadUrl("http://zov.example/", bad), "") << bad;
    }
    EXPECT_EQ(packDownloadUrl("not an address", "ZovCards06A.dll"), "");
    const THttpRequest request = packDownloadRequest("http://zov.example/p.dll");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.deadline, kPackDownloadDeadline);
    EXPECT_EQ(request.maxBytes, kMaxPackDownloadBytes);
}

} // namespace
} // namespace vantor::online
