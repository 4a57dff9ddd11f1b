/*
 * Turns the built-in holiday table and a date into calendar pages without drawing anything.
 * parseHolidayRow splits each table row into a TInfoX. resolveHolidayDate gives that row's day and
 * month in today's year: a fixed date, an offset from one of the two Easters, or a weekday of a
 * month. holidaysOn keeps the rows that land on today. buildCalendarPages then lays out a day page
 * (day number, month, zodiac sign), a year page (animal of the year) and one page per holiday,
 * each with a hint string; the name and picture lookups clamp their index to 1..12.
 */
#include "calendar/calendar.h"

#include "base/utf8.h"
#include "calendar/holiday_table.h"
#include "i18n/words.h"

#include <algorithm>

namespace vantor::calendar {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number of `n` digits at `at`, or -1.
int digits(std::string_view s, std::size_t at, std::size_t n) {
    // Also rejects a field that runs past the end, so callers may probe fixed positions of short
    // strings; any non-digit gives -1, as "4a" read with n = 2 does.
    if (at + n > s.size()) return -1;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (!isDigit(s[i])) return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// The row gives the names Russian first, then English; the interface counts English first.
constexpr TLanguage kRowLanguage[kLanguageCount] = {
    TLanguage::Russian,  TLanguage::English, TLanguage::German,  TLanguage::French,
    TLanguage::Spanish,  TLanguage::Chinese, TLanguage::Italian, TLanguage::Czech,
    TLanguage::Japanese, TLanguage::Korean};

// The row that moves to the 256th day in a leap year, found by its Russian name.
constexpr std::string_view kProgrammersDay = "День программиста";

// Reads the sign at position 8 and the two digits after it, then moves that many days from the
// given Easter within its year. For "pasha.k-02" the sign is '-' and the amount 2, so the result
// is two days before Catholic Easter.
std::optional<TDayMonth> easterOffsetDate(std::string_view field, const TDate& easter) {
    // "pasha.p000" is the base row; "pasha.p+40" or "pasha.p-07" count days from it.
    int offset = 0;
    if (field.size() < 10) return std::nullopt;
    const char sign = field[7];
    const int amount = digits(field, 8, 2);
    // '0' with "00" is the base row itself; a '0' followed by any other digits matches neither
    // branch and is rejected.
    if (sign == '0' && amount == 0) {
        offset = 0;
    } else if ((sign == '+' || sign == '-') && amount >= 0) {
        offset = sign == '+' ? amount : -amount;
    } else {
        return std::nullopt;
    }
    const TDate d = fromDayOfYear(easter.year, dayOfYear(easter) + offset);
    // fromDayOfYear answers {0,0,0} for a day before 1 or past the year's end, so an offset
    // crossing the start or end of the year yields no date rather than a wrapped one.
    if (d.year == 0) return std::nullopt; // the offset leaves the year
    return TDayMonth{d.day, d.month};
}

// Only answers for today: the row resolves to today's own day and month when today is the
// described weekday, otherwise nullopt, so no other day of the month is ever computed.
std::optional<TDayMonth> weekdayDate(std::string_view field, const TDate& today) {
    // "****w.d.mm": the w-th (or with "l" the last) weekday d of month mm.
    if (field.size() < 10 || field[5] != '.' || field[7] != '.') return std::nullopt;
    const int day = digits(field, 6, 1);
    const int month = digits(field, 8, 2);
    if (day < 1 || day > 7 || month < 1 || month > 12) return std::nullopt;
    if (today.month != month || weekday(today) != day) return std::nullopt;
    // An 'l' at position 5 asks for the last such weekday; in a 31-day month that means days 25 to
    // 31, since 24 = 31 - 7 is rejected.
    if (field[4] == 'l') {
        // One of the month's last seven days.
        if (today.day <= daysInMonth(today.year, month) - 7) return std::nullopt;
    } else {
        const int w = digits(field, 4, 1);
        // Day 15 gives (15 - 1) / 7 + 1 = 3, the third such weekday; days 1 to 7 are always the
        // first.
        if (w < 1 || (today.day - 1) / 7 + 1 != w) return std::nullopt;
    }
    return TDayMonth{today.day, today.month};
}

// Number of code points, for the "longer than eight characters" rule.
std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    // Counts the calls to nextUtf8 needed to step i to the end of the text, one per character,
    // rather than the byte count.
    for (std::size_t i = 0; i < text.size(); ++n) nextUtf8(text, i);
    return n;
}

} // namespace

