/*
 * Station list lines hold fields separated by "#": code, key, name, country, address and logo.
 * stationsOfCountry picks lines by their leading country code, and stationByKey picks them by the
 * fixed-position key. The settings file is seven lines: readRadioSettings reads them over
 * defaults, and radioSettingsText writes them back. Defaults and the shipped list both come from
 * defaultStation.
 */
#include "media/radio.h"

#include "base/lines.h"
#include "online/service_address.h"

#include <algorithm>
#include <charconv>

namespace vantor {
namespace {

// The settings store an index into this table, so its order matters; entry 0 is the default
// country.
constexpr TRadioCountry kCountries[kRadioCountryCount] = {
    {"Russian Federation", "RUS"},
    {"Ukraine", "UA0"},
    {"Belarus", "BEL"},
    {"Moldova", "MOL"},
    {"Estonia", "EST"},
    {"Latvia", "LAT"},
    {"Lithuania", "LIT"},
    {"Armenia", "ARM"},
    {"Georgia", "GEO"},
    {"Azerbaijan", "AZE"},
    {"Kazakhstan", "KZ0"},
    {"Uzbekistan", "UZ0"},
    {"USA", "USA"},
    {"Canada", "CAN"},
    {"United Kingdom", "UK0"},
    {"Australia", "AUS"},
    {"Deutschland", "DE0"},
    {"France", "FRA"},
    {"Italy", "ITA"},
    {"Netherlands", "NED"},
    {"Sweden", "SWE"},
    {"Czech Republic", "CZ0"},
    {"Spain", "ESP"},
    {"Brazil", "BRA"},
    {"India", "IND"},
    {"China", "CHI"},
    {"Japan", "JAP"},
    {"South Korea", "SK0"},
};

// In "RUS#LUMORA1#..." the three-character code and its "#" take positions 0 to 3, so the key is
// characters 4 to 10.
constexpr std::size_t kKeyStart = 4, kKeyLength = 7;

bool isComment(std::string_view line) {
    return !line.empty() && line.front() == '#';
}

// Every "#" splits, and empty fields are kept: "a#b##c" gives a, b, "" and c. Five fields means
// that code, key, name, country and address are all present.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t mark = line.find('#', start);
        parts.push_back(line.substr(start, mark - start));
        if (mark == std::string_view::npos) break;
        start = mark + 1;
    }
    return parts;
}

