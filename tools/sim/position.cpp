/*
 * Reads a position from text and prints what the engine's computer player would do with it. The
 * text is made of "key values..." lines; readLines gathers them, fillHand turns card names into
 * real card codes in a sorted hand, and then decideMove or givingRuleSlot is asked. Any fault in
 * the input is thrown as TBadInput inside the two entry points, which catch it, print one line on
 * `err` and return 2. A good answer goes to `out` and returns 0.
 */
#include "position.h"

#include "engine/computer.h"
#include "engine/exchange.h"
#include "engine/legality.h"

#include <array>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

namespace vantor::sim {
namespace {

// Thrown only for input faults, and caught only by decideFromText and giveFromText.
struct TBadInput {
    std::string what;
};

// Splits on any run of whitespace, so a blank or all-space line gives no words.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Word 0 is the key and is skipped. valueFromName returning 0 marks an unknown name, and no cards
// after the key gives an empty list, which the table line uses for an empty table.
std::vector<int> parseCards(const std::vector<std::string>& w, const std::string& key) {
    std::vector<int> values;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const int v = valueFromName(w[i]);
        if (v == 0)
            throw TBadInput{key + ": \"" + w[i] + "\" is no card (3-10, J, Q, K, A, 2, JK)"};
        values.push_back(v);
    }
    return values;
}

// Reads "key values..." lines; every key at most once, unknown keys refused.
std::map<std::string, std::vector<std::string>> readLines(std::istream& in) {
    std::map<std::string, std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        // Lines longer than 4096 characters are refused before they are split.
        if (line.size() > 4096) throw TBadInput{"line too long"};
        auto w = words(line);
        if (w.empty()) continue;
        const std::string key = w[0];
        if (key != "seat" && key != "counts" && key != "table" && key != "hand")
            throw TBadInput{"unknown line \"" + key + "\" (expected seat, counts, table, hand)"};
        // A key given twice is refused rather than letting the later line win.
        if (lines.count(key)) throw TBadInput{"line \"" + key + "\" given twice"};
        lines[key] = std::move(w);
    }
    return lines;
}

// Deals the values into the seat's hand with real card codes, each card at most once.
void fillHand(TGameRecord& r, int seat, const std::vector<int>& values) {
    // The hand must hold at least one card and no more than the hand has slots.
    if (values.empty()) throw TBadInput{"hand: no cards"};
    if (static_cast<int>(values.size()) > kSlots) throw TBadInput{"hand: more than 20 cards"};
    // `used[v]` counts the copies of value v dealt so far and is also the copy index given to
    // cardOfValue, so equal values get different codes; "hand 5 5 5 5 5" fails at the fifth 5, and
    // a third joker fails at once.
    std::array<int, kHighestValue + 1> used{};
    TSeatHand& h = r.hand[seat];
    // The seat's hand is cleared first, so nothing left over from earlier mixes with the new
    // cards.
    h = TSeatHand();
    int slot = 1;
    for (int v : values) {
        const int limit = v == kJokerValue ? 2 : 4;
        if (used[v] == limit)
            throw TBadInput{"hand: more than " + std::to_string(limit) + " of " + valueName(v)};
        h.code[slot] = cardOfValue(v, used[v]);
        ++used[v];
        h.value[slot] = static_cast<std::uint8_t>(v);
        ++slot;
    }
    h.count = static_cast<std::uint8_t>(values.size());
    // The count is set before sortHand, which reorders the slots of this seat.
    sortHand(r, seat);
}

std::vector<int> requireHand(const std::map<std::string, std::vector<std::string>>& lines) {
    const auto it = lines.find("hand");
    if (it == lines.end()) throw TBadInput{"missing line \"hand\""};
    return parseCards(it->second, "hand");
}

} // namespace

int decideFromText(std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        const auto lines = readLines(in);
        // readLines allows any line to be missing, so decide mode checks here that all four were
        // given.
        for (const char* key : {"seat", "counts", "table", "hand"})
            if (!lines.count(key)) throw TBadInput{std::string("missing line \"") + key + "\""};
        const auto& seatLine = lines.at("seat");
        // The seat must be one character; any other form gives 0. A single character becomes its
        // offset from '0', so "3" gives 3.
        const int seat = seatLine.size() == 2 && seatLine[1].size() == 1 ? seatLine[1][0] - '0' : 0;
        if (!isSeat(seat)) throw TBadInput{"seat: expected one number 1 to 4"};

        TGameRecord r;
        const auto& countLine = lines.at("counts");
        // Four numbers plus the key word make five words.
        if (countLine.size() != 5) throw TBadInput{"counts: expected four numbers"};
        const std::vector<int> hand = requireHand(lines);
        for (int s = 1; s <= kSeats; ++s) {
            // A count that is not a whole number, such as "3x" (partly read) or "abc" or one too
            // large for int (stoi throws), stays -1 and is refused below.
            int n = -1;
            try {
                std::size_t used = 0;
                n = std::stoi(countLine[s], &used);
                if (used != countLine[s].size()) n = -1;
            } catch (...) {
            }
            if (n < 0 || n > kSlots)
                throw TBadInput{"counts: \"" + countLine[s] + "\" is not 0 to 20"};
            r.hand[s].count = static_cast<std::uint8_t>(n);
        }
        // fillHand rewrites the mover's count from its hand line, so the count from the counts
        // line is compared again here: counts giving seat 2 five cards while its hand line lists
        // four is refused.
        fillHand(r, seat, hand);
        if (r.hand[seat].count != std::stoi(countLine[seat]))
            throw TBadInput{"counts: seat " + std::to_string(seat) + " holds " +
                            std::to_string(hand.size()) + " cards in its hand line"};

        const std::vector<int> table = parseCards(lines.at("table"), "table");
        // An empty table line leaves the record's group as it was constructed.
        if (!table.empty()) {
            const int value = groupValueOf(table);
            // groupValueOf returns 0 for values that are not one group, such as "7 8" or five
            // equal cards.
            if (value == 0) throw TBadInput{"table: not one group of one to four equal cards"};
            r.groupValue = value;
            r.groupSize = static_cast<int>(table.size());
        }

        // decideMove leaves its choice in r.selection, whose slot numbers index the seat's sorted
        // hand; the output lists the rule and then the value of each chosen card.
        const TDecision d = decideMove(r, seat);
        if (d.pass()) {
            out << "pass\n";
            return 0;
        }
        out << d.rule;
        for (int k = 1; k <= r.selection.count; ++k)
            out << ' ' << valueName(r.hand[seat].value[r.selection.slot[k]]);
        out << '\n';
        return 0;
    } catch (const TBadInput& bad) {
        err << "vantor-sim decide: " << bad.what << '\n';
        return 2;
    }
}

int giveFromText(std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        const auto lines = readLines(in);
        // readLines accepts only known keys, and a single line that is not "hand" is then refused
        // by requireHand.
        if (lines.size() != 1) throw TBadInput{"expected only a \"hand\" line"};
        TGameRecord r;
        // The hand is dealt to seat 1, and the slot picked by the giving rule is printed by its
        // value name.
        fillHand(r, 1, requireHand(lines));
        out << valueName(r.hand[1].value[givingRuleSlot(r, 1)]) << '\n';
        return 0;
    } catch (const TBadInput& bad) {
        err << "vantor-sim give: " << bad.what << '\n';
        return 2;
    }
}

} // namespace vantor::sim
