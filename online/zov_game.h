#pragma once
// `TZovGame`: an account's record of this game on the service, and the reading of the service's
// reply to a fetch. The requests themselves are online/service_requests.h.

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

// Reads a fetch reply into `record` after resetting Kon, Score, Sessions, Rating, R1, PlayNow and
// R2. Values that are missing or not numbers keep their reset value. Returns true when the reply
// held the "$" that starts the values.
bool parseZovGameReply(std::string_view reply, TZovGame& record);

} // namespace vantor::online
