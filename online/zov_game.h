#pragma once
// `TZovGame`: an account's record of this game on the service, and its exchange: the bodies of
// the fetch and store requests and the reading of their replies.

#include "online/http.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::online {

// The token this game sends with every account request.
inline constexpr std::string_view kGameIdentifier = "qvtlx9";

struct TZovGame {
    std::int32_t Kon = 0;
    std::int32_t Score = 0;
    std::int32_t Sessions = 0;
    double Rating = 0;
    char PlayNow = 'N';
    std::int32_t R1 = 0;
    std::string R2 = "#";
    std::int32_t Place = 0;
    std::int32_t Best = 0;
    std::int32_t Best5 = 0, Best6 = 0, Best7 = 0, Best8 = 0;
    std::int32_t KonL = 0;
    char WindA = ' ', WindB = ' ';
    std::uint8_t WhoL = 0, SkL = 0;
    std::int32_t Bank = 0;
    std::uint8_t DoBank = 0;
    std::int32_t Win = 0, WinL = 0, Won = 0, WonL = 0, Nih = 0, NihL = 0, Sco = 0, ScoL = 0;
};

// Form bodies of the account exchange. Name, password and R2 are percent-encoded.
std::string zovGameFetchBody(std::string_view nick, std::string_view password,
                             std::string_view gameId = kGameIdentifier);
std::string zovGameStoreBody(std::string_view nick, std::string_view password,
                             const TZovGame& record, std::string_view gameId = kGameIdentifier);

// Reads a fetch reply into `record` after resetting Kon, Score, Sessions, Rating, R1, PlayNow and
// R2. Values that are missing or not numbers keep their reset value. Returns true when the reply
// held the "$" that starts the values.
bool parseZovGameReply(std::string_view reply, TZovGame& record);

// A store succeeded when the reply contains "ok".
bool zovGameStoreReplyOk(std::string_view reply);

// The rating as the store body writes it: "." as decimal mark, 0 for magnitudes below 0.00001.
std::string accountRatingText(double rating);

// The exchange itself, a form POST to the account service at `url`. The fetch resets the record
// as the reply reading does and is ok when the request completed, whatever the reply held; the
// store is ok when the service answered "ok".
bool fetchZovGame(THttpTransport& http, std::string_view url, std::string_view nick,
                  std::string_view password, TZovGame& record);
bool storeZovGame(THttpTransport& http, std::string_view url, std::string_view nick,
                  std::string_view password, const TZovGame& record);

} // namespace vantor::online
