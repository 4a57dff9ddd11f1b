#pragma once
// The program's client of the game service: one method per request, each a blocking POST (or GET)
// through the transport it was given, returning the request's failure value and never throwing.

#include "online/http.h"
#include "online/service_records.h"
#include "online/service_requests.h"
#include "online/zov_game.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::online {

inline constexpr std::string_view kServiceUserAgent = "ZovSpecAccess";
inline constexpr std::string_view kServiceAccept = "text/html, */*";
// The lists and the statistics that windows show while they open.
inline constexpr std::chrono::milliseconds kListReadTimeout{3000};
// Every other request: an unanswered request must not hold the window for ever.
inline constexpr std::chrono::milliseconds kRequestTimeout{10000};

struct TServiceEndpoints {
    std::string account;      // accounts, Zovs, profiles, game statistics, rating
    std::string records;      // record tables and the chat
    std::string statistics;   // service-wide statistics
    std::string tournament;   // the tournament's tables and seats
    std::string avatarFolder; // GET folder + NICK.jpg; ends with "/"
    std::string avatarUpload; // POST of a new avatar
};

// The endpoints of a service at `root` ("http://host:port"), by the service's own paths.
TServiceEndpoints serviceEndpoints(std::string_view root);

class TServiceClient {
public:
    TServiceClient(THttpTransport& http, TServiceEndpoints endpoints)
        : http(http), urls(std::move(endpoints)) {}

    const TServiceEndpoints& endpoints() const { return urls; }
    void setEndpoints(TServiceEndpoints endpoints) { urls = std::move(endpoints); }

    // While set, no request waits longer than this, whatever its own deadline (see
    // TDeadlineCap); nullopt leaves each request its own.
    std::optional<std::chrono::milliseconds> deadlineCap() const { return cap; }
    void setDeadlineCap(std::optional<std::chrono::milliseconds> limit) { cap = limit; }

    // ---- accounts ----
    TUserSave saveUser(const TZovUser& user); // Failed when unreachable
    // Logs in with user.Nick and user.Pw; the account is reset first and filled on success.
    bool readUser(TZovUser& user);
    std::optional<std::int32_t> readZovs(std::string_view nick);
    bool saveZovs(std::string_view nick, std::string_view password, std::int32_t amount);
    TZovsTransfer transferZovs(std::string_view sender, std::string_view password,
                               std::string_view recipient, std::int32_t amount);
    bool readProfile(std::string_view nick, TInfo14& info); // false: `info` untouched
    bool saveProfile(std::string_view nick, std::string_view password, const TInfo14& info);
    // Ok when the request completed, whatever the reply held; the record is reset either way.
    bool readGameStats(std::string_view nick, std::string_view password, TZovGame& record);
    bool saveGameStats(std::string_view nick, std::string_view password, const TZovGame& record);
    // The record only when the reply held one: a refused read (a wrong password, a service in
    // trouble) gives nothing that a later store could overwrite the stored record with.
    std::optional<TZovGame> gameStatsRecord(std::string_view nick, std::string_view password);
    std::int32_t ratingPlace(double rating); // -1 on failure
    std::int32_t accountCount();             // -1 on failure
    bool ratingTopTen(TTopTenList& list);    // reset first; false when the request failed
    std::optional<std::string> avatar(std::string_view nick); // the JPEG bytes
    TAvatarUpload uploadAvatar(std::string_view nick, std::string_view password,
                               std::string_view jpeg);

    // ---- record tables (lists are reset first; false when the request failed) ----
    std::optional<std::int32_t> recordCount(std::int32_t table);
    bool recordList(std::int32_t table, TRecordList& list);
    bool recordSearch(std::int32_t table, std::string_view nick, std::string_view city,
                      TRecordList& list);
    // The new entry's place. The password is sent with the account table only.
    std::optional<std::int32_t> saveRecord(const TZovRecord& record,
                                           std::string_view password = {});

    // ---- statistics ----
    bool readStatistics(TZovStat& stat); // ok when the request completed
    bool statisticsStart(bool firstStart);
    bool statisticsCounter(std::int32_t likes, std::string_view nick);
    bool statisticsResults(const std::array<std::int32_t, 13>& results);

    // ---- tournament ----
    bool tableList(TTableList& list);
    std::optional<TTourServerInfo> serverInfo();
    TSeatWrite writeSeat(std::int32_t table, std::int32_t seat, TSeatAction action,
                         const TZovClient& client, std::string_view password);
    std::optional<TZovClient> readSeat(std::int32_t table, std::int32_t seat);
    std::optional<TTourRating> tourRating(std::string_view nick);
    bool tourTopTen(TTourOrder order, TRecordList& list);
    std::int32_t tourPlace(TTourOrder order, std::int32_t value); // -1 on failure

    // ---- pages ----
    // A plain GET of a page of the maker's (the remote configuration, the news); its body as
    // sent, or nullopt.
    std::optional<std::string> page(std::string_view url);

private:
    std::optional<std::string> post(const std::string& url, const TFormBody& body,
                                    std::chrono::milliseconds timeout = kRequestTimeout);
    std::optional<std::string> send(THttpRequest request);

    THttpTransport& http;
    TServiceEndpoints urls;
    std::optional<std::chrono::milliseconds> cap;
};

// Caps the deadline of every request of `client` while it lives: for the figures nobody asked
// for, which must not hold the window as long as a request the player made.
class TDeadlineCap {
public:
    TDeadlineCap(TServiceClient& client, std::chrono::milliseconds limit)
        : client_(client), before_(client.deadlineCap()) {
        client.setDeadlineCap(before_ ? std::min(*before_, limit) : limit);
    }
    ~TDeadlineCap() { client_.setDeadlineCap(before_); }
    TDeadlineCap(const TDeadlineCap&) = delete;
    TDeadlineCap& operator=(const TDeadlineCap&) = delete;

private:
    TServiceClient& client_;
    std::optional<std::chrono::milliseconds> before_;
};

} // namespace vantor::online
