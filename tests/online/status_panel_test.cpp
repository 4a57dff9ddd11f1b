// The menu's status panel: which page a minute shows, when the page turns, and the figures it
// takes from the service's replies.
#include "online/status_panel.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace vantor::online {
namespace {

TEST(StatusPanel, EachMinuteShowsItsPage) {
    const struct {
        int minute;
        TStatusPage page;
    } cases[] = {{0, TStatusPage::DynamicIq},    {6, TStatusPage::ClubMembers},
                 {7, TStatusPage::DynamicIq},    {14, TStatusPage::DynamicIq},
                 {15, TStatusPage::GamesWithPc}, {33, TStatusPage::Zovs},
                 {59, TStatusPage::BestAndroid}};
    // The cases show that the minute alone picks the page: minutes 6, 15, 33 and 59 have their own
    // pages, and the dynamic IQ page fills minutes 0, 7 and 14.
    for (const auto& c : cases) EXPECT_EQ(statusPageAt(c.minute), c.page) << c.minute;
}

TEST(StatusPanel, ThePageTurnsOnceAtSecondOne) {
    TStatusPageTurn turn;
    // 10:14:00, then second 01 three ticks running: page 1, once.
    EXPECT_FALSE(turn.due(14, 0));
    // The page becomes due at second 1 and stays due until shown() confirms it, after which the
    // same minute never returns it again.
    ASSERT_EQ(turn.due(14, 1), TStatusPage::DynamicIq);
    turn.shown();
    EXPECT_FALSE(turn.due(14, 1));
    EXPECT_FALSE(turn.due(14, 1));
    EXPECT_FALSE(turn.due(14, 2));
    // A page that could not be shown yet stays due while the second lasts.
    EXPECT_EQ(turn.due(15, 1), TStatusPage::GamesWithPc);
    EXPECT_EQ(turn.due(15, 1), TStatusPage::GamesWithPc);
    turn.shown();
    EXPECT_FALSE(turn.due(15, 1));
    EXPECT_FALSE(turn.due(15, 30));
    // Each new minute arms the turn again, even one right after a page was shown.
    EXPECT_EQ(turn.due(16, 1), TStatusPage::BestWindows);
    turn.shown();
    // A tick that missed every other second still turns the next minute's page.
    EXPECT_EQ(turn.due(17, 1), TStatusPage::BestAndroid);
}

TEST(StatusPanel, DynamicIqIsThePeoplesShareOfThePoints) {
    const struct {
        std::int32_t won, lost;
        std::int64_t percent;
    } cases[] = {{0, 0, 0},  {30, 10, 75}, {1, 2, 33},  {2, 1, 67},
                 {1, 1, 50}, {0, 9, 0},    {5, 0, 100}, {-4, 4, 0}};
    for (const auto& c : cases) {
        TZovStat stat;
        stat.StatX[3] = c.won;
        stat.StatX[4] = c.lost;
        // The percent is won/(won+lost) times 100, rounded to the nearest integer: 1/3 gives 33,
        // 2/3 gives 67. A sum of zero or less gives 0, as in 0/0 and -4/4.
        EXPECT_EQ(dynamicIq(stat), c.percent) << c.won << "/" << c.lost;
    }
}

TEST(StatusPanel, FiguresOfTheReplies) {
    TZovStat stat;
    stat.StatX[1] = 1234;
    stat.StatX[3] = 3;
    stat.StatX[4] = 1;
    // StatX[3]=3 and StatX[4]=1 give 3/(3+1) = 75 percent; the games-with-PC page shows StatX[1]
    // directly.
    EXPECT_EQ(statisticsFigure(TStatusPage::DynamicIq, stat, true).value, 75);
    EXPECT_EQ(statisticsFigure(TStatusPage::GamesWithPc, stat, true).value, 1234);
    // Without the service the figure is marked not connected and its value is 0.
    const TStatusFigure lost = statisticsFigure(TStatusPage::GamesWithPc, stat, false);
    EXPECT_FALSE(lost.connected);
    EXPECT_EQ(lost.value, 0);

    TRecordList list;
    list[1].Nick = "Top";
    list[1].Score = -15;
    list[2].Nick = "Next";
    list[2].Score = -40;
    // The best player is the first row of the list, and a negative score is shown as it is.
    const TStatusFigure best = bestPlayerFigure(TStatusPage::BestAccount, list, true);
    EXPECT_EQ(best.value, -15);
    EXPECT_EQ(best.player, "Top");
    // An empty list is still a connected figure, with a value of 0 and no player.
    const TStatusFigure empty = bestPlayerFigure(TStatusPage::BestWindows, TRecordList{}, true);
    EXPECT_TRUE(empty.connected);
    EXPECT_EQ(empty.value, 0);
    EXPECT_EQ(empty.player, "");
    EXPECT_EQ(bestPlayerFigure(TStatusPage::BestAndroid, list, false).player, "");
    EXPECT_EQ(bestPlayerTable(TStatusPage::BestWindows), 812);
    EXPECT_EQ(bestPlayerTable(TStatusPage::BestAndroid), 912);
    EXPECT_EQ(bestPlayerTable(TStatusPage::BestAccount), 1112);
}

// Answers by endpoint and records what was asked.
class TCannedHttp final : public THttpTransport {
public:
    THttpReply send(const THttpRequest& request) override {
        asked.push_back(request.url);
        deadlines.push_back(request.deadline);
        const auto found = replies.find(request.url);
        // URLs without a canned reply fail as a network error, which the panel must show as a zero
        // figure that is not connected.
        if (found == replies.end()) return {THttpFailure::Network, 0, {}};
        return {THttpFailure::None, 200, found->second};
    }
    std::map<std::string, std::string> replies;
    std::vector<std::string> asked;
    std::vector<std::chrono::milliseconds> deadlines;
};

TEST(StatusPanel, OneRequestAPageAndZerosWithoutTheService) {
    TCannedHttp http;
    const TServiceEndpoints urls = serviceEndpoints("http://127.0.0.1:9");
    TServiceClient service(http, urls);
    TAccount account;
    // No replies are canned and nobody is logged in, so every page except Zovs makes exactly one
    // request and fails. The Zovs page makes none and still counts as connected.
    for (int page = 1; page <= kStatusPages; ++page) {
        http.asked.clear();
        const TStatusFigure figure =
            fetchStatusFigure(static_cast<TStatusPage>(page), service, account);
        EXPECT_EQ(figure.value, 0) << page;
        // The balance of nobody is no question for the service.
        const bool asks = page != static_cast<int>(TStatusPage::Zovs);
        EXPECT_EQ(http.asked.size(), asks ? 1u : 0u) << page;
        EXPECT_EQ(figure.connected, !asks) << page;
    }

    account.State = TAccountState::LoggedIn;
    account.User.Nick = "Zed";
    http.replies[urls.account] = "$47";
    http.replies[urls.records] =
        "$1 0 880 Best Russia Kazan M 5.7f # #*$2 0 10 Bea Russia Omsk W 5.7f # #*";
    // The statistics reply gives StatX[1]=900 for games with the PC, and StatX[3]=90 with
    // StatX[4]=30, so 90/120 is 75 percent.
    http.replies[urls.statistics] = "$5 2 1 Nick 900 3 90 30 0 0 0 0 0 0 0 0 0 #*";
    const struct {
        TStatusPage page;
        std::int64_t value;
        std::string player;
    } cases[] = {{TStatusPage::DynamicIq, 75, ""},
                 {TStatusPage::GamesWithPc, 900, ""},
                 {TStatusPage::BestWindows, 880, "Best"},
                 {TStatusPage::Zovs, 47, ""},
                 {TStatusPage::ClubMembers, 47, ""}};
    for (const auto& c : cases) {
        const TStatusFigure figure = fetchStatusFigure(c.page, service, account);
        EXPECT_TRUE(figure.connected) << int(c.page);
        EXPECT_EQ(figure.value, c.value) << int(c.page);
        EXPECT_EQ(figure.player, c.player) << int(c.page);
    }
    // No figure waits for the service longer than the panel allows, and the cap ends with the
    // figure: the player's own requests keep their deadlines.
    for (const std::chrono::milliseconds d : http.deadlines) EXPECT_LE(d, kStatusDeadline);
    // The deadline cap is lifted once each figure is fetched, so later requests from the player
    // use the normal timeout again.
    EXPECT_EQ(service.deadlineCap(), std::nullopt);
    http.deadlines.clear();
    service.readZovs("Zed");
    EXPECT_EQ(http.deadlines, std::vector<std::chrono::milliseconds>{kRequestTimeout});
}

} // namespace
} // namespace vantor::online