// Fixed positions give the date, group and picture fields; the '#' checks at zero-based positions
// 10, 14 and 24 reject a row whose fields are shifted.
std::optional<TInfoX> parseHolidayRow(std::string_view row) {
    if (row.size() < 25 || row[10] != '#' || row[14] != '#' || row[24] != '#') return std::nullopt;
    TInfoX info;
    info.Date = std::string(row.substr(0, 10));
    info.Who = std::string(row.substr(11, 3));
    info.Res = std::string(row.substr(15, 9));
    // A date starting with a digit 0 to 3 is a "dd.mm.yyyy" row and carries its year; Easter and
    // weekday rows get "0000", which holidayHint treats as no anniversary.
    const bool fixed = row[0] >= '0' && row[0] <= '3';
    info.Year = fixed ? std::string(row.substr(6, 4)) : std::string("0000");
    std::size_t at = 25;
    // Names are read from '#' to '#' in row order and stored at the interface index of
    // kRowLanguage[k], so the first name lands in the Russian slot; reading ends after ten names,
    // at the row's end, or at a name with no closing '#', leaving later slots empty.
    for (std::size_t k = 0; k < kLanguageCount && at < row.size(); ++k) {
        const std::size_t end = row.find('#', at);
        if (end == std::string_view::npos) break; // a name must end with "#"
        info.Str[languageIndex(kRowLanguage[k])] = std::string(row.substr(at, end - at));
        at = end + 1;
    }
    return info;
}

std::optional<TDayMonth> resolveHolidayDate(const TInfoX& row, const TDate& today) {
    const std::string_view field = row.Date;
    if (field.size() < 10) return std::nullopt;
    if (field[0] >= '0' && field[0] <= '3') {
        if (field[2] != '.' || field[5] != '.') return std::nullopt;
        const int day = digits(field, 0, 2), month = digits(field, 3, 2);
        // Only the ranges are checked, not the month's length, so "31.04" resolves and can never
        // equal a real today.
        if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
        // In a leap year this row moves to 12 September: the months before it hold 31 + 29 + 31 +
        // 30 + 31 + 30 + 31 + 31 = 244 days, plus 12 makes day 256. The match is on the row's
        // Russian name.
        if (isLeapYear(today.year) && row.Str[languageIndex(TLanguage::Russian)] == kProgrammersDay)
            return TDayMonth{12, 9}; // the 256th day
        return TDayMonth{day, month};
    }
    // Both Easters are worked out from the year, so an offset row does not depend on where its
    // base row stands in the table.
    if (field.starts_with("pasha.p")) return easterOffsetDate(field, orthodoxEaster(today.year));
    if (field.starts_with("pasha.k")) return easterOffsetDate(field, catholicEaster(today.year));
    if (field.starts_with("****")) return weekdayDate(field, today);
    return std::nullopt;
}

// Parses and resolves every row on each call and stops after kMaxHolidayPages matches, so later
// rows of a crowded day are dropped; an invalid today gives an empty list.
std::vector<TInfoX> holidaysOn(const TDate& today, std::span<const std::string_view> table) {
    std::vector<TInfoX> found;
    if (!isValidDate(today)) return found;
    for (std::string_view text : table) {
        const std::optional<TInfoX> row = parseHolidayRow(text);
        if (!row) continue;
        const std::optional<TDayMonth> date = resolveHolidayDate(*row, today);
        // Dates are compared by day and month only, which is why a fixed row with any event year
        // still matches every year.
        if (!date || date->day != today.day || date->month != today.month) continue;
        found.push_back(*row);
        if (static_cast<int>(found.size()) == kMaxHolidayPages) break;
    }
    return found;
}

std::vector<TInfoX> holidaysOn(const TDate& today) {
    return holidaysOn(today, holidayTable());
}

