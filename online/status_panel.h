#pragma once
// The menu's status panel: seven pages of figures from the game service, one page a minute. This
// is what the panel shows and when; the main window draws it with the page's digit pictures.

#include "online/account.h"
#include "online/service_client.h"
#include "online/service_records.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vantor::online {

enum class TStatusPage {
    DynamicIq = 1,   // the share of the points people won against the computer, percent
    GamesWithPc = 2, // games played against the computer on every copy of the game
    BestWindows = 3, // the best cycle result of the Windows table and its player
    BestAndroid = 4, // ... of the Android table
    BestAccount = 5, // ... of the account table
    Zovs = 6,        // the logged-in account's balance
    ClubMembers = 7, // the number of accounts
};
inline constexpr int kStatusPages = 7;

// The page of a minute: (minute mod 7) + 1.
TStatusPage statusPageAt(int minute);

// The page turns at second 01 of every minute, once: the ticks of that second ask for the
// minute's page until the panel has shown it, and any other second, or the next minute's
// second 01, allows the next turn.
class TStatusPageTurn {
public:
    // The page due now, or nothing.
    std::optional<TStatusPage> due(int minute, int second);
    // The page due was shown; the same minute asks no more.
    void shown() { turnedMinute = dueMinute; }

private:
    int dueMinute = -1;
    int turnedMinute = -1; // -1: the next second 01 turns the page
};

struct TStatusFigure {
    TStatusPage page = TStatusPage::DynamicIq;
    bool connected = false; // the service answered
    std::int64_t value = 0; // zero when the service could not be reached
    std::string player;     // the best players' pages: the nick of the best entry
};

// Points won by people divided by all points people won or lost against the computer, in percent
// rounded to the nearest; 0 before any game was counted.
std::int64_t dynamicIq(const TZovStat& stat);

// The figure of a page from the service's replies.
TStatusFigure statisticsFigure(TStatusPage page, const TZovStat& stat, bool connected);
TStatusFigure bestPlayerFigure(TStatusPage page, const TRecordList& list, bool connected);

// The record table of a best players' page.
std::int32_t bestPlayerTable(TStatusPage page);

// The longest a page's figure waits for the service: the panel turns by itself, and a silent
// service must not hold the menu for a whole request time-out each minute.
inline constexpr std::chrono::milliseconds kStatusDeadline{3000};

// Asks the service for one page's figure: one request, none for the balance of an account that is
// not logged in (zero, and not a connection failure); it waits at most kStatusDeadline.
TStatusFigure fetchStatusFigure(TStatusPage page, TServiceClient& service, const TAccount& account);

} // namespace vantor::online
