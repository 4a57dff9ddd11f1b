#pragma once
// One tournament game as the server keeps it: its own copy of the game record, dealt and
// played through the engine, and the judge of every step a player's copy sends. A step is
// applied only when it comes from the seat whose turn it is and fits the cards that seat
// holds; whatever else arrives changes nothing.
//
// The record is kept in the LAN host's numbering, with tournament seat s in the place of LAN
// role s: tournament seat 1 sits at record seat 4, seat 2 at 2, seat 3 at 1, seat 4 at 3. The
// players' copies distribute the same deck by their seat, so every copy holds the same hands.

#include "engine/deal.h"
#include "engine/record.h"
#include "lan/codec.h"

#include <array>
#include <optional>
#include <string>

namespace vantor::service {

constexpr int kTourRoundsPerGame = 3;
constexpr int kTourTableCount = 10;

struct TTourOptions {
    bool noJokers = false;
    bool quickGame = false;
};
// Tables 1-3 play with jokers and full rounds, 4-5 without jokers, 6-8 quick games, 9-10 both.
TTourOptions tourTableOptions(int table);

// Record seat of a tournament seat and back.
int recordSeatOfTourSeat(int tourSeat);
int tourSeatOfRecordSeat(int recordSeat);

// What the game waits for, and from whom.
enum class TTourStep {
    Deal,       // nothing dealt yet
    Begin,      // seat 1 starts the round ("hbegin")
    Exchange1,  // seat 1 lets the Vantor choose ("hobm01")
    VantorGift, // the Vantor gives two cards back ("hobm02")
    Exchange3,  // seat 1 lets the Minister give ("hobm03")
    Exchange4,  // seat 1 lets the Vice-Vantor choose ("hobm04")
    ViceGift,   // the Vice-Vantor gives one card back ("hobm05")
    Play,       // the seat to move plays or passes ("hputsstol")
    NextRound,  // seat 1 asks for the next deal ("bnext")
    Over,       // the last round was scored
};

struct TTourDuty {
    TTourStep step = TTourStep::Deal;
    int seat = 0; // the tournament seat that acts, 0 when none does
};

class TTourGame {
public:
    explicit TTourGame(TTourOptions options);

    // The server: shuffles and deals the next round (the first when nothing was dealt yet) and
    // gives the deal frame. Nothing when the game is not waiting for a deal.
    std::optional<std::string> deal(TShuffleSource& source);
    // A player's copy: takes a deal the server sent. False when no deal is due.
    bool takeDeal(const lan::TDealData& deal);

    // Applies a step ("h" frame) sent by a tournament seat. False, changing nothing, when it
    // is not that seat's step or does not fit the hands; `why` then says what was wrong.
    bool apply(int seat, const lan::TFrame& frame, std::string* why = nullptr);

    TTourDuty duty() const;
    bool over() const { return duty().step == TTourStep::Over; }
    // Place points of the rounds played so far (9, 6, 3, 0 a round), by tournament seat.
    const std::array<int, kSeats + 1>& points() const { return points_; }
    const TGameRecord& record() const { return r_; }

    // The step a computer player would send for `seat` now: the LAN frame of that step, or
    // nothing when the seat has no step to make ("bnext" is left to the caller).
    std::optional<std::string> computerStep(int seat) const;

private:
    void startRound();
    void noteRoundEnd();

    TGameRecord r_;
    bool dealt_ = false;
    bool vantorStepRun_ = false;
    bool viceStepRun_ = false;
    std::array<int, kSeats + 1> points_{};
};

} // namespace vantor::service
