#pragma once
// GET /top: the world tables as one page a player can open in any browser and share. The
// page is rendered on the service from the store, in UTF-8, every text escaped.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::service {

class TServiceStore;

struct TTopPageRow {
    std::string place;   // the rank or the row number
    std::string country; // a "d-nnn" code, whose flag is shown; empty: no flag
    std::string sex;     // "M", "W" or empty
    std::string nick, where, value;
};

struct TTopPageTable {
    std::string heading;
    bool read = false; // false: the store could not be read
    bool counted = false;
    std::int64_t count = 0;
    std::vector<TTopPageRow> rows;
};

struct TTopPage {
    std::vector<TTopPageTable> tables;
    std::vector<std::pair<std::string, std::string>> statistics; // label, value
    bool statisticsRead = false;
};

// The texts of a browser: & < > " ' as entities.
std::string htmlEscape(std::string_view text);

// The page's content from the store (texts turned from code page 1251 into UTF-8).
TTopPage readTopPage(TServiceStore& store);

// The whole HTML document. `flagUrl` gives the picture address of a country code, or "" when
// there is no flag for it.
std::string renderTopPage(const TTopPage& page,
                          const std::function<std::string(std::string_view code)>& flagUrl);

// Where the flag pictures lie: the 16 x 11 PNG files of the flags package, by ISO code, as
// Debian installs them or as installed by hand.
inline constexpr std::string_view kFlagFolders[] = {"/usr/share/flags/countries/16x11",
                                                    "/usr/local/share/flags/countries/16x11"};

} // namespace vantor::service
