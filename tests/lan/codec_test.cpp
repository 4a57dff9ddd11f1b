/*
 * Checks the LAN frame codec. Builder functions turn moves, deals, seating, chat and aborts into
 * fixed-layout text frames, and takeFrame parses one frame back. TFrameReader cuts an appended
 * byte stream into takes whose status is Frame, Dropped or Incomplete, and each take reports how
 * many bytes it used. The tests move from exact layouts and round trips, to malformed frames that
 * must be dropped at their full length, to streams cut into pieces, to the rules for where a chat
 * line ends.
 */
#include "engine/deal.h"
#include "lan/codec.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::lan {
namespace {

TCardCode card(int number) {
    return cardOfNumber(number);
}

// The deck depends only on the seed, so equal arguments give equal decks. The four rounds and
// quick game set here are what DealCarriesDeckValuesAndOptions reads back from the deal's last
// characters.
TGameRecord shuffled(bool noJokers, std::uint64_t seed = 7) {
    TGameRecord r;
    r.NoJokers = noJokers;
    r.RoundsPerGame = 4;
    r.QuickGame = true;
    TShuffleSource source(seed);
    shuffleDeck(r, source);
    if (noJokers) removeJokers(r);
    return r;
}

// Each builder's output must match its literal and be kStepLength long; each literal here is 37
// characters. takeFrame must take exactly that many bytes as a Frame.
TEST(Codec, StepFramesHaveTheirLayout) {
    struct Case {
        std::string frame, expected;
    };
    const TCardCode three[3] = {card(5), card(6), card(7)};
    // In every literal the last character is the role argument of the builder. buildVantorGift(3,
    // 12, 2) writes its two slots as "03" and "12" after "hobm02", and buildViceGift writes its
    // one slot "09" after "hobm05".
    const std::vector<Case> cases = {
        {buildStep(TFrameKind::Begin, 1), "hbegin ### ######### ######### #####1"},
        {buildStep(TFrameKind::Exchange1, 1), "hobm01 ### ######### ######### #####1"},
        {buildStep(TFrameKind::Exchange3, 1), "hobm03 ### ######### ######### #####1"},
        {buildStep(TFrameKind::Exchange4, 1), "hobm04 ### ######### ######### #####1"},
        {buildVantorGift(3, 12, 2), "hobm020312 ######### ######### #####2"},
        {buildViceGift(9, 4), "hobm0509 # ######### ######### #####4"},
        // A pass: "00" and 25 "#".
        {buildPlay(nullptr, 0, 3), "hputsstol00" + std::string(25, '#') + "3"},
        // Three cards: six code bytes at 12-17, "#" from 18 to 36.
        {buildPlay(three, 3, 1), "hputsstol03" + three[0].bytes() + three[1].bytes() +
                                     three[2].bytes() + std::string(19, '#') + "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.frame, c.expected);
        EXPECT_EQ(c.frame.size(), kStepLength);
        const TTake t = takeFrame(c.frame);
        EXPECT_EQ(t.status, TTakeStatus::Frame) << t.reason;
        EXPECT_EQ(t.length, kStepLength);
    }
    // Parsed back, the play gives count 3, the third card at cards[2], and the role from the final
    // character.
    const TTake play = takeFrame(buildPlay(three, 3, 1));
    EXPECT_EQ(play.frame.kind, TFrameKind::Play);
    EXPECT_EQ(play.frame.count, 3);
    EXPECT_EQ(play.frame.cards[2], three[2]);
    EXPECT_EQ(play.frame.role, 1);
    const TTake gift = takeFrame(buildVantorGift(3, 12, 2));
    EXPECT_EQ(gift.frame.slot1, 3);
    EXPECT_EQ(gift.frame.slot2, 12);
}

// A join request carries the name cut or blank-padded to four characters, so "Al" becomes "Al  "
// and "Alexander" becomes "Alex". The optional second argument replaces the default "92" after
// "zov", as "07" shows.
TEST(Codec, SetUpFramesHaveTheirLayout) {
    // Names go out in the order of host seats 4, 2, 1, 3; short names are blank-padded.
    const std::array<std::string, 4> names = {"Host", "Ann", "PC  ", "PC  "};
    EXPECT_EQ(buildJoinRequest("Al"), "zov9225connect1Al  ");
    EXPECT_EQ(buildJoinRequest("Alexander"), "zov9225connect1Alex");
    EXPECT_EQ(buildJoinRequest("X", 7), "zov0725connect1X   ");
    // A seat reply puts the role digit after "connect2+", then four names of four characters. A
    // seat update has no role digit: role 2 gives "connect3" and role 3 gives "connect4".
    EXPECT_EQ(buildSeatReply(2, names), "connect2+2HostAnn PC  PC  ");
    EXPECT_EQ(buildSeatUpdate(2, names), "connect3+HostAnn PC  PC  ");
    EXPECT_EQ(buildSeatUpdate(3, names), "connect4+HostAnn PC  PC  ");
    // A chat line is "s", the role and the text, with nothing after it.
    EXPECT_EQ(buildChat(3, "hi\r\nthere"), "s3hithere");
    EXPECT_EQ(buildAbort(), "abort");

    const TTake join = takeFrame(buildJoinRequest("Al"));
    ASSERT_EQ(join.status, TTakeStatus::Frame);
    EXPECT_EQ(join.frame.name, "Al  ");
    const TTake reply = takeFrame(buildSeatReply(4, names));
    ASSERT_EQ(reply.status, TTakeStatus::Frame);
    EXPECT_EQ(reply.frame.role, 4);
    EXPECT_EQ(reply.frame.names[1], "Ann ");
    // The 16 characters after "connect4+" are split into four four-character names in order, and
    // the frame parses as ThirdSeated.
    const TTake update = takeFrame("connect4+ABCDEFGHIJKLMNOP");
    ASSERT_EQ(update.status, TTakeStatus::Frame);
    EXPECT_EQ(update.frame.kind, TFrameKind::ThirdSeated);
    EXPECT_EQ(update.frame.names[0], "ABCD");
    EXPECT_EQ(update.frame.names[3], "MNOP");
}

TEST(Codec, DealCarriesDeckValuesAndOptions) {
    for (bool noJokers : {false, true}) {
        const TGameRecord r = shuffled(noJokers);
        const std::string deal = buildDeal(r);
        ASSERT_EQ(deal.size(), kDealLength);
        // Index 217 holds the rounds digit, 218 is '1' when jokers are out, and 219 is the
        // quick-game flag, so a deal is 220 characters.
        EXPECT_EQ(deal.substr(217), noJokers ? "411" : "401");
        // Each place's two-character code starts at 1 + 2p for a 0-based place p, and its first
        // character is compared with kRankJoker.
        if (noJokers) {
            // No joker among the 52 dealt positions.
            for (int p = 0; p < 52; ++p)
                EXPECT_NE(deal[1 + 2 * static_cast<std::size_t>(p)], kRankJoker);
        }
        const TTake t = takeFrame(deal);
        ASSERT_EQ(t.status, TTakeStatus::Frame) << t.reason;
        EXPECT_EQ(t.frame.deal.code, r.deckCode);
        EXPECT_EQ(t.frame.deal.value, r.deckValue);
        EXPECT_EQ(t.frame.deal.noJokers, noJokers);
        EXPECT_TRUE(t.frame.deal.quickGame);
        EXPECT_EQ(t.frame.deal.roundsPerGame, 4);
    }
}

// Every malformed frame must come out as one Dropped take whose length is the whole frame. A
// reader can then resume exactly at the next frame.
TEST(Codec, BadFramesAreDroppedWhole) {
    const TGameRecord r = shuffled(false);
    const std::string deal = buildDeal(r);
    std::string twice = deal;
    // For a 1-based place n, the code sits at 2n−1 and 2n, and the value at 107 + 2n. So 3–4 and
    // 111–112 belong to place 2. Copying both code and value keeps them consistent, leaving the
    // duplicate as the only fault.
    twice.replace(3, 2, deal.substr(1, 2)); // position 2 holds the card of position 1
    twice.replace(111, 2, deal.substr(109, 2));
    std::string mismatch = deal;
    // Whichever of "05" and "06" differs from place 1's value is written, so the value can no
    // longer match its code.
    mismatch.replace(109, 2, deal.substr(109, 2) == "05" ? "06" : "05");
    // Jokers shuffled to 53 and 54: removing them leaves those places empty.
    TGameRecord tail = shuffled(false);
    // A joker below place 53 is swapped, together with its value, into 53, or into 54 when 53
    // already holds a joker. removeJokers then empties those end places.
    for (int p = 1; p <= kDeckSize; ++p) {
        if (tail.deckCode[p].isJoker() && p < 53) {
            const int to = tail.deckCode[53].isJoker() ? 54 : 53;
            std::swap(tail.deckCode[p], tail.deckCode[to]);
            std::swap(tail.deckValue[p], tail.deckValue[to]);
        }
    }
    tail.NoJokers = true;
    removeJokers(tail);
    const std::string emptyTail = buildDeal(tail);
    // Places 53 and 54 have codes "####" at 105–108 and values "9999" at 213–216, and with the
    // jokers-out flag the deal is still accepted.
    EXPECT_EQ(emptyTail.substr(105, 4), "####");
    EXPECT_EQ(emptyTail.substr(213, 4), "9999");
    EXPECT_EQ(takeFrame(emptyTail).status, TTakeStatus::Frame);
    std::string jokerless = emptyTail;
    jokerless[218] = '0'; // says the jokers are in, but two places are empty
    std::string rounds = deal;
    rounds[217] = '7';
    std::string option = deal;
    option[219] = 'x';
    const TCardCode aCard = card(9);
    std::string playCount = buildPlay(&aCard, 1, 2);
    // The count field is at 9–10, after the nine letters "hputsstol". Cards follow from 11 at two
    // characters each, so with count 1, index 13 lies in an unused card field.
    playCount.replace(9, 2, "05");
    std::string playField = buildPlay(&aCard, 1, 2);
    playField[13] = 'x';
    std::string playTwice =
        "hputsstol02" + aCard.bytes() + aCard.bytes() + std::string(21, '#') + "2";
    std::string playCode = "hputsstol01zz" + std::string(23, '#') + "2";
    std::string badRole = buildStep(TFrameKind::Begin, 1);
    // Index 36 is the last character of a step frame, the origin role.
    badRole[36] = '7';

    struct Case {
        const char* what;
        std::string bytes;
        std::size_t length;
    };
    // Each expected length is the frame's full size, except the chat case. There only the two-byte
    // head "s0" is dropped, because role 0 is refused before any text is read.
    const std::vector<Case> cases = {
        {"a card twice", twice, kDealLength},
        {"value not matching its card", mismatch, kDealLength},
        {"jokers said to be in with places empty", jokerless, kDealLength},
        {"game of 7 rounds", rounds, kDealLength},
        {"option not 0 or 1", option, kDealLength},
        {"five cards", playCount, kStepLength},
        {"card field beyond the count", playField, kStepLength},
        {"the same card twice", playTwice, kStepLength},
        {"no card code", playCode, kStepLength},
        {"origin role 7", badRole, kStepLength},
        {"gift slot 21", "hobm022101 ######### ######### #####2", kStepLength},
        {"gift of one slot twice", "hobm020505 ######### ######### #####2", kStepLength},
        {"gift slot 00", "hobm0500 # ######### ######### #####2", kStepLength},
        {"unknown h frame", "hxxxxx ### ######### ######### #####1", kStepLength},
        {"another game's id", "zov9125connect1Abcd", kJoinLength},
        {"another number than 25", "zov9226connect1Abcd", kJoinLength},
        {"seat reply with role 5", "connect2+5HostAnn PC  PC  ", kSeatReplyLength},
        {"chat from role 0", "s0hello\r\n", 2},
        {"garbage", "xqw", 3},
    };
    for (const auto& c : cases) {
        // A fresh reader for each case keeps bytes from one case from changing what the next one
        // takes.
        TFrameReader reader;
        reader.append(c.bytes);
        const TTake t = reader.next();
        EXPECT_EQ(t.status, TTakeStatus::Dropped) << c.what;
        EXPECT_EQ(t.length, c.length) << c.what;
    }
}

TEST(Codec, ReaderTakesWholeFramesOnly) {
    const TCardCode cards[2] = {card(13), card(14)};
    const std::string a = buildPlay(cards, 2, 2);
    const std::string b = buildStep(TFrameKind::Exchange1, 1);
    const std::string chat = buildChat(1, "good luck");
    const std::string deal = buildDeal(shuffled(true));
    const std::string stream = a + b + chat + deal + buildAbort();
    const std::vector<TFrameKind> expected = {TFrameKind::Play, TFrameKind::Exchange1,
                                              TFrameKind::Chat, TFrameKind::Deal,
                                              TFrameKind::Abort};
    // Two frames in one read, every frame cut in two, and one byte at a time.
    for (std::size_t piece : {stream.size(), std::size_t{20}, std::size_t{36}, std::size_t{1}}) {
        // Pieces of 20 or 36 bytes split every 37-character step frame across two appends; pieces
        // of 1 split everything.
        TFrameReader reader;
        std::vector<TFrameKind> got;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            ASSERT_TRUE(reader.append(std::string_view(stream).substr(at, piece)));
            // Every take ready after an append is drained; Incomplete means the reader waits for
            // more bytes.
            for (TTake t = reader.next(); t.status != TTakeStatus::Incomplete; t = reader.next()) {
                ASSERT_EQ(t.status, TTakeStatus::Frame) << t.reason;
                got.push_back(t.frame.kind);
                // This chat line has no end mark, so it must end exactly where the deal's bytes
                // begin.
                if (t.frame.kind == TFrameKind::Chat) {
                    EXPECT_EQ(t.frame.text, "good luck");
                }
            }
        }
        EXPECT_EQ(got, expected) << "pieces of " << piece;
        // Nothing left buffered shows that the trailing abort was taken and no byte was kept back.
        EXPECT_EQ(reader.buffered(), 0u);
    }
}

TEST(Codec, ChatLineEndsAtCrLfTheNextFrameOrTheQuiet) {
    const TCardCode cards[2] = {card(13), card(14)};
    const std::string play = buildPlay(cards, 2, 2);
    const std::string deal = buildDeal(shuffled(false));
    struct Case {
        const char* what;
        std::string bytes;
        std::string text; // of the chat line
        TFrameKind after; // the frame taken next
    };
    const std::vector<Case> cases = {
        {"a play right after", "s2well played" + play, "well played", TFrameKind::Play},
        {"a deal right after", "s1next one" + deal, "next one", TFrameKind::Deal},
        {"an abort right after", "s1bye" + buildAbort(), "bye", TFrameKind::Abort},
        {"a step right after", "s1ok" + buildStep(TFrameKind::Begin, 1), "ok", TFrameKind::Begin},
        {"an older copy's CR LF", "s3hello\r\n" + play, "hello", TFrameKind::Play},
        // Letters that begin frames inside the text do not end it.
        {"frame letters in the text", "s2a bad hand, chez zoe" + play, "a bad hand, chez zoe",
         TFrameKind::Play},
        {"a frame's head cut off by the next frame", "s2hob" + play, "hob", TFrameKind::Play},
    };
    for (const auto& c : cases) {
        // Byte-by-byte delivery must give the same two takes as one whole read. A text ending in
        // the first letters of a frame head, like "hob", must not be cut short or swallow the next
        // frame.
        for (std::size_t piece : {c.bytes.size(), std::size_t{1}}) {
            TFrameReader reader;
            std::vector<TTake> got;
            for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
                reader.append(std::string_view(c.bytes).substr(at, piece));
                for (TTake t = reader.next(); t.status != TTakeStatus::Incomplete;
                     t = reader.next())
                    got.push_back(t);
            }
            // Exactly two takes are expected, the chat line and then the frame after it, with
            // nothing dropped between them.
            ASSERT_EQ(got.size(), 2u) << c.what << ", pieces of " << piece;
            EXPECT_EQ(got[0].frame.kind, TFrameKind::Chat) << c.what;
            EXPECT_EQ(got[0].frame.text, c.text) << c.what;
            EXPECT_EQ(got[1].status, TTakeStatus::Frame) << c.what;
            EXPECT_EQ(got[1].frame.kind, c.after) << c.what;
            EXPECT_EQ(reader.buffered(), 0u) << c.what;
        }
    }
    // A line alone waits until the connection is quiet, then ends with the bytes there are.
    for (const std::string line : {"s4see you", "s4see you\r"}) {
        TFrameReader reader;
        reader.append(line);
        EXPECT_EQ(reader.next().status, TTakeStatus::Incomplete);
        // next(true) tells the reader the connection is quiet. The lone line then ends with the
        // bytes present, and a trailing CR stays out of the text.
        const TTake t = reader.next(true);
        ASSERT_EQ(t.status, TTakeStatus::Frame);
        EXPECT_EQ(t.frame.role, 4);
        EXPECT_EQ(t.frame.text, "see you");
        EXPECT_EQ(reader.buffered(), 0u);
    }
    // A frame cut short after a chat line is waited for, not taken into the text.
    TFrameReader reader;
    // The chat "go" is followed by only the first 20 bytes of a play. The reader reports
    // Incomplete rather than ending the line, and after the rest arrives it gives the chat and
    // then the play.
    reader.append("s1go" + play.substr(0, 20));
    EXPECT_EQ(reader.next().status, TTakeStatus::Incomplete);
    reader.append(play.substr(20));
    EXPECT_EQ(reader.next().frame.text, "go");
    EXPECT_EQ(reader.next().frame.kind, TFrameKind::Play);
}

