/*
 * Checks the fixed-length tour frame format and its stream reader. A frame is text padded with '#'
 * to kTourFrameLength and ended by a seat digit. Text that is too long is cut to kTourTextMax, and
 * a digit outside 1 to 4 reads as seat 0. The reader can be fed bytes one at a time and hands out
 * whole tour frames and kDealLength deals in arrival order. An append that takes it past
 * kReaderLimit is refused and the buffer emptied.
 */
#include "lan/codec.h"
#include "lan/tour_frame.h"

#include <gtest/gtest.h>

namespace vantor::lan {
namespace {

TEST(TourFrame, PadsWithHashesAndEndsWithTheSeatDigit) {
    const std::string frame = buildTourFrame("sHello", 3);
    ASSERT_EQ(frame.size(), kTourFrameLength);
    EXPECT_EQ(frame.substr(0, 6), "sHello");
    // The first non-'#' byte after the text is the seat digit in the last position, so every byte
    // in between is padding.
    EXPECT_EQ(frame.find_first_not_of('#', 6), kTourFrameLength - 1);
    EXPECT_EQ(frame.back(), '3');
    EXPECT_EQ(tourFrameSeat(frame), 3);
    EXPECT_EQ(tourFrameText(frame), "sHello");
}

TEST(TourFrame, ALongTextIsCutSoTheSeatDigitKeepsItsPlace) {
    const std::string frame = buildTourFrame(std::string(80, 'x'), 2);
    ASSERT_EQ(frame.size(), kTourFrameLength);
    EXPECT_EQ(tourFrameSeat(frame), 2);
    EXPECT_EQ(tourFrameText(frame).size(), kTourTextMax);
}

TEST(TourFrame, SeatDigitOutsideOneToFourReadsAsNone) {
    for (const char digit : {'0', '5', '9', 'x', '#'}) {
        std::string frame(kTourFrameLength, '#');
        frame.back() = digit;
        EXPECT_EQ(tourFrameSeat(frame), 0) << digit;
    }
    EXPECT_EQ(tourFrameSeat("short3"), 0);
}

TEST(TourFrameReader, HandsOutOnlyWholeMessagesInOrder) {
    const std::string deal = "b" + std::string(kDealLength - 1, '7');
    const std::string stream =
        buildTourFrame("hbegin", 1) + buildTourFrame("hobm01", 1) + deal + buildTourFrame("e", 0);
    TTourFrameReader reader;
    std::vector<std::string> got;
    // One byte at a time: no message may come out before its last byte.
    for (const char c : stream) {
        ASSERT_TRUE(reader.append(std::string_view(&c, 1)));
        while (auto frame = reader.next()) got.push_back(*frame);
    }
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(tourFrameText(got[0]), "hbegin");
    EXPECT_EQ(tourFrameText(got[1]), "hobm01");
    EXPECT_EQ(got[2], deal);
    EXPECT_EQ(tourFrameText(got[3]), "e");
    EXPECT_EQ(reader.buffered(), 0u);
}

TEST(TourFrameReader, AFloodBeyondTheLimitIsDropped) {
    TTourFrameReader reader;
    EXPECT_TRUE(reader.append(std::string(kTourFrameLength - 1, 'x')));
    // Together with the bytes already buffered this passes the limit: append returns false and the
    // partial frame is dropped as well.
    EXPECT_FALSE(reader.append(std::string(kReaderLimit, 'x')));
    EXPECT_EQ(reader.buffered(), 0u);
    EXPECT_FALSE(reader.next());
}

} // namespace
} // namespace vantor::lan
