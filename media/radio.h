#pragma once
// The internet radio's files: the station list ("ZovRadio.rad" on disk, "ZovRadio.ser" when
// fetched from the service), the radio settings "ZovRadio.ini" and the countries stations are
// filed under. Texts are 8-bit ANSI (code page 1251), as the files hold them.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

inline constexpr const char* kStationListFile = "ZovRadio.rad";
inline constexpr const char* kServerStationListFile = "ZovRadio.ser";
inline constexpr const char* kRadioSettingsFile = "ZovRadio.ini";
inline constexpr const char* kRadioPack = "ZovRadio02.dll";
inline constexpr const char* kDefaultStationLogo = "RRADIO_LOGO_RADIOUN";
// Where the service keeps its station list and streams.
inline constexpr std::string_view kStationListPath = "/radio/ZovRadio.ser";
// The service's own station, the house station.
inline constexpr std::string_view kHouseStationKey = "LUMORA1";
inline constexpr std::string_view kServiceStationPath = "/radio/stream/LUMORA1";

struct TRadioCountry {
    const char* name; // as shown
    const char* code; // three characters, as the station list files them
};
inline constexpr int kRadioCountryCount = 28;
std::span<const TRadioCountry> radioCountries();

struct TStation {
    std::string name;
    std::string address;
    std::string country;
    std::string logo;
    bool operator==(const TStation&) const = default;
};

// A station of the chosen country as the station box lists it.
struct TStationEntry {
    std::string name;
    std::string key; // positions 5 to 11 of its line
};

// The stations of a country, in the list's order; comment lines ("#" first) are skipped.
std::vector<TStationEntry> stationsOfCountry(std::string_view list, int countryIndex);
// The first station whose key is `key`, with the default logo when its logo field is empty.
std::optional<TStation> stationByKey(std::string_view list, std::string_view key);

// The game's own station on the service at `serviceAddress` (its root is taken).
TStation defaultStation(std::string_view serviceAddress);

// The station list the program seeds into the shared folder: a comment telling how a line is
// made, and the service's own station.
std::string shippedStationList(std::string_view serviceAddress);

struct TRadioSettings {
    TStation station;
    bool on = false;
    int volume = 30; // 0..100
    int country = 0; // index into radioCountries()
    bool operator==(const TRadioSettings&) const = default;
};

TRadioSettings defaultRadioSettings(std::string_view serviceAddress);
// Reads the seven lines over `settings`: station name, address, country, logo, "1" on, volume,
// country index. A line missing or out of range keeps what `settings` held.
void readRadioSettings(std::string_view text, TRadioSettings& settings);
// The seven lines, each ended by CR LF. A station with an empty name, address, country or logo
// is not saved: the default station, off, volume 30 and the first country are.
std::string radioSettingsText(const TRadioSettings& settings, std::string_view serviceAddress);

// Volume steps of the radio window: ten up to 100, ten down to 0.
int radioVolumeUp(int volume);
int radioVolumeDown(int volume);
// "RRADIO_VOLUME00" for 0, "...01" for 1 to 10, ... "...10" for 91 to 100.
std::string volumePictureName(int volume);

} // namespace vantor
