/*
 * Builds and reads the fixed-length messages exchanged with the tournament server, and a
 * per-connection reader splits the byte stream into whole messages, where a deal has its own
 * length.
 */
#include "lan/tour_frame.h"

#include "lan/codec.h"

namespace vantor::lan {

// For example, "hi" for seat 3 becomes "hi", then 47 "#", then "3", which is 50 bytes; a seat
// outside 1..4 gives "0".
std::string buildTourFrame(std::string_view text, int seat) {
    std::string frame(text.substr(0, kTourTextMax));
    frame.resize(kTourTextMax, '#');
    frame.push_back(seat >= 1 && seat <= 4 ? static_cast<char>('0' + seat) : '0');
    return frame;
}

int tourFrameSeat(std::string_view frame) {
    if (frame.size() < kTourFrameLength) return 0;
    const char digit = frame[kTourFrameLength - 1];
    return digit >= '1' && digit <= '4' ? digit - '0' : 0;
}

std::string_view tourFrameText(std::string_view frame) {
    const std::string_view head = frame.substr(0, kTourTextMax);
    // When none of the 49 text bytes is "#", npos keeps all of them.
    return head.substr(0, head.find('#'));
}

bool TTourFrameReader::append(std::string_view bytes) {
    // The limit is checked before compaction, and an overflow drops everything held.
    if (buffered() + bytes.size() > kReaderLimit) {
        clear();
        return false;
    }
    // Bytes already handed out are dropped before the buffer grows.
    if (start_ > 0) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
    return true;
}

std::optional<std::string> TTourFrameReader::next() {
    if (buffered() == 0) return std::nullopt;
    const std::size_t length =
        end_ == TEnd::Game && buffer_[start_] == 'b' ? kDealLength : kTourFrameLength;
    if (buffered() < length) return std::nullopt;
    std::string frame = buffer_.substr(start_, length);
    start_ += length;
    // Once everything has been handed out, the buffer empties instead of compacting on the next
    // append.
    if (start_ == buffer_.size()) clear();
    return frame;
}

void TTourFrameReader::clear() {
    buffer_.clear();
    start_ = 0;
}

} // namespace vantor::lan
