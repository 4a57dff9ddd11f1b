/*
 * Turns peer text into displayable UTF-8, shortens chat lines by whole characters to the memo
 * width, keeps the latest four lines in slots that scroll up, and flips the hands' reveal flag
 * when typed characters form the code.
 */
#include "lan/memo.h"

#include "base/cp1251.h"
#include "base/fields.h"

#include <vector>

namespace vantor::lan {

// Control bytes and DEL become spaces, so a peer's CR LF shows as blanks.
std::string shownText(std::string_view cp1251) {
    std::string clean(cp1251);
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return cp1251ToUtf8(clean);
}

namespace {

// Byte offsets where the UTF-8 characters of `s` begin.
std::vector<std::size_t> characterStarts(std::string_view s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

// About the width of an average character of the table font at height 14 units.
double estimatedWidth(std::string_view utf8) {
    // Six units a character: 14 characters measure 84 and fit kMemoWidth, while 15 measure 90 and
    // are cut.
    return 6.0 * static_cast<double>(characterStarts(utf8).size());
}

} // namespace

std::uint32_t roleColour(int role) {
    return role >= 1 && role <= 4 ? kRoleColour[role] : 0;
}

std::string TChatMemo::cut(std::string_view utf8, const TTextWidth& width) {
    const TTextWidth& measure = width ? width : TTextWidth(estimatedWidth);
    std::vector<std::size_t> starts = characterStarts(utf8);
    std::string_view text = utf8;
    int removed = 0;
    while (!starts.empty() && removed < kMemoMaxCut && measure(text) > kMemoWidth) {
        // Cutting at the last character start removes a multi-byte character whole. With the
        // estimate, 20 characters lose 6 and end in "..."; 30 characters lose only the kMemoMaxCut
        // 12.
        text = text.substr(0, starts.back());
        starts.pop_back();
        ++removed;
    }
    std::string s(text);
    if (removed > 0) s += "...";
    return s;
}

void TChatMemo::add(int role, std::string_view utf8, const TTextWidth& width) {
    TMemoLine line{cut(utf8, width), roleColour(role), true};
    for (auto& slot : lines_) {
        if (!slot.used) {
            slot = std::move(line);
            return;
        }
    }
    // All four slots are used: the oldest line drops out.
    lines_[0] = std::move(lines_[1]);
    lines_[1] = std::move(lines_[2]);
    lines_[2] = std::move(lines_[3]);
    lines_[3] = std::move(line);
}

bool TSecretHands::type(std::string_view character) {
    // Longer than any way of writing the number: start afresh rather than grow.
    if (typed_.size() + character.size() > 32) typed_.clear();
    typed_ += character;
    const auto number = parseInteger(typed_);
    // Text with a sign never counts, even when it reads as 71948.
    if (!number || *number != 71948 || typed_.find_first_of("+-") != std::string::npos)
        return false;
    typed_.clear();
    revealed_ = !revealed_;
    return true;
}

} // namespace vantor::lan
