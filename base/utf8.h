#pragma once
// The one UTF-8 decoder of the program. Only the shortest form of a character is accepted:
// overlong forms, UTF-16 surrogates and values above U+10FFFF are broken input, so the same byte
// sequence never decodes to two different texts in two places.

#include <cstddef>
#include <string_view>

namespace vantor {

inline constexpr char32_t kBrokenUtf8 = 0xFFFFFFFF;

// Decodes the character starting at `i` and moves `i` past it. A broken sequence gives
// kBrokenUtf8 and moves `i` past the longest start of a well-formed sequence (at least one byte),
// so each broken piece counts once.
char32_t nextUtf8(std::string_view text, std::size_t& i);

bool isValidUtf8(std::string_view text);

} // namespace vantor
