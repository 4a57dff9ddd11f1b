/*
 * Wraps each request of the game service in a blocking TServiceClient method. A public method
 * builds a form body with a service_requests builder, and post turns it into a POST with the right
 * content type and timeout. send then applies the deadline cap and the fixed headers and calls the
 * transport, and a service_requests parser turns the reply body into the method's result. send
 * keeps only the body of a reply that ok() accepts, so every kind of transport failure becomes the
 * method's failure value: nullopt, false, -1 or Failed. The endpoints and the cap are the only
 * state kept between calls.
 */
#include "online/service_client.h"

#include "online/service_address.h"

namespace vantor::online {

TServiceEndpoints serviceEndpoints(std::string_view root) {
    return TServiceEndpoints{serviceUrl(root, "/acc"),      serviceUrl(root, "/records"),
                             serviceUrl(root, "/stat"),     serviceUrl(root, "/tour"),
                             serviceUrl(root, "/avatars/"), serviceUrl(root, "/avatars")};
}

std::optional<std::string> TServiceClient::send(THttpRequest request) {
    // The cap can only lower a deadline. With a 3000 ms cap, a 10000 ms request waits 3000 ms,
    // while a 2000 ms request keeps its 2000 ms.
    if (cap && request.deadline > *cap) request.deadline = *cap;
    request.headers.emplace_back("User-Agent", std::string(kServiceUserAgent));
    request.headers.emplace_back("Accept", std::string(kServiceAccept));
    const THttpReply reply = http.send(request);
    // The status code and failure kind are dropped here; callers learn only whether a body came.
    if (!reply.ok()) return std::nullopt;
    return reply.body;
}

std::optional<std::string> TServiceClient::post(const std::string& url, const TFormBody& body,
                                                std::chrono::milliseconds timeout) {
    THttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = encodeBody(body);
    request.contentType = "application/x-www-form-urlencoded";
    request.deadline = timeout;
    // Only FieldList bodies carry the extra kFieldListHeader; Text bodies go without it.
    if (body.style == TBodyStyle::FieldList)
        request.headers.emplace_back(kFieldListHeader, kFieldListHeaderValue);
    return send(std::move(request));
}

std::optional<std::string> TServiceClient::page(std::string_view url) {
    THttpRequest request;
    request.url = std::string(url);
    // Only url and deadline are filled; the method stays as THttpRequest sets it.
    request.deadline = kRequestTimeout;
    return send(std::move(request));
}

// ---- accounts ----

TUserSave TServiceClient::saveUser(const TZovUser& user) {
    const auto reply = post(urls.account, userSaveBody(user));
    // Any reply that is neither marker also reads as Failed, so Failed does not tell an
    // unreachable service from an unexpected answer.
    return reply ? userSaveResult(*reply) : TUserSave::Failed;
}

bool TServiceClient::readUser(TZovUser& user) {
    // The reset happens before the request, so a failed request leaves the user reset. Nick and Pw
    // survive, since they are the two fields the read body sends.
    resetForUserRead(user);
    const auto reply = post(urls.account, userReadBody(user));
    return reply && readUserReply(*reply, user);
}

std::optional<std::int32_t> TServiceClient::readZovs(std::string_view nick) {
    const auto reply = post(urls.account, zovsReadBody(nick));
    return reply ? readZovsReply(*reply) : std::nullopt;
}

bool TServiceClient::saveZovs(std::string_view nick, std::string_view password,
                              std::int32_t amount) {
    const auto reply = post(urls.account, zovsSaveBody(nick, password, amount));
    return reply && okReply(*reply);
}

TZovsTransfer TServiceClient::transferZovs(std::string_view sender, std::string_view password,
                                           std::string_view recipient, std::int32_t amount) {
    const auto reply = post(urls.account, zovsTransferBody(sender, password, recipient, amount));
    return reply ? readZovsTransferReply(*reply) : TZovsTransfer::Failed;
}

bool TServiceClient::readProfile(std::string_view nick, TInfo14& info) {
    const auto reply = post(urls.account, profileReadBody(nick));
    return reply && readProfileReply(*reply, info);
}

bool TServiceClient::saveProfile(std::string_view nick, std::string_view password,
                                 const TInfo14& info) {
    const auto reply = post(urls.account, profileSaveBody(nick, password, info));
    return reply && okReply(*reply);
}

bool TServiceClient::readGameStats(std::string_view nick, std::string_view password,
                                   TZovGame& record) {
    const auto reply = post(urls.account, gameStatsReadBody(nick, password));
    // parseZovGameReply runs on an empty view even when the request failed. The return value
    // reports only that the request completed and ignores the parse result, unlike gameStatsRecord
    // below.
    parseZovGameReply(reply ? std::string_view(*reply) : std::string_view(), record);
    return reply.has_value();
}

std::optional<TZovGame> TServiceClient::gameStatsRecord(std::string_view nick,
                                                        std::string_view password) {
    const auto reply = post(urls.account, gameStatsReadBody(nick, password));
    TZovGame record;
    // Here the parse result counts, so a completed request whose reply held no record still gives
    // nullopt.
    if (!reply || !parseZovGameReply(*reply, record)) return std::nullopt;
    return record;
}

bool TServiceClient::saveGameStats(std::string_view nick, std::string_view password,
                                   const TZovGame& record) {
    const auto reply = post(urls.account, gameStatsSaveBody(nick, password, record));
    return reply && okReply(*reply);
}

std::int32_t TServiceClient::ratingPlace(double rating) {
    const auto reply = post(urls.account, ratingPlaceBody(rating));
    // placeReply itself yields -1 for a reply with no number, so -1 covers both an unreachable
    // service and an answer without a place.
    return reply ? placeReply(*reply) : -1;
}

std::int32_t TServiceClient::accountCount() {
    const auto reply = post(urls.account, accountCountBody());
    return reply ? placeReply(*reply) : -1;
}

bool TServiceClient::ratingTopTen(TTopTenList& list) {
    // The list is reset before the request and again inside readRatingTopTen, so it is clean on
    // every path. True means only that a reply came, even one with no entries.
    resetTopTen(list);
    const auto reply = post(urls.account, ratingTopTenBody());
    if (!reply) return false;
    readRatingTopTen(*reply, list);
    return true;
}

std::optional<std::string> TServiceClient::avatar(std::string_view nick) {
    THttpRequest request;
    request.url = avatarUrl(urls.avatarFolder, nick);
    request.deadline = kRequestTimeout;
    auto body = send(std::move(request));
    // A completed reply whose first bytes are not those of a JPEG is dropped as well.
    if (!body || !looksLikeJpeg(*body)) return std::nullopt;
    return body;
}

TAvatarUpload TServiceClient::uploadAvatar(std::string_view nick, std::string_view password,
                                           std::string_view jpeg) {
    // The service refuses these anyway; no need to send a quarter of a megabyte to hear it.
    if (jpeg.size() > kMaxAvatarBytes || !looksLikeJpeg(jpeg)) return TAvatarUpload::Refused;
    THttpRequest request = avatarUploadRequest(urls.avatarUpload, nick, password, jpeg);
    // avatarUploadRequest sets no deadline, so it is set here as for every other single request.
    request.deadline = kRequestTimeout;
    const auto reply = send(std::move(request));
    // An upload that got no reply is Failed. Refused comes either from the size and JPEG check
    // above or from a "bad" answer.
    return reply ? readAvatarUploadReply(*reply) : TAvatarUpload::Failed;
}

// ---- record tables ----

std::optional<std::int32_t> TServiceClient::recordCount(std::int32_t table) {
    const auto reply = post(urls.records, recordCountBody(table));
    return reply ? readRecordCount(*reply) : std::nullopt;
}

bool TServiceClient::recordList(std::int32_t table, TRecordList& list) {
    // Every entry keeps the table number in GID even when the request fails. readRecordList does
    // not reset, so this reset is what clears the entries a reply does not fill.
    resetRecordList(list, table);
    // Lists use kListReadTimeout (3 s) instead of the default 10 s.
    const auto reply = post(urls.records, recordListBody(table), kListReadTimeout);
    if (!reply) return false;
    readRecordList(*reply, list);
    return true;
}

bool TServiceClient::recordSearch(std::int32_t table, std::string_view nick, std::string_view city,
                                  TRecordList& list) {
    resetRecordList(list, table);
    const auto reply = post(urls.records, recordSearchBody(table, nick, city), kListReadTimeout);
    if (!reply) return false;
    readRecordList(*reply, list);
    return true;
}

std::optional<std::int32_t> TServiceClient::saveRecord(const TZovRecord& record,
                                                       std::string_view password) {
    const auto reply = post(urls.records, recordSaveBody(record, password));
    return reply ? readRecordSave(*reply) : std::nullopt;
}

// ---- statistics ----

bool TServiceClient::readStatistics(TZovStat& stat) {
    const auto reply = post(urls.statistics, statisticsReadBody(), kListReadTimeout);
    // The online:: qualifier is needed because this member hides the free parser of the same name.
    // The parser also runs on an empty view when nothing came, so `stat` is always reset, with GID
    // kServiceGameNumber.
    online::readStatistics(reply ? std::string_view(*reply) : std::string_view(),
                           kServiceGameNumber, stat);
    return reply.has_value();
}

bool TServiceClient::statisticsStart(bool firstStart) {
    const auto reply = post(urls.statistics, statisticsStartBody(firstStart));
    // hashResult judges the reply; a missing reply gives false without reaching it.
    return reply && hashResult(*reply);
}

bool TServiceClient::statisticsCounter(std::int32_t likes, std::string_view nick) {
    const auto reply = post(urls.statistics, statisticsCounterBody(likes, nick));
    return reply && hashResult(*reply);
}

bool TServiceClient::statisticsResults(const std::array<std::int32_t, 13>& results) {
    const auto reply = post(urls.statistics, statisticsResultsBody(results));
    return reply && hashResult(*reply);
}

// ---- tournament ----

bool TServiceClient::tableList(TTableList& list) {
    resetTableList(list);
    const auto reply = post(urls.tournament, tableListBody(), kListReadTimeout);
    if (!reply) return false;
    readTableList(*reply, list);
    return true;
}

std::optional<TTourServerInfo> TServiceClient::serverInfo() {
    const auto reply = post(urls.tournament, serverInfoBody());
    return reply ? readServerInfo(*reply) : std::nullopt;
}

TSeatWrite TServiceClient::writeSeat(std::int32_t table, std::int32_t seat, TSeatAction action,
                                     const TZovClient& client, std::string_view password) {
    const auto reply = post(urls.tournament, seatWriteBody(table, seat, action, client, password));
    return reply ? readSeatWrite(*reply) : TSeatWrite::Failed;
}

std::optional<TZovClient> TServiceClient::readSeat(std::int32_t table, std::int32_t seat) {
    const auto reply = post(urls.tournament, seatReadBody(table, seat));
    // Same name hiding as in readStatistics: online:: selects the free parser rather than this
    // member.
    return reply ? online::readSeat(*reply) : std::nullopt;
}

std::optional<TTourRating> TServiceClient::tourRating(std::string_view nick) {
    const auto reply = post(urls.tournament, tourRatingBody(nick));
    return reply ? readTourRating(*reply) : std::nullopt;
}

bool TServiceClient::tourTopTen(TTourOrder order, TRecordList& list) {
    // Table 0 goes into each entry's GID; the tournament list is read from the tournament address,
    // not from a record table.
    resetRecordList(list, 0);
    const auto reply = post(urls.tournament, tourTopTenBody(order));
    if (!reply) return false;
    readTourTopTen(*reply, list);
    return true;
}

std::int32_t TServiceClient::tourPlace(TTourOrder order, std::int32_t value) {
    const auto reply = post(urls.tournament, tourPlaceBody(order, value));
    // As with ratingPlace, -1 also stands for a reply that held no number.
    return reply ? placeReply(*reply) : -1;
}

} // namespace vantor::online
