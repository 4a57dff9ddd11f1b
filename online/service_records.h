#pragma once
// The game service's records as the program holds them. Texts are UTF-8 here; the wire carries
// them in code page 1251 (online/wire.h). Lists are one larger than they hold, so entry 1 is the
// first, as the windows count them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::online {

// The service's number of this game, the maker's product id and the version sent with results.
inline constexpr std::int32_t kServiceGameNumber = 812;
inline constexpr std::int32_t kProductId = 92;
inline constexpr std::string_view kVersionText = "5.7f";

// Record tables: cycle results per platform, and the chat.
inline constexpr std::int32_t kWindowsRecordTable = kServiceGameNumber;
inline constexpr std::int32_t kAndroidRecordTable = kServiceGameNumber + 100;
inline constexpr std::int32_t kAccountRecordTable = kServiceGameNumber + 300;
inline constexpr std::int32_t kChatRecordTable = 100;

inline constexpr std::size_t kListCapacity = 10;
inline constexpr std::string_view kNoDate = "00.00.0000";

// An account's public profile, in the record's order (the service answers in another).
struct TInfo14 {
    std::string Name1, Name2, About, Telephone, EMailO, Skype, WebSite, OK, VK, Telegram, FaceBook,
        Twitter, Instagramm, YouTube;
    bool operator==(const TInfo14&) const = default;
};

struct TZovUser {
    std::string Nick;
    std::string Pw;
    std::string City;
    std::string Country1;  // the country's name, e.g. "Russia"
    std::string Country2;  // "d-nnn"
    std::string Sex = "M"; // one character: "M" or "W"
    std::string EMail;
    std::string DateR{kNoDate};
    std::string R01, R02, R03; // reserved, "xxx" at registration
    std::int32_t R04 = 0;      // the Zovs balance
    std::int32_t R05 = 0, R06 = 0;
    std::string PwC; // the password as the user file keeps it
    TInfo14 Info;
    bool operator==(const TZovUser&) const = default;
};

struct TZovTop10 {
    std::string Nick, City, Country;
    std::string Sex = "M";
    double Rating = 0;
    bool operator==(const TZovTop10&) const = default;
};

// One entry of a record table; an entry whose Nick is "#" is empty.
struct TZovRecord {
    std::int32_t RID = 0, GID = 0, Score = 0;
    std::string Nick = "#", Country = "#", City = "#", R07 = "#", R08 = "#", R09 = "#";
    std::string R10 = "#*";
    std::int32_t Place = 0;
    bool empty() const { return Nick == "#"; }
    bool operator==(const TZovRecord&) const = default;
};

// Service-wide statistics of one game. StatX is counted from 1.
struct TZovStat {
    std::int32_t GID = 0, Stat1 = 0, Stat2 = 0, Stat3 = 0;
    std::string Stat4;
    std::array<std::int32_t, 13> StatX{};
    std::int32_t StatY = 0;
    std::string StatZ;
    bool operator==(const TZovStat&) const = default;
};

// A tournament seat's occupant. An empty seat holds "X" in its texts and 0 in its numbers.
struct TZovClient {
    std::string Nick = "X";
    std::int32_t Score = 0, Kon = 0, Rating = 0;
    std::string Country = "X", City = "X";
    std::string Sex = "X"; // one character
    std::string IP = "X";
    bool empty() const { return Nick == "X"; }
    bool operator==(const TZovClient&) const = default;
};

struct TZovTour {
    std::string IP;
    std::int32_t Port = 0;
    std::string Free;
    std::int32_t R1 = 0;
    std::string R2;
    bool operator==(const TZovTour&) const = default;
};

// A tournament table of `Seats` seats: where its server listens, then the seats 1..Seats.
template <std::size_t Seats> struct TZovTableOf {
    std::string IP;
    std::int32_t Port = 0;
    std::string Free;
    std::int32_t R1 = 0;
    std::string R2;
    std::array<TZovClient, Seats + 1> Seat{};
    bool operator==(const TZovTableOf&) const = default;
};
using TZovTable = TZovTableOf<2>;
using TZovTable_3 = TZovTableOf<3>;
using TZovTable_4 = TZovTableOf<4>; // this game's tables

// Lists as the service sends them, entries 1..10.
using TTopTenList = std::array<TZovTop10, kListCapacity + 1>;
using TRecordList = std::array<TZovRecord, kListCapacity + 1>;
using TTableList = std::array<TZovTable_4, kListCapacity + 1>;

struct TTourServerInfo {
    bool running = false; // the server state was "Y"
    std::string message;  // with blanks where the reply had "_"
};

struct TTourRating {
    std::int32_t score = 0, games = 0, rating = 0;
};

} // namespace vantor::online
