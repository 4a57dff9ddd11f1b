/*
 * Plays many whole games through the engine and stops at the first broken rule. Seats 1 to 3 move
 * by the engine's tick, and seat 4 moves through the same clicks and buttons a person would use.
 * TSimView records every card laid on the table and calls back after each move. That callback
 * judges the move with moveFault and then checks the record with checkInvariants: each card
 * exactly once among hands and table, hands compacted and sorted, and places distinct. Round ends
 * are checked for places and points. Each fault is thrown as TFailure and caught in runSimulation,
 * which reports it with the game number and seed.
 */
#include "simulator.h"

#include "engine/computer.h"
#include "engine/exchange.h"
#include "engine/flow.h"
#include "engine/input.h"
#include "engine/legality.h"
#include "engine/round.h"
#include "move_check.h"

#include <chrono>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

namespace vantor::sim {
namespace {

// Keeps the cards laid on the table this round, so every card can be found exactly once.
class TSimView : public TSilentView {
public:
    // Codes of cards sent to the table (target seat 0, not leaving it); cleared at the start of
    // each game and before each new deal, since the cards then return to the hands.
    std::vector<TCardCode> played;
    // Set by playGame to its move callback; its lambdas hold references to playGame's locals, so
    // it is reset to nullptr before playGame returns.
    std::function<void()> afterMove;

