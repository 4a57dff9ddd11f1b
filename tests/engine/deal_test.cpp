/*
 * Tests the deal. shuffleDeck fills deckCode and deckValue at positions 1 to kDeckSize from a
 * seeded TShuffleSource, and removeJokers refills the first 52 positions when jokers land there.
 * distribute deals one deck from the point of view of a given role, and firstRoundLeader picks who
 * leads. Two helpers lay the deck in deck-number order and swap positions, so joker removal and
 * the seat mapping can be traced card by card.
 */
#include "engine/deal.h"
#include "fixtures.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vantor {
namespace {
using namespace test;

TEST(Shuffle, EveryCardNumberExactlyOnce) {
    TShuffleSource source(42);
    for (int round = 0; round < 200; ++round) {
        TGameRecord r;
        // The same source is reused each round, so 200 different shuffles are checked; each must
        // be a permutation whose values match their codes.
        shuffleDeck(r, source);
        std::set<std::string> codes;
        for (int i = 1; i <= kDeckSize; ++i) {
            codes.insert(r.deckCode[i].bytes());
            EXPECT_EQ(r.deckValue[i], cardValue(r.deckCode[i]));
        }
        ASSERT_EQ(codes.size(), 54u);
    }
}

TEST(Shuffle, PositionsAreRoughlyUniform) {
    // Each card should reach position 1 about equally often.
    TShuffleSource source(7);
    std::map<std::string, int> first;
    // With 54 × 400 rounds, each card is expected at position 1 about 400 times. The bounds of 300
    // and 500 allow random spread while rejecting a skew of a quarter either way.
    const int rounds = 54 * 400;
    for (int k = 0; k < rounds; ++k) {
        TGameRecord r;
        shuffleDeck(r, source);
        ++first[r.deckCode[1].bytes()];
    }
    ASSERT_EQ(first.size(), 54u);
    for (const auto& [code, n] : first) {
        EXPECT_GT(n, 300) << code;
        EXPECT_LT(n, 500) << code;
    }
}

TEST(Shuffle, SeedsRepeatTheirDealsAndEveryShuffleIsFresh) {
    TShuffleSource a(3), b(3), c(4);
    TGameRecord ra, rb, rc;
    shuffleDeck(ra, a);
    shuffleDeck(rb, b);
    shuffleDeck(rc, c);
    EXPECT_EQ(ra.deckCode, rb.deckCode);
    EXPECT_NE(ra.deckCode, rc.deckCode);
    const auto first = ra.deckCode;
    // A second shuffle from the same source continues its sequence, so it must not repeat the
    // first deal.
    shuffleDeck(ra, a);
    EXPECT_NE(ra.deckCode, first) << "the next round gets another deal";
}

// Lays the deck out so that position i holds cardOfNumber(i), with its value kept alongside.
void placeDeckInOrder(TGameRecord& r) {
    for (int i = 1; i <= kDeckSize; ++i) {
        r.deckCode[i] = cardOfNumber(i);
        r.deckValue[i] = static_cast<std::uint8_t>(cardValue(r.deckCode[i]));
    }
}

// Swaps the code and the value together, so deckValue keeps matching deckCode.
void swapDeck(TGameRecord& r, int a, int b) {
    std::swap(r.deckCode[a], r.deckCode[b]);
    std::swap(r.deckValue[a], r.deckValue[b]);
}

TEST(Jokers, AtTheEndTheFirst52PositionsStay) {
    TGameRecord r;
    placeDeckInOrder(r); // jokers at 53 and 54
    const auto before = r.deckCode;
    removeJokers(r);
    // With no joker among positions 1 to 52, removeJokers leaves them as they were.
    for (int i = 1; i <= 52; ++i) EXPECT_EQ(r.deckCode[i], before[i]) << i;
}

TEST(Jokers, HolesTakeTheCardsOf54Then53) {
    TGameRecord r;
    placeDeckInOrder(r);
    swapDeck(r, 5, 53);  // joker j2 now at 5, card 5 at 53
    swapDeck(r, 40, 54); // joker j3 now at 40, card 40 at 54
    // Traced: the holes at 5 and 40 are filled in order, first from position 54 (card 40) and then
    // from 53 (card 5).
    removeJokers(r);
    EXPECT_EQ(r.deckCode[5], cardOfNumber(40)); // from position 54
    EXPECT_EQ(r.deckCode[40], cardOfNumber(5)); // from position 53
    std::set<std::string> dealt;
    for (int i = 1; i <= 52; ++i) {
        EXPECT_FALSE(r.deckCode[i].isJoker());
        dealt.insert(r.deckCode[i].bytes());
    }
    EXPECT_EQ(dealt.size(), 52u);
}

TEST(Jokers, OneJokerAtTheEnd) {
    TGameRecord r;
    placeDeckInOrder(r);
    swapDeck(r, 10, 54); // j3 at 10, card 10 at 54; j2 still at 53
    // Only j3 lies within the first 52. Card 10 comes back from position 54, and j2 at 53 is never
    // dealt.
    removeJokers(r);
    EXPECT_EQ(r.deckCode[10], cardOfNumber(10));
    std::set<std::string> dealt;
    for (int i = 1; i <= 52; ++i) dealt.insert(r.deckCode[i].bytes());
    EXPECT_EQ(dealt.size(), 52u);
}

TEST(Distribution, ComputerTableHandSizes) {
    struct Case {
        bool noJokers;
        std::array<int, 4> counts;
    };
    // With jokers, the 54 cards give 14 each to seats 1 and 3 and 13 to seats 2 and 4; without
    // them each seat gets 13.
    const Case cases[] = {{false, {14, 13, 14, 13}}, {true, {13, 13, 13, 13}}};
    for (const auto& c : cases) {
        TGameRecord r;
        r.NoJokers = c.noJokers;
        TShuffleSource source(11);
        shuffleAndDeal(r, source);
        for (int s = 1; s <= kSeats; ++s) EXPECT_EQ(r.hand[s].count, c.counts[s - 1]) << s;
        if (c.noJokers) {
            for (int s = 1; s <= kSeats; ++s) EXPECT_EQ(countValue(r, s, JK), 0);
        }
    }
}

TEST(Distribution, EveryRoleSeesTheSameTableFromItsOwnSeat) {
    // One deck, dealt on four copies: the card in a player's hand must be the same on every copy.
    TGameRecord host;
    TShuffleSource source(5);
    shuffleDeck(host, source);
    // Which host seat each role sits at, and the seat mapping of every role's copy.
    const int hostSeatOfRole[5] = {0, 4, 2, 1, 3};
    std::array<TGameRecord, 5> copies;
    for (int role = 1; role <= 4; ++role) {
        copies[role].deckCode = host.deckCode;
        copies[role].deckValue = host.deckValue;
        distribute(copies[role], role);
        EXPECT_EQ(copies[role].hand[kLocalSeat].code,
                  [&] {
                      TGameRecord h = host;
                      distribute(h, 1);
                      return h.hand[hostSeatOfRole[role]].code;
                  }())
            << "role " << role;
    }
    // Turn order: the seat after each player is the same player on every copy.
    for (int role = 1; role <= 4; ++role) {
        const auto& mine = copies[role];
        // The host seat after this role's seat belongs to nextRole. That player's local hand must
        // be seat 1 on this copy, so seat 1 always comes after the local seat.
        const int nextHostSeat = nextSeat(hostSeatOfRole[role]);
        int nextRole = 0;
        for (int q = 1; q <= 4; ++q)
            if (hostSeatOfRole[q] == nextHostSeat) nextRole = q;
        EXPECT_EQ(mine.hand[1].code, copies[nextRole].hand[kLocalSeat].code) << "role " << role;
    }
}

TEST(Leader, ComputerTableFromTheGameNumber) {
    // The leader cycles with the game number: game g is led by seat ((g - 1) mod 4) + 1, so game 6
    // is led by seat 2.
    const int expected[] = {0, 1, 2, 3, 4, 1, 2, 3, 4};
    for (int g = 1; g <= 8; ++g) {
        TGameRecord r;
        r.GameNumber = g;
        EXPECT_EQ(firstRoundLeader(r), expected[g]) << g;
    }
}

TEST(Leader, LanFirstRoundIsAlwaysLedByTheRole3Player) {
    const int hostSeatOfRole[5] = {0, 4, 2, 1, 3};
    for (int role = 1; role <= 4; ++role) {
        TGameRecord r;
        r.mode = TTableMode::Lan;
        r.localRole = role;
        r.RoundNumber = 1;
        const int leader = firstRoundLeader(r);
        // Seat `leader` on this copy is the host's seat 1, where role 3 sits.
        TGameRecord host;
        // The deck is in a known order, so the host copy dealt as role 1 and this copy dealt as
        // its own role can be compared hand by hand.
        placeDeckInOrder(host);
        TGameRecord mine = host;
        distribute(host, 1);
        distribute(mine, role);
        EXPECT_EQ(mine.hand[leader].code, host.hand[hostSeatOfRole[3]].code) << "role " << role;
    }
}

} // namespace
} // namespace vantor
