/*
 * Fixed-width text helpers: padding, trimming, and parsing integers, 1-based column fields and
 * ratings out of such text.
 */
#include "base/fields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantor {
namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

std::string padRight(std::string_view text, std::size_t width) {
    // Cuts the text to width first and then pads it with spaces, so the result is always exactly
    // width characters.
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
    // Text that is too long keeps its last width characters, so "12345" at width 3 gives "345";
    // rightAligned behaves the same way.
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string rightAligned(std::int64_t value, std::size_t width) {
    return padLeft(std::to_string(value), width);
}

std::string_view trimRight(std::string_view text) {
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view trim(std::string_view text) {
    text = trimRight(text);
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = trim(text);
    // One leading '+' is allowed, since from_chars accepts only '-'. A lone sign gives nullopt,
    // and from_chars rejects out-of-range values.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view fieldAt(std::string_view line, std::size_t from, std::size_t width) {
    // `from` is a 1-based column. A value of 0, or a column past the end, gives an empty view, and
    // substr shortens a field cut off by the end of the line.
    if (from == 0 || from > line.size()) return {};
    return line.substr(from - 1, width);
}

std::optional<double> parseRatingText(std::string_view text) {
    std::string copy(trim(text));
    for (char& c : copy) {
        // Only the first character other than a space, '-' or a digit becomes the decimal point,
        // so "12,5" parses as 12.5; any spaces left inside make the parse fail.
        if (c != ' ' && c != '-' && (c < '0' || c > '9')) {
            c = '.';
            break;
        }
    }
    if (copy.empty()) return std::nullopt;
    double value = 0;
    const char* first = copy.data();
    const char* last = copy.data() + copy.size();
    // The fixed format rejects exponents, and the whole text must be consumed.
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace vantor
