/*
 * Converts between three forms of a playing card. The first is a two-byte code of rank and suit.
 * The second is a value from 1 to 13 ordered from the 3 up to the 2, with a separate joker value.
 * The third is a number from 1 to 54 ordered by rank with the 2s first and the two jokers as 53
 * and 54. kRanksByValue is the single ordering that both conversions use, and valueName and
 * valueFromName map values to short labels such as "10" or "JK".
 */
#include "engine/cards.h"

#include <algorithm>

namespace vantor {
namespace {

// Rank bytes in value order: value 1 is '3', ..., value 13 is '2'.
constexpr std::array<char, 13> kRanksByValue = {
    '3', '4', '5', '6', '7', '8', '9', '1', kRankJack, kRankQueen, kRankKing, kRankAce, '2'};

constexpr std::array<const char*, 15> kValueNames = {"",   "3", "4", "5", "6", "7", "8", "9",
                                                     "10", "J", "Q", "K", "A", "2", "JK"};

// The value is the byte's position in kRanksByValue plus one; kRankJoker gives kJokerValue, and
// any other byte gives 0.
int rankValue(char rank) {
    if (rank == kRankJoker) return kJokerValue;
    for (std::size_t i = 0; i < kRanksByValue.size(); ++i)
        if (kRanksByValue[i] == rank) return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

TCardCode TCardCode::fromBytes(std::string_view bytes) {
    TCardCode code;
    // At most two bytes are kept and the unused ones are zero, so a one-byte input has length 1
    // and a '\0' suit.
    code.length = static_cast<std::uint8_t>(std::min<std::size_t>(bytes.size(), 2));
    code.chars = {'\0', '\0'};
    for (std::size_t i = 0; i < code.length; ++i) code.chars[i] = bytes[i];
    return code;
}

int cardValue(const TCardCode& code) {
    if (code.isEmpty()) return kEmptyValue;
    if (code.length == 0) return 0;
    return rankValue(code.chars[0]);
}

bool isCardCode(const TCardCode& code) {
    if (code.length != 2) return false;
    // A joker's second byte must be '2' or '3', which cardNumberOf maps to 53 and 54.
    if (code.chars[0] == kRankJoker) return code.chars[1] == '2' || code.chars[1] == '3';
    return rankValue(code.chars[0]) != 0 &&
           std::find(kSuits.begin(), kSuits.end(), code.chars[1]) != kSuits.end();
}

TCardCode cardOfNumber(int number) {
    if (number == 53) return TCardCode::fromBytes("j2");
    if (number == 54) return TCardCode::fromBytes("j3");
    if (number < 1 || number > 52) return TCardCode::empty();
    // Number 5 gives group 1 and suit 0, the rank '3' with kSuits[0]; numbers 1 to 4 are the 2s
    // and 49 to 52 are the aces, taken from kRanksByValue[11].
    const int group = (number - 1) / 4; // 0: the 2s, 1: the 3s, ..., 12: the aces
    const int suit = (number - 1) % 4;
    const char rank = group == 0 ? '2' : kRanksByValue[group - 1];
    const char bytes[2] = {rank, kSuits[suit]};
    return TCardCode::fromBytes(std::string_view(bytes, 2));
}

int cardNumberOf(const TCardCode& code) {
    if (!isCardCode(code)) return 0;
    if (code.isJoker()) return code.chars[1] == '2' ? 53 : 54;
    const int value = cardValue(code);
    // The inverse of cardOfNumber: value 13, the 2, moves to group 0, and a 3 of suit index 0
    // gives 1 * 4 + 0 + 1 = 5.
    const int group = value == 13 ? 0 : value; // the 2s come first
    const auto suit = std::find(kSuits.begin(), kSuits.end(), code.chars[1]) - kSuits.begin();
    return group * 4 + static_cast<int>(suit) + 1;
}

TCardCode cardOfValue(int value, int suit) {
    // For the joker value, suit 0 or 1 chooses between the jokers numbered 53 and 54.
    if (value == kJokerValue && (suit == 0 || suit == 1)) return cardOfNumber(53 + suit);
    if (value < 1 || value > 13 || suit < 0 || suit > 3) return TCardCode::empty();
    return cardOfNumber((value == 13 ? 0 : value) * 4 + suit + 1);
}

std::string valueName(int value) {
    if (value < 1 || value > kHighestValue) return "##";
    // Value 8 is named "10", although its rank byte in kRanksByValue is '1'.
    return kValueNames[value];
}

int valueFromName(std::string_view name) {
    // The search starts at 1, so the empty name at index 0 never matches, and an unknown name
    // gives 0.
    for (int v = 1; v <= kHighestValue; ++v)
        if (name == kValueNames[v]) return v;
    return 0;
}

} // namespace vantor
