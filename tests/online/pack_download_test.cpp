// Downloading a pack into the shared folder over a real server on 127.0.0.1: only a whole file
// that reads as a pack replaces the one the player has.
#include "online/net/qt_http.h"
#include "online/pack_download.h"
#include "packs/pack.h"
#include "packs/pack_writer.h"
#include "tests/online/local_http_server.h"

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace vantor::online {
namespace {

namespace fs = std::filesystem;
using test::TAnswer;
using test::TLocalHttpServer;
using test::TSeenRequest;
using namespace std::chrono_literals;

std::string packBytes(const std::string& marker) {
    TPackWriter writer;
    writer.addRcData("MARK", std::vector<std::uint8_t>(marker.begin(), marker.end()));
    const auto bytes = writer.build();
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PackDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::netApp();
        shared = fs::temp_directory_path() /
                 ("vantor_download_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(shared);
        fs::create_directories(shared);
    }
    void TearDown() override { fs::remove_all(shared); }

    fs::path shared;
    std::unique_ptr<THttpTransport> http = makeQtHttpTransport();
};

TEST_F(PackDownloadTest, AGoodPackReplacesTheOldOne) {
    const std::string oldPack = packBytes("old"), newPack = packBytes("new");
    ASSERT_FALSE(newPack.empty());
    std::ofstream(shared / "ZovBackG03.dll", std::ios::binary) << oldPack;
    TLocalHttpServer server([&](const TSeenRequest&) { return TAnswer{{}, 200, newPack}; });
    const std::string url = packDownloadUrl(server.url("/top10.php"), "ZovBackG03.dll");
    const TPackDownload result = fetchPack(*http, url, shared, "ZovBackG03.dll");
    EXPECT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(fileText(shared / "ZovBackG03.dll"), newPack);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/downloads/progr/cards/ZovBackG03.dll");
    TPack pack;
    ASSERT_EQ(pack.open(shared / "ZovBackG03.dll"), TPackStatus::Ok);
    const auto mark = pack.readRcData("MARK");
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(std::string(mark->begin(), mark->end()), "new");
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
}

TEST_F(PackDownloadTest, TheSharedFolderIsCreatedWhenMissing) {
    const std::string newPack = packBytes("new");
    TLocalHttpServer server([&](const TSeenRequest&) { return TAnswer{{}, 200, newPack}; });
    const fs::path folder = shared / "zov";
    const TPackDownload result =
        fetchPack(*http, server.url("/p/ZovCVoice3.dll"), folder, "ZovCVoice3.dll");
    EXPECT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(fileText(folder / "ZovCVoice3.dll"), newPack);
}

TEST_F(PackDownloadTest, ABadDownloadLeavesTheOldFileAlone) {
    const std::string oldPack = packBytes("old"), newPack = packBytes("new");
    std::string damaged = newPack;
    damaged.replace(0x3c, 4, "\xff\xff\xff\x7f"); // the PE header would lie far past the end
    const struct {
        const char* name;
        TAnswer answer;
        TPackDownloadStatus status;
        THttpFailure failure;
    } cases[] = {
        {"damaged",
         {TAnswer::Kind::Reply, 200, damaged},
         TPackDownloadStatus::NotAPack,
         THttpFailure::None},
        {"cut in half",
         {TAnswer::Kind::Reply, 200, newPack.substr(0, newPack.size() / 2)},
         TPackDownloadStatus::NotAPack,
         THttpFailure::None},
        {"a web page",
         {TAnswer::Kind::Reply, 200, "<html>moved</html>"},
         TPackDownloadStatus::NotAPack,
         THttpFailure::None},
        {"empty",
         {TAnswer::Kind::Reply, 200, ""},
         TPackDownloadStatus::NotAPack,
         THttpFailure::None},
        {"transfer broken off",
         {TAnswer::Kind::Truncated, 200, newPack},
         TPackDownloadStatus::NoFile,
         THttpFailure::Network},
        {"oversized",
         {TAnswer::Kind::Reply, 200, newPack + std::string(1 << 20, 'z')},
         TPackDownloadStatus::NoFile,
         THttpFailure::TooLarge},
        {"not found",
         {TAnswer::Kind::Reply, 404, "no such file"},
         TPackDownloadStatus::NoFile,
         THttpFailure::Status},
        {"server stalls",
         {TAnswer::Kind::Silent, 0, ""},
         TPackDownloadStatus::NoFile,
         THttpFailure::Timeout},
    };
    for (const auto& c : cases) {
        std::ofstream(shared / "ZovCards06A.dll", std::ios::binary | std::ios::trunc) << oldPack;
        TLocalHttpServer server([&](const TSeenRequest&) { return c.answer; });
        const TDownloadLimits limits{400ms, newPack.size() + 4096};
        const auto start = std::chrono::steady_clock::now();
        const TPackDownload result =
            fetchPack(*http, server.url("/downloads/progr/cards/ZovCards06A.dll"), shared,
                      "ZovCards06A.dll", limits);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << c.name;
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.failure, c.failure) << c.name;
        EXPECT_EQ(fileText(shared / "ZovCards06A.dll"), oldPack) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1)
            << c.name;
    }
}

TEST_F(PackDownloadTest, TheRadioListIsTakenAsItComes) {
    const std::string list = "Radio One|http://radio.example/stream\r\n";
    TLocalHttpServer server([&](const TSeenRequest&) { return TAnswer{{}, 200, list}; });
    const TPackDownload result =
        fetchPack(*http, server.url("/downloads/progr/cards/ZovRadio.rad"), shared, "ZovRadio.rad");
    EXPECT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(fileText(shared / "ZovRadio.rad"), list);
}

TEST_F(PackDownloadTest, NoRequestWithoutAddressOrWithAStrangeName) {
    TLocalHttpServer server([&](const TSeenRequest&) { return TAnswer{{}, 200, "x"}; });
    EXPECT_EQ(fetchPack(*http, "", shared, "ZovCards06A.dll").status, TPackDownloadStatus::BadName);
    EXPECT_EQ(fetchPack(*http, server.url("/x"), shared, "../ZovCards06A.dll").status,
              TPackDownloadStatus::BadName);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace vantor::online
