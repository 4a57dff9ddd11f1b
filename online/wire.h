#pragma once
// The game service's wire: the two body styles of a request, the numbers as the service writes
// them, and the common readings of its short text replies. Texts are UTF-8 in the program and
// code page 1251 on the wire; the conversion happens here and nowhere else.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::online {

enum class TBodyStyle {
    Text,      // "k=v&k=v" as it stands, code page 1251, nothing escaped
    FieldList, // the same pairs form-encoded, marked by kFieldListHeader
};

// Sent with every field-list body so the service knows to percent-decode it; without it the
// service takes the body as it stands.
inline constexpr std::string_view kFieldListHeader = "X-Zov-Body";
inline constexpr std::string_view kFieldListHeaderValue = "list";

struct TFormBody {
    TBodyStyle style = TBodyStyle::Text;
    std::vector<std::pair<std::string, std::string>> fields; // keys ASCII, values UTF-8

    TFormBody& add(std::string key, std::string value) {
        fields.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    TFormBody& add(std::string key, std::int64_t value) {
        return add(std::move(key), std::to_string(value));
    }
};

// The bytes of the body. A text body cannot carry "&" inside a value (the service would read the
// rest as another field), so such a "&" travels as a blank; a field list carries anything.
std::string encodeBody(const TFormBody& body);

// Form encoding of code-page-1251 bytes: letters, digits and "-._~" as they are, everything else
// as "%XX".
std::string percentEncoded(std::string_view bytes);

// A rating as the service reads it: "." as decimal mark, 0 for magnitudes below 0.00001 (and for
// anything that is not a finite number).
std::string ratingText(double rating);

// A floating-point field of a reply: every character other than a blank, "-" or a digit is the
// decimal mark. nullopt when the result is not one plain number.
std::optional<double> replyFloat(std::string_view bytes);

// A whole decimal integer field of a reply (optional sign); nullopt otherwise or beyond 32 bits.
std::optional<std::int32_t> replyInteger(std::string_view bytes);

// The two letters anywhere in the reply, side by side (case-sensitive).
bool hasMarker(std::string_view reply, std::string_view marker);

// A refusal of a request whose reply carries a player's own texts (login, profile, balance):
// "no" before the first "$", or "no" as the whole text after it. Looking for the two letters
// anywhere would refuse every player whose city, address or profile holds them.
bool refusedReply(std::string_view reply);

enum class TDollar { First, Last };

// The decimal digits right after the first or the last "$", up to the first non-digit. nullopt
// when there is no "$", no digit follows it, or the number does not fit 32 bits.
std::optional<std::int32_t> dollarNumber(std::string_view reply, TDollar which);

// The text after the first "$" up to the next "$" (or the end, line ends dropped), split at
// `separator`: two separators in a row give an empty field. nullopt without a "$". The fields
// are code-page-1251 views into `reply`.
std::optional<std::vector<std::string_view>> fieldGroup(std::string_view reply, char separator);

// Each record starts after a "$" and ends before the next "*" (or the end); its fields are split
// at blanks. At most `capacity` records are read.
std::vector<std::vector<std::string_view>> recordList(std::string_view reply, std::size_t capacity);

// The text after the last "$" up to the next "#" succeeds when its second and third characters
// are "ok" (the first is not looked at), or when it starts with "ok".
bool hashResult(std::string_view reply);

// Field `n` (one-based) of `fields` as UTF-8 text; nullopt when the record has fewer fields.
std::optional<std::string> textField(const std::vector<std::string_view>& fields, std::size_t n);

} // namespace vantor::online