// chatWireText capitalises a first letter only where the text would read as a frame head such as
// "abort", "connect2+", "hbegin" or "zov9225". The reader then returns that wire text, not what
// was typed.
TEST(Codec, ChatTextNeverCarriesTheHeadOfAFrame) {
    struct Case {
        std::string text, wire;
    };
    const std::vector<Case> cases = {
        {"let's abort", "let's Abort"},
        {"connect2+2HostAnn PC  PC  ", "Connect2+2HostAnn PC  PC  "},
        {"hbegin ### ######### ######### #####1", "Hbegin ### ######### ######### #####1"},
        {"zov9225connect1Abcd", "Zov9225connect1Abcd"},
        // Words that only share the first letters stay as typed.
        {"can't connect now", "can't connect now"},
        {"a bad hand", "a bad hand"},
        {"hobby horse", "hobby horse"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chatWireText(c.text), c.wire) << c.text;
        // Whatever follows on the wire, the reader gives the whole line back as one chat line.
        TFrameReader reader;
        reader.append(buildChat(2, c.text) + buildStep(TFrameKind::Exchange3, 1));
        const TTake t = reader.next();
        ASSERT_EQ(t.status, TTakeStatus::Frame) << c.text;
        EXPECT_EQ(t.frame.text, c.wire);
        EXPECT_EQ(reader.next().frame.kind, TFrameKind::Exchange3) << c.text;
    }
}

