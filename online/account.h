#pragma once
// The account of this run on the game service: who is logged in, whether the games count for the
// global rating, and what the service last said about the account. One instance lives in the
// application context, so every window sees the same account.

#include "online/service_records.h"
#include "online/zov_game.h"

#include <cstdint>

namespace vantor::online {

enum class TAccountState : std::uint8_t {
    None = 1,     // no account in use
    LoggedIn = 2, // logged in
    Rating = 3,   // logged in and playing for the global rating
};

struct TAccount {
    TAccountState State = TAccountState::None;
    TZovUser User;
    TZovGame Game;             // this game's record of the account, with its world rating place
    std::int32_t Members = -1; // accounts on the service; -1 not known
    TTopTenList TopTen;        // the rating top ten as last read
    // The user file was read or written in this run (decides Save or Delete in the window).
    bool UserFileUsed = false;

    bool loggedIn() const { return State != TAccountState::None; }
};

} // namespace vantor::online
