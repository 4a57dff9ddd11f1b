/*
 * Holds resource names and type names that are either a 16-bit number or a UTF-16 text, and
 * converts such text to and from UTF-8. TResourceName reads "#" plus digits as a number and
 * anything else as text. It compares, orders and stores text names through one case fold covering
 * ASCII, Latin-1 and Cyrillic letters. resourceTypeLabel turns the standard Windows resource type
 * numbers into their usual names.
 */
#include "packs/resource_name.h"

#include "base/utf8.h"

#include <algorithm>

namespace vantor {

// Lower-case letters map to upper case. For ASCII a-z, Latin-1 0xE0-0xFE (except the division sign
// 0xF7) and Cyrillic 0x430-0x44F, the shift is 0x20. 0xFF maps to 0x178. 0x450-0x45F map to
// 0x400-0x40F, for example 0x451 to 0x401.
char16_t foldResourceChar(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF) return 0x178;
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    return c;
}

// Broken UTF-8 becomes U+FFFD. Code points above 0xFFFF become a surrogate pair. Example: 0x1F600
// gives 0xF600 after the subtraction, so the pair is 0xD83D, 0xDE00.
std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = nextUtf8(text, i);
        if (cp == kBrokenUtf8) cp = 0xFFFD;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate is joined with the low one that follows it. A surrogate without its
        // partner falls to the next branch.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD; // a lone surrogate in a damaged name
        }
        // Code points are written in 1 to 4 bytes, by range: below 0x80, 0x800, 0x10000, then the
        // rest.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Only "#" followed by 1 to 5 digits with a value up to 0xFFFF becomes an id. For example, "#14"
// gives id 14, while "#70000" and "#1a" return early and stay names, keeping their "#".
TResourceName::TResourceName(std::string_view name) : isId_(false), name_(utf8ToUtf16(name)) {
    if (name.size() >= 2 && name.size() <= 6 && name[0] == '#') {
        std::uint32_t value = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return;
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        if (value > 0xFFFF) return;
        isId_ = true;
        id_ = static_cast<std::uint16_t>(value);
        name_.clear();
    }
}

// The text is taken as it is, so a UTF-16 "#5" stays a name and is not read as an id.
TResourceName TResourceName::fromUtf16(std::u16string name) {
    TResourceName n;
    n.isId_ = false;
    n.name_ = std::move(name);
    return n;
}

// Ids print without leading zeros, so a name read as "#007" comes back as "#7".
std::string TResourceName::text() const {
    return isId_ ? "#" + std::to_string(id_) : utf16ToUtf8(name_);
}

TResourceName TResourceName::stored() const {
    if (isId_) return *this;
    std::u16string upper = name_;
    for (char16_t& c : upper) c = foldResourceChar(c);
    return fromUtf16(std::move(upper));
}

// An id never equals a name. Names match when their lengths agree and every folded character
// agrees.
bool TResourceName::sameAs(const TResourceName& other) const {
    if (isId_ != other.isId_) return false;
    if (isId_) return id_ == other.id_;
    if (name_.size() != other.name_.size()) return false;
    for (std::size_t i = 0; i < name_.size(); ++i)
        if (foldResourceChar(name_[i]) != foldResourceChar(other.name_[i])) return false;
    return true;
}

// Every name sorts before every id. Ids sort by value and names by their folded characters.
bool TResourceName::before(const TResourceName& other) const {
    if (isId_ != other.isId_) return !isId_;
    if (isId_) return id_ < other.id_;
    return std::lexicographical_compare(
        name_.begin(), name_.end(), other.name_.begin(), other.name_.end(),
        [](char16_t a, char16_t b) { return foldResourceChar(a) < foldResourceChar(b); });
}

// Numbers without a label here, and all text types, fall back to text(), e.g. "#9".
std::string resourceTypeLabel(const TResourceName& type) {
    if (!type.isId()) return type.text();
    switch (type.id()) {
    case 1:
        return "CURSOR";
    case 2:
        return "BITMAP";
    case 3:
        return "ICON";
    case 4:
        return "MENU";
    case 5:
        return "DIALOG";
    case 6:
        return "STRINGTABLE";
    case 10:
        return "RCDATA";
    case 12:
        return "GROUP_CURSOR";
    case 14:
        return "GROUP_ICON";
    case 16:
        return "VERSIONINFO";
    case 24:
        return "MANIFEST";
    default:
        return type.text();
    }
}

} // namespace vantor
