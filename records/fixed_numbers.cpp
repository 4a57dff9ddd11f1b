/*
 * Formats ratings and integers for fixed-width record fields. A rating is scaled to whole units
 * (times 10^6 or 100), rounded by roundHalfEven and written with a decimal comma by withComma.
 * Integers are clamped by clampToWidth so that the number fits the width handed to rightAligned.
 */
#include "records/fixed_numbers.h"

#include "base/fields.h"
#include "base/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vantor {
namespace {

// `units` (the value times 10^decimals, already rounded) as "-int,fraction".
std::string withComma(std::int64_t units, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(units + 1)) + 1 : static_cast<std::uint64_t>(units);
    std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(scale));
    // Leading zeros restore the fraction's width: 5 units with 2 decimals give the fraction "05"
    // and the text "0,05", and -25 units give "-0,25".
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / static_cast<std::uint64_t>(scale));
    if (decimals > 0) out += "," + fraction;
    return out;
}

std::int64_t scaledUnits(double value, double scale) {
    // NaN and the infinities are written as 0.
    if (!std::isfinite(value)) return 0;
    const double scaled = value * scale;
    // Ratings are small; anything beyond this is nonsense that must still not overflow.
    constexpr double limit = 9.0e15;
    if (scaled > limit) return static_cast<std::int64_t>(limit);
    if (scaled < -limit) return -static_cast<std::int64_t>(limit);
    return roundHalfEven(scaled);
}

} // namespace

std::string ratingSixDecimals(double rating) {
    // Example: -1.5 becomes -1500000 units and is written as "-1,500000", padded to 10.
    return padLeft(withComma(scaledUnits(rating, 1e6), 6), 10);
}

std::string ratingTwoDecimals(double rating, std::size_t width) {
    return padLeft(withComma(scaledUnits(rating, 100.0), 2), width);
}

std::string ratingWhole(double rating, std::size_t width) {
    return clampedField(scaledUnits(rating, 1.0), width);
}

std::int64_t clampToWidth(std::int64_t value, std::size_t width) {
    if (width == 0) return 0;
    // Example: width 3 allows 999 down to -99 and width 1 allows 0 to 9; past 18 digits the limits
    // stop growing, so they stay within int64.
    const std::size_t digits = std::min<std::size_t>(width, 18);
    std::int64_t max = 1;
    for (std::size_t i = 0; i < digits; ++i) max *= 10;
    max -= 1;
    std::int64_t min = 0;
    if (width > 1) {
        std::int64_t negative = 1;
        for (std::size_t i = 0; i + 1 < std::min<std::size_t>(width, 19); ++i) negative *= 10;
        min = -(negative - 1);
    }
    return std::clamp(value, min, max);
}

std::string clampedField(std::int64_t value, std::size_t width, bool* clamped) {
    const std::int64_t fitted = clampToWidth(value, width);
    // Only ever set to true, so the caller must start it at false.
    if (clamped && fitted != value) *clamped = true;
    return rightAligned(fitted, width);
}

} // namespace vantor
