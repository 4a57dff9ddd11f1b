#pragma once
// The body of a request to the game service: key=value pairs joined by "&". The program sends
// two styles: a raw text body, whose values travel as they are, and a field list, whose keys
// and values are percent-encoded ("X-Zov-Body: list"). Either way the fields come out as code
// page 1251 bytes, in the order they were sent.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::service {

inline constexpr std::size_t kMaxBodyFields = 64;

enum class TBodyStyle { Text, List };

struct TRequestBody {
    std::vector<std::pair<std::string, std::string>> fields;

    // The value of `key`, or nullptr when the body has no such field.
    const std::string* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // The value of `key`, empty when the field is missing.
    std::string value(std::string_view key) const;
};

// nullopt for a body the service refuses: more than kMaxBodyFields fields, a field without a
// key, or a key sent twice (which of the two meant what could not be told).
std::optional<TRequestBody> parseRequestBody(std::string_view bytes, TBodyStyle style);

// "%XX" and "+" decoded; a "%" not followed by two hex digits stays as it is.
std::string percentDecode(std::string_view text);

} // namespace vantor::service
