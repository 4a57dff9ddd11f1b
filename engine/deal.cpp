/*
 * Produces each round's deal. TShuffleSource supplies uniform card numbers, and shuffleDeck turns
 * them into a permutation of deck positions 1 to 54. Without jokers, removeJokers packs the
 * natural cards into positions 1 to 52. distribute then copies one slice of positions into each
 * seat's hand, chosen by the local role; shuffleAndDeal runs these steps in that order, and
 * firstRoundLeader picks the seat that starts a game.
 */
#include "engine/deal.h"

#include <chrono>

namespace vantor {

// With a seed, fixed_ is set and reseed does nothing, so the engine's sequence runs on from that
// seed across shuffles; without one, this reseed takes its seed from the clock.
TShuffleSource::TShuffleSource(std::optional<std::uint64_t> seed)
    : engine_(seed.value_or(0)), fixed_(seed.has_value()) {
    reseed();
}

TShuffleSource TShuffleSource::seededBy(std::function<std::uint64_t()> seeds) {
    // Built fixed so the constructor's reseed does nothing; fixed_ is then cleared, the first
    // value of `seeds` is drawn here, and each later shuffle draws one more.
    TShuffleSource source(std::uint64_t{0});
    source.fixed_ = false;
    source.seeds_ = std::move(seeds);
    source.reseed();
    return source;
}

void TShuffleSource::reseed() {
    if (fixed_) return;
    if (seeds_) {
        engine_.seed(seeds_());
        return;
    }
    // The clock alone could repeat for two shuffles in the same tick; the counter keeps them apart.
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint64_t>(now), ++reseeds_};
    engine_.seed(seq);
}

int TShuffleSource::drawCardNumber() {
    // Multiply-shift maps the 64 random bits onto 0..53; the bias is below 54 in 2^64.
    const unsigned __int128 wide = static_cast<unsigned __int128>(engine_()) * kDeckSize;
    return static_cast<int>(wide >> 64) + 1;
}

void shuffleDeck(TGameRecord& r, TShuffleSource& source) {
    source.reseed();
    // Bit n marks card number n as used; numbers 1..54 fit below bit 64.
    std::uint64_t taken = 0;
    for (int i = 1; i <= kDeckSize; ++i) {
        int number;
        do {
            number = source.drawCardNumber();
        } while (taken & (std::uint64_t{1} << number));
        taken |= std::uint64_t{1} << number;
        r.deckCode[i] = cardOfNumber(number);
        r.deckValue[i] = static_cast<std::uint8_t>(cardValue(r.deckCode[i]));
    }
}

void removeJokers(TGameRecord& r) {
    for (int i = 1; i <= kDeckSize; ++i) {
        if (r.deckCode[i].isJoker()) {
            r.deckCode[i] = TCardCode::empty();
            r.deckValue[i] = kEmptyValue;
        }
    }
    // Each source goes into the first empty position and is not cleared. Example: with jokers at
    // 10 and 54, the empty 54 is copied into 10, then 53 fills 10, so 1 to 52 hold natural cards.
    for (int from : {54, 53}) {
        for (int i = 1; i <= kDeckSize; ++i) {
            if (r.deckCode[i].isEmpty()) {
                r.deckCode[i] = r.deckCode[from];
                r.deckValue[i] = r.deckValue[from];
                break;
            }
        }
    }
}

TSlice dealSlice(int slice, bool noJokers) {
    static constexpr TSlice withJokers[4] = {{1, 13}, {14, 26}, {27, 40}, {41, 54}};
    static constexpr TSlice without[4] = {{1, 13}, {14, 26}, {27, 39}, {40, 52}};
    // `& 3` keeps any slice number in 0..3; with jokers, slices C and D hold fourteen cards each.
    return (noJokers ? without : withJokers)[slice & 3];
}

int sliceOfSeat(int role, int seat) {
    // Rows: role 1..4; columns: seat 1..4; 0 = A, 1 = B, 2 = C, 3 = D.
    static constexpr int table[4][4] = {{2, 1, 3, 0}, {3, 0, 2, 1}, {1, 3, 0, 2}, {0, 2, 1, 3}};
    // Each row is a permutation of 0..3, so the four seats get four different slices; bad input
    // falls back to slice A.
    if (role < 1 || role > 4 || !isSeat(seat)) return 0;
    return table[role - 1][seat - 1];
}

void distribute(TGameRecord& r, int role) {
    for (int seat = 1; seat <= kSeats; ++seat) {
        TSeatHand& h = r.hand[seat];
        h = TSeatHand();
        const TSlice slice = dealSlice(sliceOfSeat(role, seat), r.NoJokers);
        int slot = 1;
        for (int pos = slice.first; pos <= slice.last; ++pos, ++slot) {
            h.code[slot] = r.deckCode[pos];
            h.value[slot] = r.deckValue[pos];
        }
        h.count = static_cast<std::uint8_t>(slice.last - slice.first + 1);
        sortHand(r, seat);
    }
}

void shuffleAndDeal(TGameRecord& r, TShuffleSource& source) {
    shuffleDeck(r, source);
    if (r.NoJokers) removeJokers(r);
    distribute(r, r.mode == TTableMode::Computer ? 1 : r.localRole);
}

int firstRoundLeader(const TGameRecord& r) {
    if (r.mode == TTableMode::Computer) {
        // Example: GameNumber 6 gives leader 2 and GameNumber 8 gives 4; the double modulo keeps
        // negatives in 0..3.
        const int m = ((r.GameNumber % 4) + 4) % 4;
        return m == 0 ? 4 : m;
    }
    // Rows by RoundNumber mod 4 (1, 2, 3, 0); columns by role 1..4.
    static constexpr int table[4][4] = {{1, 3, 4, 2}, {2, 4, 1, 3}, {3, 1, 2, 4}, {4, 2, 3, 1}};
    const int remainder = ((r.RoundNumber % 4) + 4) % 4;
    const int row = remainder == 0 ? 3 : remainder - 1;
    const int role = r.localRole >= 1 && r.localRole <= 4 ? r.localRole : 1;
    return table[row][role - 1];
}

} // namespace vantor
