/*
 * Turns protocol frames into wire strings and back. Each builder writes a fixed-layout ASCII
 * frame: a head, two-digit numbers, four-byte names, two-byte card codes, '#' fillers, and a
 * trailing role digit. takeFrame looks at the first byte of the buffered bytes and returns one of
 * three answers: wait for more bytes, one parsed frame with its length, or a dropped run with a
 * reason. TFrameReader keeps the received bytes and a consumed offset, and calls takeFrame through
 * next. Chat lines have no fixed length, so they end at CR LF, at the first byte where another
 * frame's layout fits, or when the caller reports the connection quiet.
 */
#include "lan/codec.h"

#include "base/fields.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <vector>

namespace vantor::lan {
namespace {

constexpr std::string_view kStepFiller = " ### ######### ######### #####"; // after "hbegin" etc.
constexpr std::string_view kPairFiller = " ######### ######### #####";     // after "hobm02" P1 P2
constexpr std::string_view kSingleFiller = " # ######### ######### #####"; // after "hobm05" P
// Four cards take 8 bytes of this field and the rest is '#', so a play frame has the same length
// whatever its card count.
constexpr std::size_t kPlayField = 25;
constexpr std::string_view kChatEnd = "\r\n"; // what older copies of ours sent after a chat line
// The fixed beginnings of frames that a chat text must not carry as they are.
constexpr std::array<std::string_view, 7> kFrameHeads = {"zov",   "connect", "abort",    "hbegin",
                                                         "hobm0", "hpulse",  "hputsstol"};

std::string twoDigits(int n) {
    // Out-of-range numbers are clamped rather than widened, so the field is always two bytes: 7
    // gives "07", 123 gives "99" and -4 gives "00".
    n = std::clamp(n, 0, 99);
    std::string s(2, '0');
    s[0] = static_cast<char>('0' + n / 10);
    s[1] = static_cast<char>('0' + n % 10);
    return s;
}

char roleDigit(int role) {
    // Clamped to 0..9 so the role always fills exactly one byte.
    return static_cast<char>('0' + std::clamp(role, 0, 9));
}

// Two ASCII digits, or -1.
int parseTwoDigits(std::string_view s) {
    if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return -1;
    return (s[0] - '0') * 10 + (s[1] - '0');
}

int parseRole(char c, int low, int high) {
    // Anything but a digit in range gives -1. For example, '3' with range 2..4 gives 3, and 'x' or
    // '1' gives -1.
    const int v = c - '0';
    return v >= low && v <= high ? v : -1;
}

std::string name4(std::string_view name) {
    // Cut to kNameLength first, so the wire name has that fixed width whatever the name's length.
    return padRight(name.substr(0, kNameLength), kNameLength);
}

bool printableName(std::string_view name) {
    // Rejects C0 control bytes and DEL. Bytes above 0x7F pass.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

TTake dropped(std::size_t length, std::string reason) {
    TTake t;
    t.status = TTakeStatus::Dropped;
    t.length = length;
    t.reason = std::move(reason);
    return t;
}

TTake whole(std::size_t length, TFrame frame) {
    TTake t;
    t.status = TTakeStatus::Frame;
    t.length = length;
    t.frame = std::move(frame);
    return t;
}

TTake incomplete() {
    return TTake{};
}

// Whether `bytes` (possibly shorter) agrees with the beginning of `pattern`.
bool agreesWith(std::string_view bytes, std::string_view pattern) {
    // Only the overlapping part is compared, so "zo" agrees with "zov". A frame cut short by the
    // network is therefore waited for rather than dropped.
    const std::size_t n = std::min(bytes.size(), pattern.size());
    return bytes.substr(0, n) == pattern.substr(0, n);
}

// The caller has already checked that b holds kJoinLength bytes. Bytes 3-4 are the game id, 5-6
// the protocol number, 7-14 "connect1", and the name starts at byte 15.
TTake parseJoin(std::string_view b) {
    TFrame f;
    f.kind = TFrameKind::JoinRequest;
    const int id = parseTwoDigits(b.substr(3, 2));
    if (id != kGameId) return dropped(kJoinLength, "join request of another game");
    if (b.substr(5, 2) != kProtocolNumber)
        return dropped(kJoinLength, "join request of another protocol number");
    if (b.substr(7, 8) != "connect1") return dropped(kJoinLength, "malformed join request");
    f.name = std::string(b.substr(15, kNameLength));
    if (!printableName(f.name))
        return dropped(kJoinLength, "join request with control bytes in the name");
    return whole(kJoinLength, std::move(f));
}

TTake parseSeat(std::string_view b) {
    TFrame f;
    std::size_t at = 9;
    std::size_t length = kSeatUpdateLength;
    // takeFrame lets only '2', '3' or '4' reach here, so the default case is the "connect4+"
    // update.
    switch (b[7]) {
    case '2':
        f.kind = TFrameKind::SeatReply;
        length = kSeatReplyLength;
        // takeFrame only waited for kSeatUpdateLength bytes, so the reply, which is one role byte
        // longer, needs its own length check before b[9] is read.
        if (b.size() < length) return incomplete();
        f.role = parseRole(b[9], 2, 4);
        if (f.role < 0) return dropped(length, "seat reply with an unknown role");
        at = 10;
        break;
    case '3':
        f.kind = TFrameKind::SecondSeated;
        break;
    default:
        f.kind = TFrameKind::ThirdSeated;
        break;
    }
    if (b.size() < length) return incomplete();
    // The four names follow one another at a stride of 4 bytes, after the role digit in a reply or
    // directly after '+' in an update.
    for (std::size_t k = 0; k < 4; ++k) {
        f.names[k] = std::string(b.substr(at + 4 * k, kNameLength));
        if (!printableName(f.names[k]))
            return dropped(length, "seat message with control bytes in a name");
    }
    return whole(length, std::move(f));
}

TTake parseDeal(std::string_view b) {
    TFrame f;
    f.kind = TFrameKind::Deal;
    TDealData& d = f.deal;
    d.value[0] = kEmptyValue;
    for (int p = 1; p <= kDeckSize; ++p) {
        // Place p has its code at bytes 2p-1..2p and its value at 107+2p..108+2p. For example,
        // place 3 uses bytes 5-6 and 113-114.
        const TCardCode code = TCardCode::fromBytes(b.substr(1 + 2 * (p - 1), 2));
        const int value = parseTwoDigits(b.substr(109 + 2 * (p - 1), 2));
        if (value < 0) return dropped(kDealLength, "deal with a value that is not two digits");
        if (code.isEmpty()) {
            if (value != kEmptyValue)
                return dropped(kDealLength, "deal with a value at an empty place");
        } else {
            if (!isCardCode(code)) return dropped(kDealLength, "deal with an unknown card code");
            if (value != cardValue(code))
                return dropped(kDealLength, "deal with a value that does not match its card");
        }
        d.code[static_cast<std::size_t>(p)] = code;
        d.value[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(value);
    }
    // The three option bytes follow the last value. They are the game length and the no-jokers and
    // quick-game flags.
    const char rounds = b[217], noJokers = b[218], quick = b[219];
    if (rounds < '3' || rounds > '5')
        return dropped(kDealLength, "deal with a game length other than 3 to 5");
    if ((noJokers != '0' && noJokers != '1') || (quick != '0' && quick != '1'))
        return dropped(kDealLength, "deal with an option that is neither 0 nor 1");
    d.roundsPerGame = rounds - '0';
    d.noJokers = noJokers == '1';
    d.quickGame = quick == '1';
    // Every hand must come out full and every card dealt once: the whole pack, or without
    // jokers the 52 natural cards in positions 1 to 52 (53 and 54 are not dealt; the removal of
    // the jokers may leave copies there).
    const int dealt = d.noJokers ? 52 : kDeckSize;
    std::bitset<54> seen;
    for (int p = 1; p <= dealt; ++p) {
        const TCardCode& code = d.code[static_cast<std::size_t>(p)];
        if (code.isEmpty())
            return dropped(kDealLength, "deal with an empty place among the dealt cards");
        if (d.noJokers && code.isJoker())
            return dropped(kDealLength, "deal without jokers that holds a joker");
        const int number = cardNumberOf(code);
        // cardNumberOf giving 0 is treated like a repeat, so a code without a card number also
        // drops the frame.
        if (number == 0 || seen.test(static_cast<std::size_t>(number - 1)))
            return dropped(kDealLength, "deal with a card twice");
        seen.set(static_cast<std::size_t>(number - 1));
    }
    return whole(kDealLength, std::move(f));
}

TTake parseStep(std::string_view b) {
    TFrame f;
    // The role byte is checked first, so a step frame with a bad role is dropped even when its
    // head is unknown.
    f.role = parseRole(b[36], 1, 4);
    if (f.role < 0) return dropped(kStepLength, "frame with an origin role other than 1 to 4");
    const std::string_view head = b.substr(0, 6);
    // Returns a copy of f, so the lambda can be called for any of the five heads that carry only
    // the filler.
    auto simple = [&](TFrameKind kind) {
        if (b.substr(6, 30) != kStepFiller) return dropped(kStepLength, "malformed step frame");
        f.kind = kind;
        return whole(kStepLength, f);
    };
    if (head == "hbegin") return simple(TFrameKind::Begin);
    if (head == "hobm01") return simple(TFrameKind::Exchange1);
    if (head == "hobm03") return simple(TFrameKind::Exchange3);
    if (head == "hobm04") return simple(TFrameKind::Exchange4);
    if (head == "hpulse") return simple(TFrameKind::Pulse);
    if (head == "hobm02") {
        f.kind = TFrameKind::VantorGift;
        // Two slot numbers at bytes 6-9. A non-digit pair gives -1 and is left to isSlot to
        // reject.
        f.slot1 = parseTwoDigits(b.substr(6, 2));
        f.slot2 = parseTwoDigits(b.substr(8, 2));
        if (b.substr(10, 26) != kPairFiller) return dropped(kStepLength, "malformed gift frame");
        if (!isSlot(f.slot1) || !isSlot(f.slot2) || f.slot1 == f.slot2)
            return dropped(kStepLength, "gift of slots out of range or the same slot twice");
        return whole(kStepLength, f);
    }
    if (head == "hobm05") {
        f.kind = TFrameKind::ViceGift;
        f.slot1 = parseTwoDigits(b.substr(6, 2));
        if (b.substr(8, 28) != kSingleFiller) return dropped(kStepLength, "malformed gift frame");
        if (!isSlot(f.slot1)) return dropped(kStepLength, "gift of a slot out of range");
        return whole(kStepLength, f);
    }
    // The play head is nine bytes, so it is compared separately from the six-byte heads above.
    if (b.substr(0, 9) == "hputsstol") {
        f.kind = TFrameKind::Play;
        f.count = parseTwoDigits(b.substr(9, 2));
        if (f.count < 0 || f.count > 4)
            return dropped(kStepLength, "play of a card count other than 0 to 4");
        const std::string_view field = b.substr(11, kPlayField);
        for (int k = 0; k < f.count; ++k) {
            const TCardCode code =
                TCardCode::fromBytes(field.substr(2 * static_cast<std::size_t>(k), 2));
            if (!isCardCode(code)) return dropped(kStepLength, "play of an unknown card code");
            for (int j = 0; j < k; ++j)
                if (f.cards[static_cast<std::size_t>(j)] == code)
                    return dropped(kStepLength, "play of a card twice");
            f.cards[static_cast<std::size_t>(k)] = code;
        }
        // Everything after the counted cards must be '#'. With count 2, for example, bytes 4..24
        // of the field must all be '#'. A pass is count 0 with all 25 bytes '#'.
        const std::string_view rest = field.substr(2 * static_cast<std::size_t>(f.count));
        if (rest.find_first_not_of('#') != std::string_view::npos)
            return dropped(kStepLength, "play whose card field does not match its count");
        return whole(kStepLength, f);
    }
    return dropped(kStepLength, "unknown frame");
}

// How far `b` agrees with a frame's layout: '9' stands for a digit, '?' for a name byte, "Kk" for
// a card code or "##", any other character for itself.
enum class TShape : std::uint8_t { No, Prefix, Whole };

// Only the first min(size, layout length) bytes are checked. Bytes beyond the layout do not
// matter, so a buffer holding more than one frame can still be Whole.
TShape fitsLayout(std::string_view b, std::string_view layout) {
    const std::size_t n = std::min(b.size(), layout.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char c = b[i];
        switch (layout[i]) {
        case '9':
            if (c < '0' || c > '9') return TShape::No;
            break;
        case '?':
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return TShape::No;
            break;
        case 'K':
            // A pair is checked only when both of its bytes are present, so a buffer ending in the
            // middle of a card code can still be a Prefix.
            if (i + 1 < b.size()) {
                const std::string_view pair = b.substr(i, 2);
                if (pair != "##" && !isCardCode(TCardCode::fromBytes(pair))) return TShape::No;
            }
            break;
        case 'k':
            break;
        default:
            if (c != layout[i]) return TShape::No;
        }
    }
    // The layout has fit so far, so the answer depends only on whether the bytes reach the
    // layout's end.
    return b.size() >= layout.size() ? TShape::Whole : TShape::Prefix;
}

std::string repeated(std::string_view unit, std::size_t times) {
    std::string s;
    for (std::size_t k = 0; k < times; ++k) s += unit;
    return s;
}

// The layouts of every frame but the chat line, by first byte.
const std::vector<std::string>& layoutsOf(char first) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> join = {"zov9925connect1????"};
    static const std::vector<std::string> seat = {"connect2+9" + std::string(16, '?'),
                                                  "connect3+" + std::string(16, '?'),
                                                  "connect4+" + std::string(16, '?')};
    // This is one code pair per deck place, then two digits per place and the three option digits,
    // which matches the offsets parseDeal reads.
    static const std::vector<std::string> deal = {"b" + repeated("Kk", kDeckSize) +
                                                  std::string(2 * kDeckSize + 3, '9')};
    static const std::vector<std::string> step = [] {
        std::vector<std::string> v;
        for (const char* head : {"hbegin", "hobm01", "hobm03", "hobm04", "hpulse"})
            v.push_back(head + std::string(kStepFiller) + "9");
        v.push_back("hobm029999" + std::string(kPairFiller) + "9");
        v.push_back("hobm0599" + std::string(kSingleFiller) + "9");
        v.push_back("hputsstol99" + repeated("Kk", 12) + "#9");
        return v;
    }();
    static const std::vector<std::string> abort = {"abort"};
    switch (first) {
    case 'z':
        return join;
    case 'c':
        return seat;
    case 'b':
        return deal;
    case 'h':
        return step;
    case 'a':
        return abort;
    default:
        return none;
    }
}

// Whether the bytes can be the start of a frame other than a chat line: Whole when one whole
// frame's layout is there, Prefix when the bytes end before it could be told.
TShape frameShape(std::string_view b) {
    if (b.empty()) return TShape::No;
    TShape best = TShape::No;
    // TShape is ordered No < Prefix < Whole, so the best-fitting layout of those for this first
    // byte wins.
    for (const std::string& layout : layoutsOf(b[0])) best = std::max(best, fitsLayout(b, layout));
    return best;
}

TTake chatLine(std::string_view b, std::size_t textEnd, std::size_t length) {
    // textEnd 2 means nothing stood between "s" plus the role digit and the line's end.
    if (textEnd == 2) return dropped(length, "chat line without text");
    TFrame f;
    f.kind = TFrameKind::Chat;
    f.role = parseRole(b[1], 1, 4);
    // length may go past textEnd by the CR LF, which is consumed but kept out of the text.
    f.text = std::string(b.substr(2, textEnd - 2));
    return whole(length, std::move(f));
}

// `b` starts with "s" and a role digit 1..4. The line ends at CR LF, at the first byte where
// another frame's layout begins, or, once the connection is quiet, with the bytes there are.
TTake parseChat(std::string_view b, bool quiet) {
    constexpr std::size_t limit = 2 + kChatTextMax;
    for (std::size_t i = 2; i < b.size(); ++i) {
        // The text has run past kChatTextMax bytes without an end. Only limit bytes are dropped,
        // and the rest is parsed again from there.
        if (i > limit) return dropped(limit, "chat line too long");
        if (b[i] == '\r') {
            if (i + 1 < b.size() && b[i + 1] == '\n') return chatLine(b, i, i + kChatEnd.size());
            // A CR at the very end may still be followed by its LF.
            if (i + 1 == b.size()) return quiet ? chatLine(b, i, i + 1) : incomplete();
        }
        if (b[i] == 's') continue; // a chat line is no frame that ends another
        // For example, "s2hello" followed by a whole "hpulse" step frame ends the chat line at
        // byte 7 with text "hello". The step frame stays buffered for the next call.
        switch (frameShape(b.substr(i))) {
        case TShape::Whole:
            return chatLine(b, i, i);
        case TShape::Prefix:
            // Text, or the next frame cut short: more bytes or the quiet will tell.
            if (!quiet) return incomplete();
            break;
        case TShape::No:
            break;
        }
    }
    if (b.size() > limit) return dropped(limit, "chat line too long");
    // No end marker was found. Only a quiet connection turns the buffered bytes into a line.
    return quiet ? chatLine(b, b.size(), b.size()) : incomplete();
}

// Bytes that may begin a frame; anything else is skipped.
bool mayStartFrame(char c) {
    // These are exactly the first bytes takeFrame dispatches on. next uses them to skip junk in
    // one run.
    return c == 'z' || c == 'c' || c == 'b' || c == 'h' || c == 's' || c == 'a';
}

} // namespace

std::string buildJoinRequest(std::string_view name, int gameId) {
    return "zov" + twoDigits(gameId) + std::string(kProtocolNumber) + "connect1" + name4(name);
}

std::string buildSeatReply(int role, const std::array<std::string, 4>& wireNames) {
    std::string s = "connect2+";
    s += roleDigit(role);
    for (const auto& n : wireNames) s += name4(n);
    return s;
}

std::string buildSeatUpdate(int joiners, const std::array<std::string, 4>& wireNames) {
    std::string s = joiners >= 3 ? "connect4+" : "connect3+";
    for (const auto& n : wireNames) s += name4(n);
    return s;
}

// Places whose code is not two bytes go out as "##". The game length is clamped to 3..5 so the
// frame passes parseDeal's own range check.
std::string buildDeal(const TGameRecord& r) {
    std::string s = "b";
    s.reserve(kDealLength);
    for (int p = 1; p <= kDeckSize; ++p) {
        const TCardCode& c = r.deckCode[static_cast<std::size_t>(p)];
        s += c.length == 2 ? c.bytes() : std::string("##");
    }
    for (int p = 1; p <= kDeckSize; ++p) s += twoDigits(r.deckValue[static_cast<std::size_t>(p)]);
    s += roleDigit(std::clamp(r.RoundsPerGame, 3, 5));
    s += r.NoJokers ? '1' : '0';
    s += r.QuickGame ? '1' : '0';
    return s;
}

std::string buildStep(TFrameKind kind, int role) {
    std::string head;
    switch (kind) {
    case TFrameKind::Begin:
        head = "hbegin";
        break;
    case TFrameKind::Exchange1:
        head = "hobm01";
        break;
    case TFrameKind::Exchange3:
        head = "hobm03";
        break;
    case TFrameKind::Exchange4:
        head = "hobm04";
        break;
    // Every kind without a head of its own, Pulse included, is written as "hpulse".
    default:
        head = "hpulse";
        break;
    }
    return head + std::string(kStepFiller) + roleDigit(role);
}

std::string buildVantorGift(int slot1, int slot2, int role) {
    return "hobm02" + twoDigits(slot1) + twoDigits(slot2) + std::string(kPairFiller) +
           roleDigit(role);
}

std::string buildViceGift(int slot, int role) {
    return "hobm05" + twoDigits(slot) + std::string(kSingleFiller) + roleDigit(role);
}

std::string buildPlay(const TCardCode* cards, int count, int role) {
    count = std::clamp(count, 0, 4);
    std::string field(kPlayField, '#');
    for (int k = 0; k < count; ++k) {
        const TCardCode& c = cards[k];
        if (c.length != 2) continue;
        // Card k fills field bytes 2k and 2k+1, the positions parseStep reads back.
        field[2 * static_cast<std::size_t>(k)] = c.chars[0];
        field[2 * static_cast<std::size_t>(k) + 1] = c.chars[1];
    }
    return "hputsstol" + twoDigits(count) + field + roleDigit(role);
}

std::string chatWireText(std::string_view text) {
    std::string s;
    // CR and LF are removed first, so the text can never end the receiver's line early.
    for (char c : text)
        if (c != '\r' && c != '\n') s += c;
    if (s.size() > kChatTextMax) s.resize(kChatTextMax);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::string_view rest = std::string_view(s).substr(i);
        const bool head = std::any_of(kFrameHeads.begin(), kFrameHeads.end(),
                                      [&](std::string_view h) { return rest.starts_with(h); });
        // This is where a frame head starts and the bytes from here could be that frame, at least
        // as a prefix. Its first lowercase letter is raised to uppercase, which no layout accepts.
        // For example, the text "abort" goes out as "Abort", and the receiver neither ends the
        // line there nor waits.
        if (head && frameShape(rest) != TShape::No) s[i] = static_cast<char>(s[i] - 'a' + 'A');
    }
    return s;
}

std::string buildChat(int role, std::string_view text) {
    std::string s = "s";
    s += roleDigit(role);
    s += chatWireText(text);
    return s;
}

std::string buildAbort() {
    return "abort";
}

TTake takeFrame(std::string_view b, bool quiet) {
    if (b.empty()) return incomplete();
    switch (b[0]) {
    case 'z':
        // A first byte that cannot grow into the expected head costs one byte. Here next widens it
        // into the whole run of junk.
        if (!agreesWith(b, "zov")) return dropped(1, "stray byte");
        if (b.size() < kJoinLength) return incomplete();
        return parseJoin(b);
    case 'c':
        // Bytes 7 and 8 are checked as soon as they arrive, so junk starting with "connect" is
        // dropped at once instead of being waited on.
        if (!agreesWith(b, "connect") ||
            (b.size() >= 8 && b[7] != '2' && b[7] != '3' && b[7] != '4') ||
            (b.size() >= 9 && b[8] != '+'))
            return dropped(1, "stray byte");
        if (b.size() < kSeatUpdateLength) return incomplete();
        return parseSeat(b);
    case 'b':
        if (b.size() < kDealLength) return incomplete();
        // The slice hands the parser exactly one frame's bytes. Anything after it stays in the
        // buffer.
        return parseDeal(b.substr(0, kDealLength));
    case 'h':
        if (b.size() < kStepLength) return incomplete();
        return parseStep(b.substr(0, kStepLength));
    case 's':
        // A lone "s" is waited on unless the connection is quiet, since the role digit may still
        // come.
        if (b.size() < 2) return quiet ? dropped(1, "stray byte") : incomplete();
        if (b[1] < '1' || b[1] > '4') return dropped(1, "stray byte");
        return parseChat(b, quiet);
    case 'a':
        if (!agreesWith(b, "abort")) return dropped(1, "stray byte");
        if (b.size() < kAbortLength) return incomplete();
        {
            TFrame f;
            f.kind = TFrameKind::Abort;
            return whole(kAbortLength, f);
        }
    default:
        return dropped(1, "stray byte");
    }
}

bool TFrameReader::append(std::string_view bytes) {
    // When the new bytes would pass kReaderLimit, everything buffered is thrown away together with
    // them, and false tells the caller.
    if (buffered() + bytes.size() > kReaderLimit) {
        clear();
        return false;
    }
    // The consumed front is erased only once it is at least half the buffer. This keeps the
    // copying spread out instead of repeated on every frame.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
    return true;
}

TTake TFrameReader::next(bool quiet) {
    const std::string_view rest = std::string_view(buffer_).substr(start_);
    TTake t = takeFrame(rest, quiet);
    // This picks out only the generic "stray byte" drops. For example, "xyz" followed by "hbegin…"
    // is reported once as 3 skipped bytes rather than three times.
    if (t.status == TTakeStatus::Dropped && t.reason == "stray byte") {
        // Skip the whole run of bytes that cannot begin a frame, and report it once.
        std::size_t n = 1;
        while (n < rest.size() && !mayStartFrame(rest[n])) ++n;
        t.length = n;
        t.reason = "bytes that begin no frame";
    }
    if (t.status != TTakeStatus::Incomplete) {
        // The reported length is held to the bytes there are, so start_ never passes the buffer's
        // end.
        t.length = std::min(t.length, rest.size());
        t.raw = std::string(rest.substr(0, t.length));
        start_ += t.length;
    }
    // A fully consumed buffer is reset, so later appends start at offset 0.
    if (start_ == buffer_.size()) clear();
    return t;
}

void TFrameReader::clear() {
    buffer_.clear();
    start_ = 0;
}

std::string describeBytes(std::string_view bytes, std::size_t limit) {
    std::string s;
    for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Printable ASCII is copied as is and every other byte becomes \xHH, so "ab\r" reads
        // "ab\x0D".
        if (c >= 0x20 && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            s += hex;
        }
    }
    // Only the first limit bytes are shown. "..." marks that the rest was left out.
    if (bytes.size() > limit) s += "...";
    return s;
}

} // namespace vantor::lan
