/*
 * Picks the status page for each minute and turns the service's replies into that page's figure.
 * TStatusPageTurn::due is asked on every tick and gives the minute's page at second 01 until
 * shown() records it. fetchStatusFigure then makes the page's one request and passes the reply to
 * statisticsFigure or bestPlayerFigure, which leave value at zero when the service did not answer.
 */
#include "online/status_panel.h"

#include <algorithm>

namespace vantor::online {

TStatusPage statusPageAt(int minute) {
    // The minute is first brought into 0..59, so a negative minute still gives a page: minute 59
    // gives 59 % 7 = 3, page 4, and minute -1 also becomes 59.
    const int m = ((minute % 60) + 60) % 60;
    return static_cast<TStatusPage>(m % kStatusPages + 1);
}

std::optional<TStatusPage> TStatusPageTurn::due(int minute, int second) {
    // Any other second re-arms the turn, so the next second 01 gives a page again.
    if (second != 1) {
        turnedMinute = -1;
        return std::nullopt;
    }
    // The page was already shown this minute; dueMinute stays as it is for shown() to copy.
    if (minute == turnedMinute) return std::nullopt;
    dueMinute = minute;
    return statusPageAt(minute);
}

std::int64_t dynamicIq(const TZovStat& stat) {
    const std::int64_t won = std::max<std::int64_t>(0, stat.StatX[3]);
    const std::int64_t lost = std::max<std::int64_t>(0, stat.StatX[4]);
    if (won + lost == 0) return 0;
    // Rounded half up: both terms are non-negative.
    return (200 * won + won + lost) / (2 * (won + lost));
}

TStatusFigure statisticsFigure(TStatusPage page, const TZovStat& stat, bool connected) {
    TStatusFigure figure;
    figure.page = page;
    figure.connected = connected;
    if (!connected) return figure;
    if (page == TStatusPage::DynamicIq) figure.value = dynamicIq(stat);
    if (page == TStatusPage::GamesWithPc) figure.value = std::max<std::int32_t>(0, stat.StatX[1]);
    return figure;
}

TStatusFigure bestPlayerFigure(TStatusPage page, const TRecordList& list, bool connected) {
    TStatusFigure figure;
    figure.page = page;
    figure.connected = connected;
    if (!connected) return figure;
    // The list is best first; an empty table has no best player yet.
    const TZovRecord& best = list[1];
    if (!best.empty()) {
        figure.value = best.Score;
        figure.player = best.Nick;
    }
    return figure;
}

std::int32_t bestPlayerTable(TStatusPage page) {
    switch (page) {
    case TStatusPage::BestAndroid:
        return kAndroidRecordTable;
    case TStatusPage::BestAccount:
        return kAccountRecordTable;
    default:
        return kWindowsRecordTable;
    }
}

TStatusFigure fetchStatusFigure(TStatusPage page, TServiceClient& service,
                                const TAccount& account) {
    // It lives until the call returns, so every request below falls under kStatusDeadline.
    const TDeadlineCap quick(service, kStatusDeadline);
    TStatusFigure figure;
    figure.page = page;
    switch (page) {
    case TStatusPage::DynamicIq:
    case TStatusPage::GamesWithPc: {
        TZovStat stat;
        const bool ok = service.readStatistics(stat);
        return statisticsFigure(page, stat, ok);
    }
    case TStatusPage::BestWindows:
    case TStatusPage::BestAndroid:
    case TStatusPage::BestAccount: {
        TRecordList list;
        const bool ok = service.recordList(bestPlayerTable(page), list);
        return bestPlayerFigure(page, list, ok);
    }
    case TStatusPage::Zovs:
        if (!account.loggedIn()) {
            figure.connected = true;
            return figure;
        }
        if (const auto zovs = service.readZovs(account.User.Nick)) {
            figure.connected = true;
            figure.value = *zovs;
        }
        return figure;
    case TStatusPage::ClubMembers: {
        const std::int32_t count = service.accountCount();
        // A negative count means there was no answer; the page then shows 0 as not connected.
        figure.connected = count >= 0;
        figure.value = std::max<std::int32_t>(0, count);
        return figure;
    }
    }
    // Reached only for a value outside the enum: not connected, value 0.
    return figure;
}

} // namespace vantor::online
