#pragma once
// The countries a player can name, per continent, and the five-character country code "d-nnn"
// (continent digit, "-", the country's three-digit number in its continent) that accounts, the
// passport and the world records carry. Number 0 of every continent is "Unknown".

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantor::online {

struct TCountry {
    std::string_view english; // UTF-8
    std::string_view russian; // UTF-8
    std::string_view third;   // the English name with "_" for blanks: the account's Country1
    std::string_view iso;     // the two-letter lowercase ISO code of its flag; "" when none
};

// Europe, Asia, North America, South America, Oceania, Africa: continent digits 1..6.
inline constexpr int kContinentCount = 6;

// The countries of continent 1..6, entry 0 first; an empty span for any other number.
std::span<const TCountry> continentCountries(int continent);

struct TCountryCode {
    int continent = 1; // 1..6
    int country = 0;   // index into continentCountries(continent)
};

// The parts of a well-formed code naming a listed country; nullopt for anything else.
std::optional<TCountryCode> parseCountryCode(std::string_view code);

// The country of a code; nullptr for a malformed code or a number beyond its continent's list.
const TCountry* countryOfCode(std::string_view code);

// "d-nnn" of a continent and a country number (three digits with leading zeros).
std::string countryCode(int continent, int country);

// The code of the first listed country (not "Unknown") whose third form is `third`; "" when
// none is.
std::string countryCodeOfName(std::string_view third);

} // namespace vantor::online
