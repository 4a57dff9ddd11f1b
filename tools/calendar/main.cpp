// vantor-calendar: prints the calendar pages of a day, one line a page:
//
//   PAGE <TAB> PICTURES <TAB> HINT [<TAB> DATE TEXT]
//
// PICTURES are the resource names the page draws, in drawing order, separated by commas; the
// day page (page 1) adds its date as drawn, the day number and the month name. Texts are UTF-8.
//
//   vantor-calendar --date YYYY-MM-DD [--language N]
//
// N is the interface language, 0 English (the default) to 9 Korean.
#include "calendar/calendar.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace vantor;
using namespace vantor::calendar;

int usage(const std::string& problem) {
    std::fprintf(stderr,
                 "vantor-calendar: %s\n"
                 "usage: vantor-calendar --date YYYY-MM-DD [--language N]   (N: 0 English .. 9 "
                 "Korean)\n",
                 problem.c_str());
    return 2;
}

bool parseNumber(std::string_view s, int& value) {
    if (s.empty() || s.size() > 4) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool parseDate(std::string_view s, TDate& date) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    return parseNumber(s.substr(0, 4), date.year) && parseNumber(s.substr(5, 2), date.month) &&
           parseNumber(s.substr(8, 2), date.day) && isValidDate(date);
}

} // namespace

int main(int argc, char** argv) {
    TDate date;
    bool haveDate = false;
    int language = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--date" || arg == "--language") {
            if (i + 1 >= argc) return usage(std::string(arg) + " needs a value");
            const std::string_view value = argv[++i];
            if (arg == "--date") {
                if (!parseDate(value, date))
                    return usage("not a date of the form YYYY-MM-DD: " + std::string(value));
                haveDate = true;
            } else if (!parseNumber(value, language) || language > 9) {
                return usage("the language is a number from 0 to 9: " + std::string(value));
            }
        } else {
            return usage("unknown argument: " + std::string(arg));
        }
    }
    if (!haveDate) return usage("--date is required");

    const TCalendarPages pages = buildCalendarPages(date, languageFromIndex(language));
    for (int p = 0; p < pages.count(); ++p) {
        const TCalendarPage& page = pages.pages[p];
        std::string line = std::to_string(p + 1) + '\t';
        for (std::size_t k = 0; k < page.pictures.size(); ++k)
            line += (k ? "," : "") + page.pictures[k].name;
        line += '\t' + page.hint;
        if (!page.texts.empty()) {
            line += '\t';
            for (std::size_t k = 0; k < page.texts.size(); ++k)
                line += (k ? " " : "") + page.texts[k].text;
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
