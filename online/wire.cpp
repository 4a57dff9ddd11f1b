/*
 * Turns request fields into wire bytes and reads the service's short replies. encodeBody converts
 * each value to code page 1251, then either percent-encodes it or writes it raw. The reply readers
 * cut text at "$", "*" and "#" and return views into the reply. The reply buffer must therefore
 * outlive those views until textField or a number reader turns them into values.
 */
#include "online/wire.h"

#include "base/cp1251.h"
#include "base/fields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vantor::online {

// Unreserved ASCII passes through; every other byte, including code page 1251 letters above 127,
// becomes "%" and two uppercase hex digits, e.g. a blank gives "%20" and "&" gives "%26".
std::string percentEncoded(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Unsigned, so a byte above 127 gives a high nibble of 8..15 rather than a negative index.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

std::string encodeBody(const TFormBody& body) {
    std::string out;
    for (const auto& [key, value] : body.fields) {
        if (!out.empty()) out += '&';
        // Only values are converted; keys go as they stand, and in the text style unescaped.
        std::string bytes = utf8ToCp1251(value);
        if (body.style == TBodyStyle::FieldList) {
            out += percentEncoded(key) + '=' + percentEncoded(bytes);
        } else {
            // Only "&" is replaced in the text style, so "a&b" travels as "a b"; "=" and all other
            // bytes pass raw.
            for (char& c : bytes)
                if (c == '&') c = ' ';
            out += key + '=' + bytes;
        }
    }
    return out;
}

std::string ratingText(double rating) {
    // NaN, infinities and anything within 0.00001 of zero all give "0".
    if (!std::isfinite(rating) || std::fabs(rating) < 0.00001) return "0";
    // Fixed notation of a double near 1e308 needs over 300 digits; 400 bytes hold any finite
    // value.
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, rating, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    // Without a precision, to_chars writes the shortest text that reads back to the same value,
    // e.g. 1.5 gives "1.5".
    return std::string(buffer, end);
}

std::optional<double> replyFloat(std::string_view bytes) {
    std::string copy(bytes);
    for (char& c : copy)
        if (c != ' ' && c != '-' && (c < '0' || c > '9')) c = '.';
    const std::string_view number = trim(copy);
    if (number.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::fixed);
    // The whole trimmed text must be consumed, so "1 2" fails, and a magnitude too large for a
    // double is refused.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> replyInteger(std::string_view bytes) {
    const std::optional<std::int64_t> value = parseInteger(bytes);
    // parseInteger yields 64 bits; values outside the 32-bit range are refused rather than
    // wrapped.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

bool hasMarker(std::string_view reply, std::string_view marker) {
    // An empty marker never matches, although find would report it at position 0.
    return !marker.empty() && reply.find(marker) != std::string_view::npos;
}

bool refusedReply(std::string_view reply) {
    const std::size_t dollar = reply.find('$');
    // Without a "$", substr with npos keeps the whole reply, so a "no" anywhere in it refuses.
    if (hasMarker(reply.substr(0, dollar), "no")) return true;
    if (dollar == std::string_view::npos) return false;
    std::string_view rest = reply.substr(dollar + 1);
    // Trailing CR, LF and blanks are dropped, so "$no\r\n" refuses but "$no more" does not.
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n' || rest.back() == ' '))
        rest.remove_suffix(1);
    return rest == "no";
}

std::optional<std::int32_t> dollarNumber(std::string_view reply, TDollar which) {
    // E.g. "$12$34" gives 12 for First and 34 for Last.
    const std::size_t dollar = which == TDollar::First ? reply.find('$') : reply.rfind('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    std::size_t end = dollar + 1;
    while (end < reply.size() && reply[end] >= '0' && reply[end] <= '9') ++end;
    const std::string_view digits = reply.substr(dollar + 1, end - dollar - 1);
    std::int32_t value = 0;
    const auto [last, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || last != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

namespace {

// A service answer may end with a line end; it is no part of the last field.
std::string_view withoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

// Always returns at least one field: an empty text gives one empty field, and "a  b" split at
// blanks gives "a", "" and "b".
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

std::optional<std::vector<std::string_view>> fieldGroup(std::string_view reply, char separator) {
    const std::size_t dollar = reply.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    std::string_view group = reply.substr(dollar + 1);
    // The group stops at the next "$"; line ends are dropped only at its end.
    group = withoutLineEnd(group.substr(0, group.find('$')));
    return split(group, separator);
}

std::vector<std::vector<std::string_view>> recordList(std::string_view reply,
                                                      std::size_t capacity) {
    std::vector<std::vector<std::string_view>> records;
    std::size_t pos = 0;
    while (records.size() < capacity) {
        const std::size_t dollar = reply.find('$', pos);
        if (dollar == std::string_view::npos) break;
        // The next search starts at the "*", so "$a b*$c" gives {"a","b"} and {"c"}; without a "*"
        // the record runs to the end and the loop stops.
        const std::size_t star = reply.find('*', dollar + 1);
        const std::size_t end = star == std::string_view::npos ? reply.size() : star;
        records.push_back(split(withoutLineEnd(reply.substr(dollar + 1, end - dollar - 1)), ' '));
        pos = end;
    }
    return records;
}

bool hashResult(std::string_view reply) {
    const std::size_t dollar = reply.rfind('$');
    if (dollar == std::string_view::npos) return false;
    std::string_view text = reply.substr(dollar + 1);
    // Without a "#" the rest of the text is kept. E.g. "$ ok#1" and "$ok" succeed, "$o k" does
    // not.
    text = text.substr(0, text.find('#'));
    // The rule skips one character before "ok"; a service that writes "ok" straight after the
    // "$" means success just as well.
    return (text.size() >= 3 && text.substr(1, 2) == "ok") || text.substr(0, 2) == "ok";
}

std::optional<std::string> textField(const std::vector<std::string_view>& fields, std::size_t n) {
    // One-based, so n 0 is refused and fields[n-1] exists whenever n passes.
    if (n == 0 || n > fields.size()) return std::nullopt;
    return cp1251ToUtf8(fields[n - 1]);
}

} // namespace vantor::online
