/*
 * Builds the public world top-ten page in two steps: readTopPage pulls three record tables, the
 * rating top ten, the tournament top ten by score and the service statistics from the store into a
 * TTopPage, turning the stored code page 1251 texts into UTF-8; renderTopPage then turns that page
 * into one self-contained HTML document. Each table carries its own read flag, so a failed query
 * still gets a section that reports no connection while the other sections show their data.
 */
#include "service/app/top_page.h"

#include "base/cp1251.h"
#include "i18n/word.h"
#include "i18n/words.h"
#include "online/account_rules.h"
#include "online/service_records.h"
#include "service/app/service_store.h"

namespace vantor::service {

namespace {

std::string english(const WordEntry& word) {
    return std::string(word[TLanguage::English]);
}

// The headings of the local and tournament tables are kept at one fixed place of the table.
std::string fixedTitle(const WordEntry& word) {
    return std::string(word[kFixedTitleLanguage]);
}

// Fills one record-table section from two separate queries. A failed count only drops the games
// line, while a failed list marks the table unread and leaves it without rows. With withFlag the
// country goes to the flag column and the place column holds the city alone. Without it there is
// no flag and the place reads "city, country", e.g. "Lviv" and "UA" give "Lviv, UA"; the ", " is
// added even when either part is empty.
TTopPageTable recordTable(TServiceStore& store, int table, const WordEntry& heading,
                          bool withFlag) {
    TTopPageTable t;
    t.heading = english(heading);
    if (const auto count = store.recordCount(table)) {
        t.counted = true;
        t.count = *count;
    }
    // The list holds at most kListCapacity records, cast to the store's int limit.
    const auto records = store.recordList(table, static_cast<int>(online::kListCapacity));
    t.read = records.has_value();
    if (!records) return t;
    for (const TStoredRecord& r : *records) {
        TTopPageRow row;
        row.place = std::to_string(r.place);
        row.country = withFlag ? cp1251ToUtf8(r.country) : std::string();
        // r07 is shown as the sex column; renderTopPage draws a symbol only for "M" and "W".
        row.sex = cp1251ToUtf8(r.r07);
        row.nick = cp1251ToUtf8(r.nick);
        row.where =
            withFlag ? cp1251ToUtf8(r.city) : cp1251ToUtf8(r.city) + ", " + cp1251ToUtf8(r.country);
        row.value = std::to_string(r.score);
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Appends one cell with its text escaped; cls, when given, becomes the class the page's style
// uses: "n" right-aligns places, "v" right-aligns and bolds values.
void cell(std::string& html, std::string_view text, const char* cls = nullptr) {
    html += cls ? std::string("<td class=\"") + cls + "\">" : std::string("<td>");
    html += htmlEscape(text);
    html += "</td>";
}

} // namespace

// Replaces the five characters that matter in HTML text and quoted attributes, byte by byte, so
// multi-byte UTF-8 passes through unchanged; e.g. a<b & "c" becomes a&lt;b &amp; &quot;c&quot;.
// The reserve covers only the input size, and the output grows past it when entities are added.
std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

TTopPage readTopPage(TServiceStore& store) {
    TTopPage page;
    // The order of these pushes is the order of the sections on the page.
    page.tables.push_back(
        recordTable(store, online::kWindowsRecordTable, words::WindowsScoreCycle, true));
    page.tables.push_back(
        recordTable(store, online::kAndroidRecordTable, words::AndroidScoreCycle, false));
    page.tables.push_back(
        recordTable(store, online::kAccountRecordTable, words::AccountScoreCycle, false));

    TTopPageTable rating;
    rating.heading = english(words::AccountRatingAllGames);
    if (const auto top = store.ratingTopTen()) {
        rating.read = true;
        // Rating rows are numbered 1, 2, ... in the order the store returns them, while tournament
        // rows below use the place stored with each standing.
        int n = 0;
        for (const TTopRated& r : *top)
            rating.rows.push_back({std::to_string(++n), cp1251ToUtf8(r.country2),
                                   cp1251ToUtf8(r.sex), cp1251ToUtf8(r.nick), cp1251ToUtf8(r.city),
                                   online::formatRating(r.rating)});
    }
    page.tables.push_back(std::move(rating));

    TTopPageTable tour;
    tour.heading = fixedTitle(words::TopTenTournamentHeading);
    if (const auto top = store.tourTopTen(TTourOrder::Score)) {
        tour.read = true;
        for (const TTourStanding& s : *top)
            tour.rows.push_back({std::to_string(s.place), cp1251ToUtf8(s.country),
                                 cp1251ToUtf8(s.sex), cp1251ToUtf8(s.nick), cp1251ToUtf8(s.city),
                                 std::to_string(s.score)});
    }
    page.tables.push_back(std::move(tour));

    if (const auto stats = store.serviceStats(online::kServiceGameNumber)) {
        page.statisticsRead = true;
        // Only the first six of the twelve statX sums are shown; a last like of "#" means none was
        // recorded and shows as an empty value.
        const std::pair<const WordEntry*, std::string> rows[] = {
            {&words::NumberOfStarts, std::to_string(stats->stat1)},
            {&words::NumberOfUniqueStarts, std::to_string(stats->stat2)},
            {&words::Likes, std::to_string(stats->stat3)},
            {&words::LastLike, stats->stat4 == "#" ? std::string() : cp1251ToUtf8(stats->stat4)},
            {&words::GamesPlayedWithPc, std::to_string(stats->statX[0])},
            {&words::CyclesPlayedWithPc, std::to_string(stats->statX[1])},
            {&words::WinningPeople, std::to_string(stats->statX[2])},
            {&words::LossOfPeople, std::to_string(stats->statX[3])},
            {&words::GamesPlayedNet, std::to_string(stats->statX[4])},
            {&words::GamesPlayedOnline, std::to_string(stats->statX[5])},
        };
        for (const auto& [label, value] : rows)
            page.statistics.emplace_back(english(*label), value);
    }
    return page;
}

// flagUrl maps a country code to an image address; when it is empty, or returns an empty string,
// the flag cell is still written but left empty so every row keeps six columns.
std::string renderTopPage(const TTopPage& page,
                          const std::function<std::string(std::string_view code)>& flagUrl) {
    const std::string title = english(words::WorldTopTen);
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
        htmlEscape(title) +
        "</title><style>"
        "body{margin:0;padding:24px;background:#2a0a3d;color:#f4e3a1;"
        "font-family:'Comic Neue','DejaVu Sans',sans-serif}"
        "h1{text-align:center;color:#ffd84a;letter-spacing:2px;margin:0 0 20px}"
        "main{display:flex;flex-wrap:wrap;gap:20px;justify-content:center}"
        "section{background:#40145c;border:2px solid #c8af32;border-radius:12px;padding:12px 16px;"
        "min-width:380px}"
        "h2{font-size:16px;color:#ffff00;text-align:center;margin:4px 0 10px}"
        "table{border-collapse:collapse;width:100%}"
        "td{padding:3px 6px;white-space:nowrap}"
        "td.n{text-align:right;color:#ffd84a}td.v{text-align:right;font-weight:bold}"
        "tr:nth-child(odd){background:rgba(255,255,255,.05)}"
        "p.count{color:#e0c080;text-align:center;margin:8px 0 0}"
        "p.none{text-align:center;color:#ff8080}"
        "img{vertical-align:middle}"
        "</style></head><body><h1>" +
        htmlEscape(title) + "</h1><main>\n";
    for (const TTopPageTable& t : page.tables) {
        html += "<section><h2>" + htmlEscape(t.heading) + "</h2>";
        // An unread table shows only the no-connection line instead of its rows.
        if (!t.read) {
            html += "<p class=\"none\">" + htmlEscape(english(words::NoConnect)) + "</p>";
        } else {
            html += "<table>";
            for (const TTopPageRow& row : t.rows) {
                html += "<tr>";
                cell(html, row.place + ".", "n");
                html += "<td>";
                const std::string flag =
                    row.country.empty() || !flagUrl ? "" : flagUrl(row.country);
                if (!flag.empty())
                    html += "<img src=\"" + htmlEscape(flag) +
                            "\" width=\"16\" height=\"11\" alt=\"" + htmlEscape(row.country) +
                            "\">";
                html += "</td>";
                // Shows the male or female sign for "M" or "W" and an empty cell for any other
                // value.
                cell(html, row.sex == "M" ? "\u2642" : row.sex == "W" ? "\u2640" : "");
                cell(html, row.nick);
                cell(html, row.where);
                cell(html, row.value, "v");
                html += "</tr>";
            }
            html += "</table>";
        }
        // The games line depends only on the count query, so it can appear under a table whose
        // list failed.
        if (t.counted)
            html += "<p class=\"count\">" + htmlEscape(english(words::NumberOfGames)) + ": " +
                    std::to_string(t.count) + "</p>";
        html += "</section>\n";
    }
    // The statistics always come last, as label and value pairs, with the same no-connection line
    // when they could not be read.
    html += "<section><h2>" + htmlEscape(english(words::WorldStats)) + "</h2>";
    if (!page.statisticsRead) {
        html += "<p class=\"none\">" + htmlEscape(english(words::NoConnect)) + "</p>";
    } else {
        html += "<table>";
        for (const auto& [label, value] : page.statistics) {
            html += "<tr>";
            cell(html, label + ":");
            cell(html, value, "v");
            html += "</tr>";
        }
        html += "</table>";
    }
    html += "</section>\n</main></body></html>\n";
    return html;
}

} // namespace vantor::service
