#pragma once
// The calendar pages of the main menu, decided without drawing: which holidays fall on a day,
// what each page shows and the hint each page carries. The window draws the pages from this.

#include "calendar/dates.h"
#include "i18n/language.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::calendar {

// One row of the holiday table, taken apart. `Str` is indexed by interface language (0 English,
// 1 Russian, ...), whatever order the row gives the names in.
struct TInfoX {
    std::string Date; // the date field as written ("09.05.1945", "pasha.p-07", "****3.2.01")
    std::string Year; // "0000" for a yearly holiday, else the year of the event
    std::string Who;  // group code
    std::string Res;  // picture name
    std::array<std::string, kLanguageCount> Str;
};

// A row of the table's form; nullopt when it is too short or its fields are not where they
// belong. Names missing at the end of a row are left empty.
std::optional<TInfoX> parseHolidayRow(std::string_view row);

// The row's date in `year` as day and month (the year of a fixed row is not compared), or
// nullopt when the row does not fall in that year or its date field is not understood. A
// weekday row only resolves when `today` is that weekday, as the page is built for today.
struct TDayMonth {
    int day = 0, month = 0;
    friend bool operator==(const TDayMonth&, const TDayMonth&) = default;
};
std::optional<TDayMonth> resolveHolidayDate(const TInfoX& row, const TDate& today);

// The holidays of `today` in table order, at most six (a calendar has six holiday pages).
inline constexpr int kMaxHolidayPages = 6;
std::vector<TInfoX> holidaysOn(const TDate& today, std::span<const std::string_view> table);
std::vector<TInfoX> holidaysOn(const TDate& today); // the built-in table

// The group's name as hints show it; empty for "ALL" and unknown codes.
std::string_view holidayGroupName(std::string_view who, TLanguage language);
// Name, then in parentheses the anniversary and the group name, when there are such.
std::string holidayHint(const TInfoX& row, int currentYear, TLanguage language);

// Sign of the zodiac 1 (Aries) .. 12 (Pisces); its picture is "R_01" .. "R_12".
int zodiacSign(int month, int day);
std::string zodiacPicture(int sign);
std::string_view zodiacName(int sign, TLanguage language);
// Animal of the civil year 1 (rat) .. 12 (pig); no shift for the lunar new year.
int yearAnimal(int year);
std::string_view yearAnimalPicture(int animal);
std::string_view yearAnimalName(int animal, TLanguage language);
// The month as the day page writes it (Russian and Czech in the genitive).
std::string_view monthName(int month, TLanguage language);

// The pictures of every page: the blank page, the signs, the animals and every holiday
// picture of the built-in table, each once.
std::vector<std::string> calendarPictureNames();
inline constexpr const char* kCalendarPack = "ZovCalendar01.dll";
inline constexpr const char* kBlankPage = "R_BASE";

// ---- the pages ----

inline constexpr int kPageWidth = 60;
inline constexpr int kPageHeight = 100;

struct TPagePicture {
    std::string name;
    int x = 0, y = 0;
};

// A text centred across the page with its top at `top`.
struct TPageText {
    std::string text;
    int top = 0;
    int size = 0; // font size in points
    bool red = false;
    bool bold = false;
};

struct TCalendarPage {
    std::vector<TPagePicture> pictures; // drawn in this order, the blank page first
    std::vector<TPageText> texts;
    std::string hint;
};

// Page 1 is the day page, page 2 the year page, pages 3 on the holidays of the day.
struct TCalendarPages {
    std::vector<TCalendarPage> pages;
    int count() const { return static_cast<int>(pages.size()); }
};

// The pages of `today` in the interface language. A size of 0 keeps the default (12 for the
// day number, 8 for the month name).
TCalendarPages buildCalendarPages(const TDate& today, TLanguage language, int daySize = 0,
                                  int monthSize = 0);

} // namespace vantor::calendar
