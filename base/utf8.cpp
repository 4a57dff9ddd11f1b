/*
 * Decodes UTF-8 one character at a time, checking the lead byte, a tightened range for the second
 * byte, and 80-BF for the rest. isValidUtf8 runs nextUtf8 over the whole text and stops at the
 * first broken piece. nextUtf8 needs `i` to be below the text's size, since the lead byte is read
 * unchecked.
 */
#include "base/utf8.h"

namespace vantor {

char32_t nextUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The second byte's range rules out overlong forms (E0, F0), surrogates (ED) and values above
    // U+10FFFF (F4); C0, C1 and F5-FF never start a character.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++i;
        return kBrokenUtf8;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3, 4. C3 A9 gives
    // (0x03 << 6) | 0x29 = U+00E9.
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const std::size_t at = i + k;
        // Running off the end of the text counts as a broken continuation, never as a read past
        // it.
        const auto byte = at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
        const bool fits = at < text.size() &&
                          (k == 1 ? byte >= low && byte <= high : byte >= 0x80 && byte <= 0xBF);
        if (!fits) {
            // `i` stops on the offending byte, so it is decoded again as the next character: E2 82
            // 41 gives kBrokenUtf8, then 'A'.
            i = at;
            return kBrokenUtf8;
        }
        cp = (cp << 6) | (byte & 0x3F);
    }
    i += length;
    return cp;
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size())
        if (nextUtf8(text, i) == kBrokenUtf8) return false;
    return true;
}

} // namespace vantor