// Leading bytes that begin no frame are dropped as one take, and the step frame after them is
// still found.
TEST(Codec, ReaderSkipsGarbageAndFindsTheNextFrame) {
    TFrameReader reader;
    const std::string begin = buildStep(TFrameKind::Begin, 1);
    reader.append("\x01\x02xqw" + begin + "s2unended chat");
    TTake t = reader.next();
    EXPECT_EQ(t.status, TTakeStatus::Dropped);
    EXPECT_EQ(t.raw, "\x01\x02xqw");
    t = reader.next();
    ASSERT_EQ(t.status, TTakeStatus::Frame);
    EXPECT_EQ(t.frame.kind, TFrameKind::Begin);
    // A chat line waits for its end, but not beyond the longest line.
    EXPECT_EQ(reader.next().status, TTakeStatus::Incomplete);
    // kChatTextMax further text bytes push the unended line past the longest allowed, so it is
    // dropped instead of waited on.
    reader.append(std::string(kChatTextMax, 'a'));
    t = reader.next();
    EXPECT_EQ(t.status, TTakeStatus::Dropped);
    // The reader never holds more than its limit.
    TFrameReader flood;
    // An append above kReaderLimit is refused with false, and nothing stays buffered.
    EXPECT_FALSE(flood.append(std::string(kReaderLimit + 1, 's')));
    EXPECT_EQ(flood.buffered(), 0u);
}

} // namespace
} // namespace vantor::lan