// A linear search over the eight known codes; any other code, "ALL" included, gives an empty view
// and so no group in the hint.
std::string_view holidayGroupName(std::string_view who, TLanguage language) {
    static const std::pair<std::string_view, const WordEntry*> kGroups[] = {
        {"ENG", &words::HolidayGroupEng}, {"RUS", &words::HolidayGroupRus},
        {"DEU", &words::HolidayGroupDeu}, {"FRA", &words::HolidayGroupFra},
        {"ISP", &words::HolidayGroupIsp}, {"USA", &words::HolidayGroupUsa},
        {"PRA", &words::HolidayGroupPra}, {"KAT", &words::HolidayGroupKat}};
    for (const auto& [code, entry] : kGroups)
        if (code == who) return (*entry)[language];
    return {};
}

std::string holidayHint(const TInfoX& row, int currentYear, TLanguage language) {
    std::string hint = row.Str[languageIndex(language)];
    std::string anniversary;
    // A missing or malformed year gives -1 and "0000" gives 0, both failing the since > 0 test. An
    // event year of 1900 with a current year of 1950 gives "50" followed by the suffix word.
    const int since = row.Year.size() == 4 ? digits(row.Year, 0, 4) : -1;
    // A year of the event still to come counts no anniversary.
    if (since > 0 && currentYear > since)
        anniversary =
            std::to_string(currentYear - since) + std::string(words::AnniversarySuffix[language]);
    const std::string_view group = holidayGroupName(row.Who, language);
    // The three branches leave the parentheses out when both parts are empty, giving "Name
    // (50<suffix>, group)", "Name (50<suffix>)", "Name (group)" or the bare name.
    if (!anniversary.empty() && !group.empty())
        hint += " (" + anniversary + ", " + std::string(group) + ")";
    else if (!anniversary.empty())
        hint += " (" + anniversary + ")";
    else if (!group.empty())
        hint += " (" + std::string(group) + ")";
    return hint;
}

// Encodes dates as month * 100 + day and picks the sign with the latest start not after the key.
// 25 March is 325: the starts 121, 221 and 321 are not after it, the latest is 321, so Aries (1).
// The day is not checked against the month.
int zodiacSign(int month, int day) {
    // The first day of each sign, Aries to Pisces.
    static constexpr int kStart[13][2] = {{0, 0},   {3, 21}, {4, 21}, {5, 21},  {6, 22},
                                          {7, 23},  {8, 24}, {9, 24}, {10, 24}, {11, 23},
                                          {12, 22}, {1, 21}, {2, 21}};
    const int key = month * 100 + day;
    // Walk the signs from Capricorn's start backwards through the year.
    int sign = 10; // 1 to 20 January is still Capricorn
    int best = -1;
    for (int s = 1; s <= 12; ++s) {
        const int start = kStart[s][0] * 100 + kStart[s][1];
        if (start <= key && start > best) {
            best = start;
            sign = s;
        }
    }
    return sign;
}

std::string zodiacPicture(int sign) {
    const int s = std::clamp(sign, 1, 12);
    // Two digits with a leading zero: sign 7 gives "R_07", sign 12 gives "R_12"; an out-of-range
    // sign is clamped first.
    return std::string("R_") + static_cast<char>('0' + s / 10) + static_cast<char>('0' + s % 10);
}

std::string_view zodiacName(int sign, TLanguage language) {
    static const WordEntry* const kSigns[12] = {
        &words::Zodiac1, &words::Zodiac2,  &words::Zodiac3,  &words::Zodiac4,
        &words::Zodiac5, &words::Zodiac6,  &words::Zodiac7,  &words::Zodiac8,
        &words::Zodiac9, &words::Zodiac10, &words::Zodiac11, &words::Zodiac12};
    // Clamped like the picture, so sign 0 shows the first name and sign 13 the last.
    return (*kSigns[std::clamp(sign, 1, 12) - 1])[language];
}

namespace {
struct TAnimal {
    std::string_view picture;
    const WordEntry* name;
};
// Ordered rat to pig, matching the 1..12 numbers yearAnimal returns, so an animal's picture and
// name come from the same entry.
const TAnimal kAnimals[12] = {
    {"R_VOSKRIS", &words::YearOfTheRat},    {"R_VOSBULL", &words::YearOfTheOx},
    {"R_VOSTIGR", &words::YearOfTheTiger},  {"R_VOSRABB", &words::YearOfTheRabbit},
    {"R_VOSDRAG", &words::YearOfTheDragon}, {"R_VOSSNAK", &words::YearOfTheSnake},
    {"R_VOSHORS", &words::YearOfTheHorse},  {"R_VOSKOZA", &words::YearOfTheGoat},
    {"R_VOSMONK", &words::YearOfTheMonkey}, {"R_VOSPETU", &words::YearOfTheRooster},
    {"R_VOSDOG0", &words::YearOfTheDog},    {"R_VOSPIG0", &words::YearOfThePig}};
} // namespace

