#pragma once
// The rules of the world top ten and statistics windows that need no window: which table or
// list each category shows, what the window remembers between openings, the passport's cycle
// result as a record, when it may be sent, and the statistics rows.

#include "online/account_rules.h"
#include "online/service_records.h"
#include "online/service_requests.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::online {

// The platforms of the grey designs' three buttons.
enum class TPlatform : std::uint8_t { Windows = 1, Android = 2, Account = 3 };
std::int32_t platformTable(TPlatform platform);

// What the world top ten window keeps for the run: the category of the purple design (0 before
// the first opening), the tournament selector (0 score, 1 rating, 2 games) and the platform of
// the grey designs.
struct TWorldTopTenMemory {
    int category = 0;
    int tourSelector = 0;
    TPlatform platform = TPlatform::Windows;
};

inline constexpr int kCategoryCount = 7;
inline constexpr int kLocalCategory = 6;
inline constexpr int kLanCategory = 7;
inline constexpr int kTournamentCategory = 5;

// The category the menu icon opens: the three record tables of cycle results stay, everything
// else (the rating, the tournament, the local tables) gives way to the Windows table.
int categoryOnOpen(int category);
// The "Top Ten" button of the purple menu: the local table of the current mode.
int localTopTenCategory(bool lanGame);

enum class TCategorySource : std::uint8_t { RatingTopTen, RecordTable, TourTopTen, LocalClub };

struct TCategoryRule {
    TCategorySource source = TCategorySource::RecordTable;
    std::int32_t table = 0;       // the record table, for RecordTable
    bool flag = false;            // the flag of the entry's country code
    bool sex = false;             // the sex icon
    bool numberIsPlace = false;   // the number column shows the entry's place, else 1..10
    bool cityWithCountry = false; // "City, Country" in the place column, else the city
    bool resultArea = false;      // the count and the player's own entries beside the list
    bool accountSearch = false;   // the own entries are the account's, else the passport's
    TPlatform icon = TPlatform::Windows;
};
// Categories 1..7; anything else is taken as the Windows table.
TCategoryRule categoryRule(int category);

// The tournament top ten's order for selector 0, 1 or 2.
TTourOrder tourOrderOf(int selector);

// The place column of an entry.
std::string placeColumn(const TZovRecord& record, bool withCountry);

// The passport of the local player, as the settings hold it (UTF-8).
struct TPassport {
    std::string nick, country, city, sex;
};
inline constexpr std::string_view kIncognito = "Incognito";
inline constexpr std::size_t kPassportNickLength = 12;
inline constexpr std::size_t kPassportCityLength = 15;

// A cycle result of the games against the computer, for the Windows table.
TZovRecord windowsCycleRecord(const TPassport& passport, std::int64_t score);

// "Send" of the submission window: on its first show a passport whose nick and city are at
// least acceptable may send; once the passport window has been opened from it, the nick must be
// good (no Russian letters), and a result goes only once.
bool sendAllowed(TJudgement nick, TJudgement city, bool passportOpened, bool sent);

// The first `count` characters of a UTF-8 text (a cut never splits a character).
std::string firstCharacters(std::string_view utf8, std::size_t count);

// The statistics window's ten values, rows 1..10 (index 0 unused).
std::array<std::string, 11> statisticsValues(const TZovStat& stat);

} // namespace vantor::online