    void flyCard(const TFlight& f) override {
        if (f.toSeat == 0 && !f.offTable) played.push_back(f.code);
    }
    // Each time the engine points at a seat's turn, the move callback runs, so moves made inside
    // one tick are judged one at a time.
    void pointTurn(int) override {
        if (afterMove) afterMove();
    }
};

struct TFailure {
    std::string what;
};

// The message is built only when the check fails: this runs after every move.
#define SIM_REQUIRE(ok, what)                                                                      \
    do {                                                                                           \
        if (!(ok)) throw TFailure{std::string(what)};                                              \
    } while (false)

std::string codeName(const TCardCode& c) {
    return valueName(cardValue(c));
}

// Each card of the pack marked by its deck number, without allocating; every unknown code
// shares bit 0.
struct TSeen {
    // One bit per deck number; insert returns true only the first time a number is seen, so a
    // duplicate card makes it return false.
    std::uint64_t bits = 0;
    bool insert(const TCardCode& c) {
        const std::uint64_t bit = std::uint64_t{1} << cardNumberOf(c);
        const bool fresh = !(bits & bit);
        bits |= bit;
        return fresh;
    }
};

// Checks every rule that must hold between any two moves; it reads the record only and throws
// TFailure at the first broken rule.
void checkInvariants(const TGameRecord& r, const TSimView& view) {
    TSeen seen;
    int total = 0;
    for (int seat = 1; seat <= kSeats; ++seat) {
        const TSeatHand& h = r.hand[seat];
        int count = 0;
        int last = 0;
        bool emptySeen = false;
        for (int s = 1; s <= kSlots; ++s) {
            // An empty slot must carry an empty code, and once one is seen no filled slot may
            // follow, so the cards stay at the front of the hand.
            if (h.value[s] == kEmptyValue) {
                SIM_REQUIRE(h.code[s].isEmpty(), "empty slot holds a code");
                emptySeen = true;
                continue;
            }
            SIM_REQUIRE(!emptySeen, "hand of seat " + std::to_string(seat) + " is not compacted");
            // Values must not fall from slot to slot; equal values are allowed.
            SIM_REQUIRE(h.value[s] >= last,
                        "hand of seat " + std::to_string(seat) + " is not sorted");
            SIM_REQUIRE(cardValue(h.code[s]) == h.value[s], "slot value does not match its code");
            SIM_REQUIRE(isCardCode(h.code[s]), "unknown card code in a hand");
            last = h.value[s];
            ++count;
            SIM_REQUIRE(seen.insert(h.code[s]), "card " + codeName(h.code[s]) + " held twice");
        }
        SIM_REQUIRE(count == h.count, "card count of seat " + std::to_string(seat) + " is wrong");
        SIM_REQUIRE(!(r.NoJokers && countValue(r, seat, kJokerValue) > 0),
                    "a joker dealt without jokers");
        total += count;
    }
    // Played cards go into the same TSeen as the held cards, so a card both held and on the table
    // is caught.
    for (const TCardCode& c : view.played)
        SIM_REQUIRE(seen.insert(c), "card " + codeName(c) + " both played and held");
    total += static_cast<int>(view.played.size());
    // Held and played cards together must make the whole pack: 52 without jokers, 54 with them.
    SIM_REQUIRE(total == (r.NoJokers ? 52 : 54), "cards lost or made: " + std::to_string(total));
    // Every card of the current group must have been seen flying to the table this round.
    for (int k = 1; k <= r.groupSize; ++k) {
        const TCardCode& c = r.current.code[k];
        bool onTable = false;
        for (const auto& p : view.played) onTable |= p == c;
        SIM_REQUIRE(onTable, "table card was never played");
    }
    std::set<int> places;
    // Places not yet given are 0 and are skipped; any given place must be unique.
    for (int s = 1; s <= kSeats; ++s)
        if (r.placeCode[s] != 0)
            SIM_REQUIRE(places.insert(r.placeCode[s]).second, "a place given twice");
    SIM_REQUIRE(r.groupSize >= 0 && r.groupSize <= 4, "group size out of range");
}

// Seat 4 is played as a person would: the computer player's choice is made by clicking the
// cards one by one and pressing the buttons, so every choice passes the click acceptance.
void localMove(TGameRecord& r, TSimView& view, TShuffleSource& source) {
    // decideMove writes its choice into the record it is given, so it runs on a copy and `r` is
    // changed only by the clicks that follow.
    TGameRecord scratch = r;
    decideMove(scratch, kLocalSeat);
    const TSelection wanted = scratch.selection;
    for (int k = 1; k <= wanted.count; ++k) {
        // Each chosen slot is clicked in turn and must be accepted as Selected.
        const TClickResult result = clickToPlay(r, wanted.slot[k]);
        SIM_REQUIRE(result == TClickResult::Selected,
                    "the click acceptance refused a computer choice");
    }
    // No chosen card means a pass through button 8; otherwise button 7 plays the selection.
    if (wanted.count == 0) {
        SIM_REQUIRE(mayPass(r), "the computer passed on an empty table");
        SIM_REQUIRE(pressButton8(r, view) == TButtonOutcome::Done, "pass not taken");
    } else {
        SIM_REQUIRE(mayPlaySelection(r), "play button not offered for a computer choice");
        SIM_REQUIRE(pressButton7(r, view, source) == TButtonOutcome::Done, "play not taken");
    }
}

// The giving rule applied through the choice clicks of the local Vantor or Vice-Vantor.
void localGifts(TGameRecord& r, int cards) {
    // The giving rule returns card codes, which are turned back into slots of the current hand;
    // two cards means the Vantor's choice and one the Vice-Vantor's.
    for (const TCardCode& code : givingRuleCards(r, kLocalSeat, cards)) {
        const int slot = findCard(r, kLocalSeat, code);
        const TClickResult result = cards == 2 ? clickVantorGift(r, slot) : clickViceGift(r, slot);
        SIM_REQUIRE(result == TClickResult::Selected, "a gift click was not taken");
    }
    SIM_REQUIRE(giftsComplete(r), "Ok not offered after choosing the gifts");
}

// Places must be exactly 1 to 4. Outside quick games every round adds 18 points in all, so after
// round 3 the seats must hold 54 points between them.
void checkRoundEnd(const TGameRecord& r, int& expectedPoints) {
    std::set<int> places;
    for (int s = 1; s <= kSeats; ++s) places.insert(r.placeCode[s]);
    SIM_REQUIRE((places == std::set<int>{1, 2, 3, 4}), "places after the round are not 1 to 4");
    int sum = 0;
    for (int s = 1; s <= kSeats; ++s) sum += r.GamePoints[s];
    if (!r.QuickGame) {
        expectedPoints += 18;
        SIM_REQUIRE(sum == expectedPoints, "game points do not add up");
    }
    // Seat 4 is the local seat, so with points 10, 4, 3 and 1 for seats 1 to 4 the result must be
    // 3 x 1 - 10 - 4 - 3 = -14.
    SIM_REQUIRE(r.GameResult ==
                    3 * r.GamePoints[4] - r.GamePoints[1] - r.GamePoints[2] - r.GamePoints[3],
                "GameResult is not 3 x own points minus the others'");
}

// Plays one game to its end, adds each judged move to `moves` and returns the rounds played.
long playGame(TGameRecord& r, TSimView& view, TShuffleSource& source, int gameIndex, long& moves) {
    TNewGame game;
    game.storedGameNumber = gameIndex;
    game.freshPlayer = false;
    game.localName = "Robot";
    view.played.clear();
    startGame(r, view, source, game);
    checkInvariants(r, view);
    long rounds = 0;
    int expectedPoints = 0;
    // Every move is judged by the rules from the records before and after it, whichever seat
    // made it and however it was chosen. The view points at the turn after each move (the tick
    // once more after each of its moves); a move always hands the turn on.
    TGameRecord before;
    bool watching = false;
    // Only runs inside a watched move and only when the turn has changed, so a repeated point at
    // the same seat is not counted; `before` then moves up to `r`, and the next move in the same
    // tick is judged from there.
    auto moveDone = [&] {
        if (!watching || r.turn == before.turn) return;
        ++moves;
        if (const auto fault = moveFault(before, r)) throw TFailure{*fault};
        checkInvariants(r, view);
        before = r;
    };
    // Takes a snapshot, runs the move and calls moveDone once more, for a move that ended without
    // the view pointing at the next turn.
    auto watched = [&](auto&& move) {
        before = r;
        watching = true;
        move();
        moveDone();
        watching = false;
    };
    view.afterMove = moveDone;
    // The guard caps the loop at 100000 steps.
    for (int guard = 0; guard < 100000; ++guard) {
        // After each deal the record waits in phase 1 for "To Begin", whatever the turn field
        // holds.
        if (r.RoundPhase == 1) {
            // "To Begin" after every deal.
            SIM_REQUIRE(pressButton7(r, view, source) == TButtonOutcome::Done,
                        "To Begin not taken");
            continue;
        }
        switch (r.turn) {
        case 1:
        case 2:
        case 3:
            watched([&] { tick(r, view); });
            break;
        case kLocalSeat:
            watched([&] { localMove(r, view, source); });
            break;
        // After the Vantor's gift clicks, the same button press as the giving steps confirms the
        // exchange.
        case tsVantorChoosing:
            localGifts(r, 2);
            [[fallthrough]];
        case tsVantorGives:
        case tsMinisterGives:
        case tsViceGives:
            SIM_REQUIRE(pressButton7(r, view, source) == TButtonOutcome::Done,
                        "exchange step not taken");
            checkInvariants(r, view);
            break;
        case tsViceChoosing:
            localGifts(r, 1);
            SIM_REQUIRE(pressButton7(r, view, source) == TButtonOutcome::Done,
                        "exchange step not taken");
            break;
        // The table is emptied before the next deal so that the new deal's cards are not counted
        // as both played and held.
        case tsRoundOver:
            ++rounds;
            checkRoundEnd(r, expectedPoints);
            view.played.clear();
            // The result of this press is not checked; the phase test on the next line stands in
            // for it.
            pressButton7(r, view, source);
            SIM_REQUIRE(r.RoundPhase == 1, "next round not dealt");
            checkInvariants(r, view);
            break;
        case tsGameOver:
            ++rounds;
            checkRoundEnd(r, expectedPoints);
            SIM_REQUIRE(r.RoundNumber == r.RoundsPerGame, "game ended before its last round");
            SIM_REQUIRE(pressButton8(r, view) == TButtonOutcome::ExitToMenu,
                        "Exit to menu not offered");
            // Cleared before returning, so the shared view no longer calls a lambda whose captures
            // are going away.
            view.afterMove = nullptr;
            return rounds;
        default:
            SIM_REQUIRE(false, "unexpected turn state " + std::to_string(r.turn));
        }
    }
    // Only reached once the guard runs out.
    SIM_REQUIRE(false, "the game did not end");
    return rounds;
}

} // namespace

// One shuffle source and one view serve all the games, so the whole run follows from the seed, and
// game g depends on every game before it.
TSimReport runSimulation(const TSimOptions& options) {
    TSimReport report;
    TShuffleSource source(options.seed);
    TSimView view;
    const auto start = std::chrono::steady_clock::now();
    // Points are indexed by seat from 1 to 4; slot 0 stays unused.
    std::int64_t points[5] = {};
    try {
        for (int g = 0; g < options.games; ++g) {
            TGameRecord r;
            r.RoundsPerGame = options.rounds;
            r.NoJokers = options.noJokers;
            r.QuickGame = options.quick;
            configureSeats(r);
            report.rounds += playGame(r, view, source, g, report.moves);
            for (int s = 1; s <= kSeats; ++s) points[s] += r.GamePoints[s];
            ++report.games;
        }
    } catch (const TFailure& f) {
        std::ostringstream out;
        // report.games counts finished games, so the failing game is reported from 1.
        out << f.what << " (game " << report.games + 1 << ", seed " << options.seed << ")";
        report.failure = out.str();
    }
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int s = 1; s <= kSeats; ++s)
        report.pointsPerSeat[s] = report.games ? static_cast<double>(points[s]) / report.games : 0;
    return report;
}

} // namespace vantor::sim
