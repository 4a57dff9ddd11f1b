/*
 * Checks the card layer: a TCardCode holds two bytes taken through fromBytes, and cardValue ranks
 * it from 1 to 13, with 14 for either joker and 99 for the empty code. cardOfNumber, cardNumberOf
 * and cardOfValue convert between deck numbers 1 to 54, codes, and value and suit pairs. The Hand
 * tests fill seats of a TGameRecord through the fixtures and check that sortHand, countValue,
 * findCard and the seat queries read slots from 1.
 */
#include "engine/cards.h"
#include "engine/record.h"
#include "fixtures.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace vantor {
namespace {
using namespace test;

TEST(Cards, RankBytesGiveTheirValues) {
    struct Case {
        const char* code;
        int value;
    };
    // The values run from 1 for the lowest rank to 13. Both joker codes give 14, and "##", which
    // equals the empty code, gives 99.
    const Case cases[] = {
        {"3\xF7", 1},     {"9\xEF", 7},     {"1\xE1", 8},     {"\xC2\xEA", 9},
        {"\xC4\xF7", 10}, {"\xCA\xF7", 11}, {"\xD2\xEF", 12}, {"2\xE1", 13},
        {"j2", 14},       {"j3", 14},       {"##", 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cardValue(TCardCode::fromBytes(c.code)), c.value) << c.code;
}

TEST(Cards, DeckNumbersMapToEveryCardOnce) {
    std::set<std::string> codes;
    // Numbers 0 and 55 fall outside the deck, so the loop covers exactly the 54 valid numbers; the
    // set proves that no two of them share a code.
    for (int n = 1; n <= 54; ++n) {
        const TCardCode c = cardOfNumber(n);
        EXPECT_TRUE(isCardCode(c)) << n;
        codes.insert(c.bytes());
    }
    EXPECT_EQ(codes.size(), 54u);
    // Deck numbers come in blocks of four per value. Numbers 1 to 4 hold value 13, and 4v+1 to
    // 4v+4 hold value v, so 8 is the last card of value 1, 33 the first of value 8 and 52 the last
    // of value 12.
    EXPECT_EQ(cardOfNumber(1).bytes(), "2\xF7");     // 2 of hearts
    EXPECT_EQ(cardOfNumber(8).bytes(), "3\xEF");     // 3 of spades
    EXPECT_EQ(cardOfNumber(33).bytes(), "1\xF7");    // 10 of hearts
    EXPECT_EQ(cardOfNumber(52).bytes(), "\xD2\xEF"); // ace of spades
    EXPECT_EQ(cardOfNumber(53).bytes(), "j2");
    EXPECT_EQ(cardOfNumber(54).bytes(), "j3");
    EXPECT_TRUE(cardOfNumber(0).isEmpty());
    EXPECT_TRUE(cardOfNumber(55).isEmpty());
}

TEST(Cards, CardNumberIsTheInverseOfTheDeckNumbering) {
    // Round trip over every deck number. Below it, the empty code, a joker code other than j2 or
    // j3, unknown suit or rank bytes, and codes shorter than two bytes all give 0.
    for (int n = 1; n <= 54; ++n) EXPECT_EQ(cardNumberOf(cardOfNumber(n)), n) << n;
    struct Case {
        const char* code;
        int number;
    };
    const Case cases[] = {
        {"2\xF7", 1}, {"3\xEF", 8}, {"1\xE1", 34}, {"\xD2\xEA", 51}, {"j2", 53}, {"j3", 54},
        {"##", 0},    {"j4", 0},    {"3x", 0},     {"Z\xF7", 0},     {"", 0},    {"3", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cardNumberOf(TCardCode::fromBytes(c.code)), c.number) << c.code;
}

TEST(Cards, CardOfValueAndSuit) {
    for (int v = 1; v <= 13; ++v) {
        for (int s = 0; s < 4; ++s) {
            const TCardCode c = cardOfValue(v, s);
            EXPECT_EQ(cardValue(c), v) << v << " " << s;
            // The second byte is the suit, looked up in kSuits by index.
            EXPECT_EQ(c.chars[1], kSuits[s]) << v << " " << s;
        }
    }
    EXPECT_EQ(cardOfValue(13, 0).bytes(), "2\xF7");
    EXPECT_EQ(cardOfValue(8, 3).bytes(), "1\xEF");
    // Value 14 with suit 0 or 1 gives the two jokers. A joker with a higher suit, values outside 1
    // to 14 and suits outside 0 to 3 all give the empty code.
    EXPECT_EQ(cardOfValue(14, 0).bytes(), "j2");
    EXPECT_EQ(cardOfValue(14, 1).bytes(), "j3");
    const std::pair<int, int> noCards[] = {{0, 0}, {14, 2}, {15, 0}, {5, 4}, {5, -1}, {99, 0}};
    for (const auto& [v, s] : noCards) EXPECT_TRUE(cardOfValue(v, s).isEmpty()) << v << " " << s;
}

TEST(Cards, CodesCompareByteForByteAndAreCutToTwo) {
    EXPECT_EQ(TCardCode::fromBytes("##"), TCardCode::empty());
    EXPECT_NE(TCardCode::fromBytes("#"), TCardCode::empty()); // the length byte counts
    // Bytes after the second are dropped, so both codes compare equal.
    EXPECT_EQ(TCardCode::fromBytes("j2xyz"), TCardCode::fromBytes("j2"));
    EXPECT_FALSE(isCardCode(TCardCode::fromBytes("j4")));
    EXPECT_FALSE(isCardCode(TCardCode::fromBytes("3x")));
    EXPECT_FALSE(isCardCode(TCardCode::fromBytes("")));
    // An unknown rank byte gives value 0; only the empty code gets 99.
    EXPECT_EQ(cardValue(TCardCode::fromBytes("Zq")), 0);
}

TEST(Hand, BothJokersSortToTheLastCardSlots) {
    TGameRecord r;
    setHand(r, 1, {JK, c5, c2, JK, c3});
    // The hand is sorted by value, so both 14s move to slots 4 and 5; slot 6, past the count,
    // stays blank.
    EXPECT_EQ(handValues(r, 1), (std::vector<int>{c3, c5, c2, JK, JK}));
    EXPECT_EQ(r.hand[1].value[6], kEmptyValue);
    EXPECT_TRUE(r.hand[1].code[6].isEmpty());
}

TEST(Hand, SortCompactsBlankSlotsAndKeepsEqualCardsInOrder) {
    TGameRecord r;
    setHand(r, 2, {c3, c5, c5, c7, c9, c9, cJ, cQ});
    // Blank slots 3 and 7 as a play does, then sort.
    const TCardCode fifth = r.hand[2].code[2];
    const TCardCode ninthA = r.hand[2].code[5], ninthB = r.hand[2].code[6];
    for (int s : {3, 7}) {
        r.hand[2].code[s] = TCardCode::empty();
        r.hand[2].value[s] = kEmptyValue;
    }
    sortHand(r, 2);
    EXPECT_EQ(handValues(r, 2), (std::vector<int>{c3, c5, c7, c9, c9, cQ}));
    EXPECT_EQ(r.hand[2].count, 6);
    // The kept 5 and both 9s keep their own codes, and the 9s stay in the same order after moving
    // down one slot.
    EXPECT_EQ(r.hand[2].code[2], fifth);
    EXPECT_EQ(r.hand[2].code[4], ninthA);
    EXPECT_EQ(r.hand[2].code[5], ninthB);
}

TEST(Hand, LookupsOfValuesCardsAndSeats) {
    TGameRecord r;
    // After sorting, seat 1 holds 4, 4 and the two jokers, so the j3 code sits in slot 4. No card
    // has the j1 code, so findCard gives 0.
    setHand(r, 1, {c4, JK, c4, JK});
    setHand(r, 3, {cA});
    EXPECT_EQ(countValue(r, 1, JK), 2);
    EXPECT_EQ(countValue(r, 1, c4), 2);
    EXPECT_EQ(findCard(r, 1, TCardCode::fromBytes("j3")), 4);
    EXPECT_EQ(findCard(r, 1, TCardCode::fromBytes("j1")), 0);
    // Seats 2 and 4 are untouched and empty. So two seats hold cards, seat 1's next seat is empty,
    // seat 2's next seat (3) is not, and seat 3's next seat (4) is.
    EXPECT_EQ(seatsWithCards(r), 2);
    EXPECT_TRUE(nextSeatEmpty(r, 1));
    EXPECT_FALSE(nextSeatEmpty(r, 2));
    EXPECT_TRUE(nextSeatEmpty(r, 3));
    // highestSlot gives 4 for seat 1's four cards and 0 for an empty seat.
    EXPECT_EQ(highestSlot(r, 1), 4);
    EXPECT_EQ(highestSlot(r, 2), 0);
    EXPECT_EQ(countValue(r, 0, c4), 0); // an out-of-range seat reads nothing
    EXPECT_EQ(findCard(r, 9, TCardCode::fromBytes("j2")), 0);
}

} // namespace
} // namespace vantor
