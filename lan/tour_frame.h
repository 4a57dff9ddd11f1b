#pragma once
// The frames between a copy of the game and the tournament server. Every message is 50 bytes:
// its text, "#" up to byte 49 and the sender's tournament seat digit in byte 50. The deal is the
// one longer message: the LAN deal frame (kDealLength bytes, codec.h) as it is.
//
// TCP is a byte stream, so each end keeps a TTourFrameReader per connection and handles a
// message only when all of it has arrived.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::lan {

constexpr std::size_t kTourFrameLength = 50;
constexpr std::size_t kTourTextMax = kTourFrameLength - 1;

// `text` (cut to 49 bytes) padded with "#" and the seat digit (1..4) as byte 50.
std::string buildTourFrame(std::string_view text, int seat);
// The seat digit of byte 50 (1..4); 0 when the frame is short or byte 50 is no seat.
int tourFrameSeat(std::string_view frame);
// The frame's text: the bytes before the first "#" among the first 49.
std::string_view tourFrameText(std::string_view frame);

class TTourFrameReader {
public:
    // Which end reads: a copy of the game receives deals, the server receives none (its copies'
    // "bnext" is a 50-byte message like the rest).
    enum class TEnd { Game, Server };
    explicit TTourFrameReader(TEnd end = TEnd::Game) : end_(end) {}

    // Appends received bytes. Returns false (and drops the buffer) when more would be held than
    // any sound peer sends before it is read.
    bool append(std::string_view bytes);
    // The next whole message: a deal ("b") of kDealLength bytes, anything else of 50; nothing
    // while the message at the front is not whole yet.
    std::optional<std::string> next();
    std::size_t buffered() const { return buffer_.size() - start_; }
    void clear();

private:
    TEnd end_;
    std::string buffer_;
    std::size_t start_ = 0;
};

} // namespace vantor::lan