std::string_view keyOf(std::string_view line) {
    // A line of four characters or fewer has no key; substr clamps a short tail, which then cannot
    // equal a seven-character key.
    return line.size() > kKeyStart ? line.substr(kKeyStart, kKeyLength) : std::string_view();
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "3x" and out-of-range values give nothing, and callers trim
    // first because a trailing space would fail too.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace

std::span<const TRadioCountry> radioCountries() {
    return kCountries;
}

std::vector<TStationEntry> stationsOfCountry(std::string_view list, int countryIndex) {
    std::vector<TStationEntry> entries;
    if (countryIndex < 0 || countryIndex >= kRadioCountryCount) return entries;
    const std::string_view code = kCountries[countryIndex].code;
    for (std::string_view line : splitLines(list)) {
        // The code is matched as a prefix of the line, not compared with the first field.
        if (isComment(line) || !line.starts_with(code)) continue;
        const std::vector<std::string_view> parts = fields(line);
        // The address field must exist but may be empty; only the name is required.
        if (parts.size() < 5 || parts[2].empty()) continue; // no name or no address: no station
        entries.push_back({std::string(parts[2]), std::string(keyOf(line))});
    }
    return entries;
}

std::optional<TStation> stationByKey(std::string_view list, std::string_view key) {
    for (std::string_view line : splitLines(list)) {
        if (isComment(line) || keyOf(line) != key) continue;
        const std::vector<std::string_view> parts = fields(line);
        if (parts.size() < 5) continue;
        // The name and country are kept as they stand, while the address and logo are trimmed.
        TStation station{
            std::string(parts[2]), std::string(trimmed(parts[4])), std::string(parts[3]),
            parts.size() > 5 && !trimmed(parts[5]).empty() ? std::string(trimmed(parts[5]))
                                                           : std::string(kDefaultStationLogo)};
        return station;
    }
    return std::nullopt;
}

TStation defaultStation(std::string_view serviceAddress) {
    // The country is the name of the first table entry, "Russian Federation".
    return {"Lumora Radio", online::serviceUrl(serviceAddress, kServiceStationPath),
            kCountries[0].name, "RRADIO_LOGO_LUMORA"};
}

std::string shippedStationList(std::string_view serviceAddress) {
    const TStation station = defaultStation(serviceAddress);
    std::string list =
        "# One station a line, fields separated by \"#\": country code (3 characters, e.g. RUS, "
        "USA, DE0), station key (7 characters), station name, country name, stream address "
        "(http or https), logo name in ZovRadio02.dll (may stay empty). Lines beginning with "
        "\"#\" are comments.\r\n";
    // The data line is built from the same code, key and default station, so stationByKey(list,
    // kHouseStationKey) finds it again.
    list += std::string(kCountries[0].code) + "#" + std::string(kHouseStationKey) + "#" +
            station.name + "#" + station.country + "#" + station.address + "#" + station.logo +
            "\r\n";
    return list;
}

TRadioSettings defaultRadioSettings(std::string_view serviceAddress) {
    TRadioSettings settings;
    settings.station = defaultStation(serviceAddress);
    return settings;
}

void readRadioSettings(std::string_view text, TRadioSettings& settings) {
    const std::vector<std::string_view> lines = splitLines(text, 8);
    auto line = [&](std::size_t i) -> std::optional<std::string_view> {
        if (i < lines.size()) return lines[i];
        return std::nullopt;
    };
    // Each present line overrides its field, and missing lines leave it as it was.
    if (auto v = line(0)) settings.station.name = std::string(*v);
    if (auto v = line(1)) settings.station.address = std::string(trimmed(*v));
    if (auto v = line(2)) settings.station.country = std::string(*v);
    if (auto v = line(3)) settings.station.logo = std::string(trimmed(*v));
    // Only "1" after trimming switches the radio on; any other text switches it off.
    if (auto v = line(4)) settings.on = trimmed(*v) == "1";
    if (auto v = line(5))
        if (auto volume = number(trimmed(*v)); volume && *volume >= 0 && *volume <= 100)
            settings.volume = *volume;
    if (auto v = line(6))
        if (auto country = number(trimmed(*v));
            country && *country >= 0 && *country < kRadioCountryCount)
            settings.country = *country;
}

std::string radioSettingsText(const TRadioSettings& settings, std::string_view serviceAddress) {
    const TStation& s = settings.station;
    const TRadioSettings& saved =
        s.name.empty() || s.address.empty() || s.country.empty() || s.logo.empty()
            ? defaultRadioSettings(serviceAddress)
            : settings;
    std::string text;
    for (const std::string& line :
         {saved.station.name, saved.station.address, saved.station.country, saved.station.logo,
          std::string(saved.on ? "1" : "0"), std::to_string(saved.volume),
          std::to_string(saved.country)})
        text += line + "\r\n";
    return text;
}

int radioVolumeUp(int volume) {
    // 95 rises to 100, and 100 stays at 100.
    return volume < 100 ? std::min(volume + 10, 100) : volume;
}

int radioVolumeDown(int volume) {
    return volume > 0 ? std::max(volume - 10, 0) : volume;
}

std::string volumePictureName(int volume) {
    // (volume + 9) / 10 rounds up: 0 gives 0, 1 to 10 give 1, 11 gives 2 and 100 gives 10; the two
    // digits follow as "00" to "10".
    const int step = std::clamp((volume + 9) / 10, 0, 10);
    std::string name = "RRADIO_VOLUME";
    name += static_cast<char>('0' + step / 10);
    name += static_cast<char>('0' + step % 10);
    return name;
}

} // namespace vantor