int yearAnimal(int year) {
    // year mod 12: 0 monkey, 1 rooster, 2 dog, 3 pig, 4 rat, ... 11 goat.
    const int r = ((year % 12) + 12) % 12;
    return (r + 8) % 12 + 1;
}

std::string_view yearAnimalPicture(int animal) {
    return kAnimals[std::clamp(animal, 1, 12) - 1].picture;
}

std::string_view yearAnimalName(int animal, TLanguage language) {
    return (*kAnimals[std::clamp(animal, 1, 12) - 1].name)[language];
}

std::string_view monthName(int month, TLanguage language) {
    static const WordEntry* const kMonths[12] = {&words::Month1,  &words::Month2,  &words::Month3,
                                                 &words::Month4,  &words::Month5,  &words::Month6,
                                                 &words::Month7,  &words::Month8,  &words::Month9,
                                                 &words::Month10, &words::Month11, &words::Month12};
    return (*kMonths[std::clamp(month, 1, 12) - 1])[language];
}

// Lists the blank page, then the 12 sign pictures and the 12 animal pictures, then holiday
// pictures in table order. A holiday picture already listed, by an earlier row or as a sign or
// animal picture, is not added again, and rows that fail to parse add nothing.
std::vector<std::string> calendarPictureNames() {
    std::vector<std::string> names{kBlankPage};
    for (int s = 1; s <= 12; ++s) names.push_back(zodiacPicture(s));
    for (int a = 1; a <= 12; ++a) names.emplace_back(yearAnimalPicture(a));
    for (std::string_view text : holidayTable()) {
        const std::optional<TInfoX> row = parseHolidayRow(text);
        if (row && std::find(names.begin(), names.end(), row->Res) == names.end())
            names.push_back(row->Res);
    }
    return names;
}

// An invalid today gives no pages at all. Otherwise there are always the day and year pages plus
// up to kMaxHolidayPages holiday pages, and non-positive sizes fall back to 12 and 8.
TCalendarPages buildCalendarPages(const TDate& today, TLanguage language, int daySize,
                                  int monthSize) {
    TCalendarPages result;
    if (!isValidDate(today)) return result;
    if (daySize <= 0) daySize = 12;
    if (monthSize <= 0) monthSize = 8;

    TCalendarPage day;
    day.pictures.push_back({kBlankPage, 0, 0});
    // The day number's top is 22 design units down the page; it is bold, and red on a Sunday
    // (weekday 1).
    day.texts.push_back({std::to_string(today.day), 22, daySize, weekday(today) == 1, true});
    const std::string_view month = monthName(today.month, language);
    day.texts.push_back(
        {std::string(month), 42, characters(month) > 8 ? monthSize - 1 : monthSize, false, false});
    const int sign = zodiacSign(today.month, today.day);
    // The sign picture sits at (17, 65) over the blank page, and the sign's name becomes the day
    // page's hint.
    day.pictures.push_back({zodiacPicture(sign), 17, 65});
    day.hint = std::string(zodiacName(sign, language));
    result.pages.push_back(std::move(day));

    TCalendarPage year;
    const int animal = yearAnimal(today.year);
    year.pictures.push_back({kBlankPage, 0, 0});
    // The year picture and every holiday picture share the (3, 27) position on the blank page.
    year.pictures.push_back({std::string(yearAnimalPicture(animal)), 3, 27});
    year.hint = std::string(yearAnimalName(animal, language));
    result.pages.push_back(std::move(year));

    // Holiday pages follow in table order, so page 3 shows the first matching row of the built-in
    // table.
    for (const TInfoX& row : holidaysOn(today)) {
        TCalendarPage page;
        page.pictures.push_back({kBlankPage, 0, 0});
        page.pictures.push_back({row.Res, 3, 27});
        page.hint = holidayHint(row, today.year, language);
        result.pages.push_back(std::move(page));
    }
    return result;
}

} // namespace vantor::calendar
