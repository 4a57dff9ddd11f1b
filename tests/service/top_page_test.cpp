// GET /top: the world tables as a web page, from a real vantor-service on 127.0.0.1, read over
// HTTP and drawn by a real browser.
#include "service/app/top_page.h"
#include "tests/service/service_suite.h"

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

std::string records(httplib::Client& c, const std::string& body) {
    return post(c, "/records", body);
}

class TopPage : public test::TServiceSuite {
protected:
    static void SetUpTestSuite() {
        startService("vantor-top-page");
        if (service_->port() <= 0) return;
        httplib::Client c = service_->client();
        // Tver in code page 1251, as the program sends it.
        const std::string tver = "\xD2\xE2\xE5\xF0\xFC";
        records(c, "gid=812&nick=Olga&city=" + tver +
                       "&country=1-001&score=150&R7=W&R8=5.7f&R9=#&R10=#*");
        records(c, "gid=812&nick=Boris&city=Omsk&country=1-001&score=210&R7=M&R8=5.7f&R9=#&R10=#*");
        records(c, "gid=912&nick=Dana&city=Lyon&country=<i>Fr\"ance&score=120&R7=W&R8=5.7f&R9=#&"
                   "R10=#*");
        post(c, "/stat", "gid=812&R1=1&R2=0&R3=7&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0");
    }
    void SetUp() override { ASSERT_GT(service_->port(), 0) << service_->readyLine(); }
};

TEST(TopPageText, EveryTextIsEscaped) {
    EXPECT_EQ(service::htmlEscape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
    service::TTopPage page;
    service::TTopPageTable t;
    t.heading = "<h>";
    t.read = true;
    t.rows.push_back({"1", "9-999", "M", "<script>x</script>", "A&B", "5"});
    page.tables.push_back(t);
    const std::string html = service::renderTopPage(
        page, [](std::string_view code) { return "/flags/" + std::string(code) + "\".png"; });
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("A&amp;B"), std::string::npos);
    EXPECT_NE(html.find("src=\"/flags/9-999&quot;.png\""), std::string::npos);
    EXPECT_NE(html.find("&lt;h&gt;"), std::string::npos);
}

TEST_F(TopPage, ShowsTheTablesAndStatisticsInUtf8) {
    httplib::Client c = service_->client();
    const auto reply = c.Get("/top");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html; charset=utf-8");
    const std::string& html = reply->body;
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    for (const char* heading : {"WINDOWS. SCORE. GAMES IN CYCLE", "ANDROID. SCORE. GAMES IN CYCLE",
                                "ACCOUNT. SCORE. GAMES IN CYCLE", "ACCOUNT. RATING. ALL GAMES",
                                "WINDOWS. ONLINE TOURNAMENT", "WORLD STATS"})
        EXPECT_NE(html.find(heading), std::string::npos) << heading;
    // Best first, the city turned into UTF-8, the Android country escaped.
    const std::size_t boris = html.find("Boris"), olga = html.find("Olga");
    ASSERT_NE(boris, std::string::npos);
    ASSERT_NE(olga, std::string::npos);
    EXPECT_LT(boris, olga);
    EXPECT_NE(html.find("\xD0\xA2\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C"), std::string::npos);
    EXPECT_NE(html.find("Lyon, &lt;i&gt;Fr&quot;ance"), std::string::npos);
    EXPECT_EQ(html.find("<i>"), std::string::npos);
    EXPECT_NE(html.find("Number of games: 2"), std::string::npos);
    EXPECT_NE(html.find("Winning people (game with PC):"), std::string::npos);
}

TEST_F(TopPage, ServesTheFlagsOfThePackageAndNothingElse) {
    httplib::Client c = service_->client();
    const std::string html = c.Get("/top")->body;
    const std::size_t src = html.find("src=\"/flags/");
    ASSERT_NE(src, std::string::npos) << "the Windows table shows flags";
    const std::string path = html.substr(src + 5, html.find('"', src + 5) - src - 5);
    const auto flag = c.Get(path);
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->status, 200);
    EXPECT_EQ(flag->get_header_value("Content-Type"), "image/png");
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(reinterpret_cast<const uchar*>(flag->body.data()),
                                     static_cast<int>(flag->body.size()), "PNG"));
    EXPECT_EQ(picture.size(), QSize(16, 11));
    for (const char* bad : {"/flags/zz.png", "/flags/..%2f..%2fetc%2fpasswd.png", "/flags/RU.png"})
        EXPECT_EQ(c.Get(bad)->status, 404) << bad;
}

TEST_F(TopPage, ABrowserDrawsThePage) {
    const char* browser = nullptr;
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (std::filesystem::exists(candidate)) browser = candidate;
    if (!browser) GTEST_SKIP() << "no Chromium on this machine (Debian package chromium)";
    const std::filesystem::path shot = *data_ / "top.png";
    const std::string url = "http://127.0.0.1:" + std::to_string(service_->port()) + "/top";
    const std::string command = std::string(browser) +
                                " --headless --no-sandbox --disable-gpu --hide-scrollbars"
                                " --user-data-dir=" +
                                (*data_ / "chromium").string() + " --screenshot=" + shot.string() +
                                " --window-size=1200,900 " + url + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    QImage picture(QString::fromStdString(shot.string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(1200, 900));
    // Not blank: the page's purple and the gold of its headings are both there.
    int purple = 0, bright = 0;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) {
            const QColor c = picture.pixelColor(x, y);
            if (c.blue() > c.green() + 20 && c.red() > c.green()) ++purple;
            if (c.red() > 200 && c.green() > 180 && c.blue() < 120) ++bright;
        }
    EXPECT_GT(purple, 1000);
    EXPECT_GT(bright, 50);
}

} // namespace
} // namespace vantor::test
