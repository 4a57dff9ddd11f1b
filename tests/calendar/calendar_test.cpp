// The calendar pages decided without drawing: the date rules, the holiday table, the hints and
// what each page shows.
#include "calendar/calendar.h"
#include "calendar/holiday_table.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vantor::calendar {
namespace {

// Years divisible by 4 are leap except centuries not divisible by 400, so 1900 is not and 2000 is.
// Day 256 falls a day earlier in a leap year, and day 366 of a common year gives an empty TDate.
TEST(CalendarDates, GregorianLeapRule) {
    const struct {
        int year;
        bool leap;
    } cases[] = {{2023, false}, {2024, true}, {1900, false}, {2000, true}, {2100, false}};
    for (const auto& c : cases) EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2023, 2), 28);
    EXPECT_EQ(dayOfYear({2024, 9, 12}), 256);
    EXPECT_EQ(dayOfYear({2023, 9, 13}), 256);
    EXPECT_EQ(fromDayOfYear(2024, 366), (TDate{2024, 12, 31}));
    EXPECT_EQ(fromDayOfYear(2023, 366), TDate{});
}

// Weekdays are numbered from 1 for Sunday to 7 for Saturday, as the cases' comments show with
// Monday as 2.
TEST(CalendarDates, Weekdays) {
    EXPECT_EQ(weekday({2022, 5, 9}), 2);   // Monday
    EXPECT_EQ(weekday({2024, 3, 31}), 1);  // Sunday
    EXPECT_EQ(weekday({2000, 1, 1}), 7);   // Saturday
    EXPECT_EQ(weekday({2026, 12, 12}), 7); // Saturday
}

// Each year is checked under both rules, and in 2025 the two coincide.
TEST(CalendarDates, Easters) {
    const struct {
        int year;
        TDate orthodox, catholic;
    } cases[] = {
        {2018, {2018, 4, 8}, {2018, 4, 1}},
        {2021, {2021, 5, 2}, {2021, 4, 4}},
        {2024, {2024, 5, 5}, {2024, 3, 31}},
        {2025, {2025, 4, 20}, {2025, 4, 20}},
        {2019, {2019, 4, 28}, {2019, 4, 21}},
        {2008, {2008, 4, 27}, {2008, 3, 23}},
        // From 2100 the Julian calendar is 14 days behind.
        {2100, {2100, 5, 2}, {2100, 3, 28}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orthodoxEaster(c.year), c.orthodox) << c.year;
        EXPECT_EQ(catholicEaster(c.year), c.catholic) << c.year;
    }
}

// Beyond the field checks, every row must resolve to a day of the leap year 2024. Each of the 366
// days is tried, and the row falls when the resolved date has that day and month.
TEST(HolidayTable, EveryRowIsWellFormed) {
    std::set<std::string> codes = {"ALL", "ENG", "RUS", "DEU", "FRA", "ISP", "USA", "PRA", "KAT"};
    ASSERT_EQ(holidayTable().size(), 86u);
    for (std::string_view text : holidayTable()) {
        SCOPED_TRACE(std::string(text));
        const auto row = parseHolidayRow(text);
        ASSERT_TRUE(row);
        EXPECT_TRUE(codes.contains(row->Who));
        EXPECT_EQ(row->Res.size(), 9u);
        EXPECT_TRUE(row->Res.starts_with("R_"));
        for (const std::string& name : row->Str) EXPECT_FALSE(name.empty());
        // Every row falls on some day of a leap year.
        bool falls = false;
        for (int doy = 1; doy <= 366 && !falls; ++doy) {
            const TDate d = fromDayOfYear(2024, doy);
            const auto date = resolveHolidayDate(*row, d);
            falls = date && date->day == d.day && date->month == d.month;
        }
        EXPECT_TRUE(falls);
    }
}

TEST(HolidayTable, DamagedRowsAreSkipped) {
    // Rows with missing fields or malformed day, month or movable parts are dropped. The last row
    // has an unterminated third name, which leaves that name empty while the row itself is kept.
    const std::string_view table[] = {
        "",
        "01.01.0000",
        "01.01.0000#ALL#R_NEWYEAR",
        "xx.01.0000#ALL#R_NEWYEAR#a#b#",
        "01.13.0000#ALL#R_NEWYEAR#a#b#",
        "pasha.p*07#PRA#R_PASHA00#a#b#",
        "pasha.k+9x#KAT#R_PASHA00#a#b#",
        "****9.2.01#USA#R_USAFLAG#a#b#",
        "****1.8.01#USA#R_USAFLAG#a#b#",
        "01.01.0000#ALL#R_NEWYEAR#Новый год#New Year#Neujahr", // unterminated third name
    };
    const std::vector<TInfoX> found = holidaysOn({2024, 1, 1}, table);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Str[languageIndex(TLanguage::English)], "New Year");
    EXPECT_TRUE(found[0].Str[languageIndex(TLanguage::German)].empty());
}

// Nine rows fall on one day, but only six are returned in table order, so the sixth is row 5.
TEST(HolidayTable, NoMoreThanSixHolidaysADay) {
    std::vector<std::string> rows;
    for (int i = 0; i < 9; ++i)
        rows.push_back("03.03.0000#ALL#R_LOVE000#r#e" + std::to_string(i) + "#");
    std::vector<std::string_view> table(rows.begin(), rows.end());
    const auto found = holidaysOn({2024, 3, 3}, table);
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(found[5].Str[0], "e5");
}

// Returns the picture names of a page in drawing order.
std::vector<std::string> pictures(const TCalendarPage& page) {
    std::vector<std::string> names;
    for (const auto& p : page.pictures) names.push_back(p.name);
    return names;
}

// Returns the Res of every row of the full table that falls on date, in table order.
std::vector<std::string> holidayPictures(const TDate& date) {
    std::vector<std::string> names;
    for (const TInfoX& row : holidaysOn(date)) names.push_back(row.Res);
    return names;
}

using Names = std::vector<std::string>;

// Pictures are listed in table order, so a day with several holidays gives several names, and a
// day on which both Easters fall gives the same picture twice. Day 256 gives R_ALLPROG in a common
// and a leap year alike. A third-weekday rule matches only the third one.
TEST(CalendarPages, MovableHolidaysFallOnTheirDays) {
    const struct {
        TDate date;
        Names pictures;
    } cases[] = {
        {{2018, 4, 8}, {"R_PASHA00"}},                           // Orthodox Easter
        {{2018, 4, 1}, {"R_FOOLDAY", "R_PRAKRES", "R_PASHA00"}}, // and Catholic Easter
        {{2021, 5, 2}, {"R_PASHA00"}},
        {{2021, 4, 25}, {"R_PRAKRES"}},
        {{2024, 3, 31}, {"R_PASHA00"}},
        {{2024, 3, 29}, {"R_KATCROS"}},
        {{2024, 2, 14}, {"R_LOVE000", "R_KATASHE"}}, // Ash Wednesday on Valentine's day
        {{2023, 9, 13}, {"R_ALLPROG"}},
        {{2023, 9, 12}, {}},
        {{2024, 9, 12}, {"R_ALLPROG"}},
        {{2024, 9, 13}, {}},
        {{2024, 1, 15}, {"R_USAFLAG"}},  // third Monday of January
        {{2024, 1, 22}, {}},             // the fourth is not
        {{2024, 11, 28}, {"R_USABLAG"}}, // fourth Thursday of November
        {{2024, 11, 11}, {"R_POPPY00", "R_FRAVICT", "R_LANTERN", "R_USAVETR"}},
        {{2025, 4, 20}, {"R_PASHA00", "R_PASHA00"}}, // both Easters on one day
    };
    for (const auto& c : cases)
        EXPECT_EQ(holidayPictures(c.date), c.pictures)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

// The l form picks the last such weekday of the month, so the one a week earlier does not match.
// In a leap February the last one is the leap day.
TEST(CalendarPages, LastWeekdayForm) {
    const std::string_view table[] = {"****l.2.05#USA#R_USAFLAG#r#Memorial Day#"};
    EXPECT_EQ(holidaysOn({2024, 5, 27}, table).size(), 1u);
    EXPECT_EQ(holidaysOn({2024, 5, 20}, table).size(), 0u);
    const std::string_view february[] = {"****l.5.02#ALL#R_LOVE000#r#e#"};
    EXPECT_EQ(holidaysOn({2024, 2, 29}, february).size(), 1u); // Thursday, leap year
    EXPECT_EQ(holidaysOn({2024, 2, 22}, february).size(), 0u);
}

// There are three pages: day, year and holiday. The holiday page's hint adds the anniversary count
// and the country note, in the page's language.
TEST(CalendarPages, VictoryDayHintCountsTheYears) {
    const TCalendarPages pages = buildCalendarPages({2022, 5, 9}, TLanguage::English);
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(pictures(pages.pages[2]), (Names{"R_BASE", "R_RUSORDN"}));
    EXPECT_EQ(pages.pages[2].hint, "Victory Day (77-th anniversary, Russian Festival)");
    const TCalendarPages russian = buildCalendarPages({2022, 5, 9}, TLanguage::Russian);
    EXPECT_EQ(russian.pages[2].hint, "День Победы (77-я годовщина, Российский праздник)");
    EXPECT_EQ(russian.pages[0].texts[1].text, "Мая");
    EXPECT_EQ(russian.pages[0].texts[0].text, "9");
}

// The year 0000 adds no anniversary. A year before the page's year adds one, 2022 less 1945 giving
// 77, while a later or non-numeric year adds nothing. A known country code adds its note, and an
// unknown one gets only the anniversary.
TEST(CalendarPages, HintForms) {
    TInfoX row;
    row.Str[0] = "Name";
    const struct {
        const char* year;
        const char* who;
        const char* hint;
    } cases[] = {
        {"0000", "ALL", "Name"},
        {"0000", "KAT", "Name (Catholic feast)"},
        {"1945", "XYZ", "Name (77-th anniversary)"},
        {"1945", "ENG", "Name (77-th anniversary, Holiday UK)"},
        {"2030", "ALL", "Name"}, // an event still to come has no anniversary
        {"19x5", "ALL", "Name"},
    };
    for (const auto& c : cases) {
        row.Year = c.year;
        row.Who = c.who;
        EXPECT_EQ(holidayHint(row, 2022, TLanguage::English), c.hint) << c.year << c.who;
    }
}

// The day page holds the number at top 22, size 12, and the month name at top 42, size 8, with the
// zodiac picture at 17,65. The year page puts its animal at 3,27. The loop checks that the last
// page for the first day of each year is the New Year page.
TEST(CalendarPages, NewYearDayPageYearPageAndHoliday) {
    const TCalendarPages pages = buildCalendarPages({2024, 1, 1}, TLanguage::English);
    ASSERT_EQ(pages.count(), 3);
    const TCalendarPage& day = pages.pages[0];
    EXPECT_EQ(pictures(day), (Names{"R_BASE", "R_10"}));
    EXPECT_EQ(day.hint, "Capricorn");
    ASSERT_EQ(day.texts.size(), 2u);
    EXPECT_EQ(day.texts[0].text, "1");
    EXPECT_EQ(day.texts[0].top, 22);
    EXPECT_EQ(day.texts[0].size, 12);
    EXPECT_FALSE(day.texts[0].red); // a Monday
    EXPECT_EQ(day.texts[1].text, "January");
    EXPECT_EQ(day.texts[1].top, 42);
    EXPECT_EQ(day.texts[1].size, 8);
    EXPECT_EQ(day.pictures[1].x, 17);
    EXPECT_EQ(day.pictures[1].y, 65);
    EXPECT_EQ(pictures(pages.pages[1]), (Names{"R_BASE", "R_VOSDRAG"}));
    EXPECT_EQ(pages.pages[1].hint, "Year Of The Dragon");
    EXPECT_EQ(pages.pages[1].pictures[1].x, 3);
    EXPECT_EQ(pages.pages[1].pictures[1].y, 27);
    EXPECT_EQ(pictures(pages.pages[2]), (Names{"R_BASE", "R_NEWYEAR"}));
    EXPECT_EQ(pages.pages[2].hint, "New Year");
    // Every year has its New Year page.
    for (int year = 2020; year <= 2031; ++year)
        EXPECT_EQ(buildCalendarPages({year, 1, 1}, TLanguage::English).pages.back().hint,
                  "New Year");
}

// The month name shrinks with its letter count, not its bytes: nine letters give size 7, and a
// Cyrillic eight-letter name in sixteen bytes gives 8. Passing 20 as the extra argument sets the
// day number's size to 20.
TEST(CalendarPages, SundayIsRedAndLongMonthsAreSmaller) {
    const TCalendarPages sunday = buildCalendarPages({2024, 9, 1}, TLanguage::English);
    EXPECT_TRUE(sunday.pages[0].texts[0].red);
    EXPECT_EQ(sunday.pages[0].texts[1].text, "September");
    EXPECT_EQ(sunday.pages[0].texts[1].size, 7); // nine letters
    const TCalendarPages russian = buildCalendarPages({2024, 9, 2}, TLanguage::Russian);
    EXPECT_EQ(russian.pages[0].texts[1].text, "Сентября");
    EXPECT_EQ(russian.pages[0].texts[1].size, 8); // eight letters, sixteen bytes
    EXPECT_EQ(buildCalendarPages({2024, 9, 1}, TLanguage::English, 20, 10).pages[0].texts[0].size,
              20);
}

// Signs are numbered 1 to 12, and each boundary day given belongs to the sign listed; the leap day
// falls in sign 12. Picture names pad the sign to two digits.
TEST(CalendarPages, ZodiacRangesAndYearAnimals) {
    const struct {
        int month, day, sign;
    } signs[] = {{3, 20, 12}, {3, 21, 1},  {4, 20, 1},  {4, 21, 2},  {6, 21, 3},
                 {6, 22, 4},  {8, 23, 5},  {8, 24, 6},  {9, 23, 6},  {9, 24, 7},
                 {10, 24, 8}, {11, 22, 8}, {11, 23, 9}, {12, 21, 9}, {12, 22, 10},
                 {1, 20, 10}, {1, 21, 11}, {2, 20, 11}, {2, 21, 12}, {2, 29, 12}};
    for (const auto& s : signs)
        EXPECT_EQ(zodiacSign(s.month, s.day), s.sign) << s.month << "/" << s.day;
    EXPECT_EQ(zodiacPicture(1), "R_01");
    EXPECT_EQ(zodiacPicture(12), "R_12");
    const struct {
        int year;
        const char* picture;
    } animals[] = {{2020, "R_VOSKRIS"}, {2021, "R_VOSBULL"}, {2016, "R_VOSMONK"},
                   {2017, "R_VOSPETU"}, {2019, "R_VOSPIG0"}, {2027, "R_VOSKOZA"}};
    for (const auto& a : animals) EXPECT_EQ(yearAnimalPicture(yearAnimal(a.year)), a.picture);
}

// The list must hold no duplicate, and must include every picture that any page of any of the 366
// days of a leap year draws.
TEST(CalendarPages, PictureNamesCoverEveryPage) {
    const std::vector<std::string> names = calendarPictureNames();
    const std::set<std::string> known(names.begin(), names.end());
    EXPECT_EQ(known.size(), names.size());
    EXPECT_TRUE(known.contains("R_BASE"));
    for (int doy = 1; doy <= 366; ++doy)
        for (const TCalendarPage& page :
             buildCalendarPages(fromDayOfYear(2024, doy), TLanguage::English).pages)
            for (const TPagePicture& p : page.pictures)
                EXPECT_TRUE(known.contains(p.name)) << p.name;
}

// An impossible date, such as the leap day of a common year or an all-zero date, yields no pages
// rather than an error.
TEST(CalendarPages, AnImpossibleDateHasNoPages) {
    EXPECT_EQ(buildCalendarPages({2023, 2, 29}, TLanguage::English).count(), 0);
    EXPECT_EQ(buildCalendarPages({0, 0, 0}, TLanguage::English).count(), 0);
}

} // namespace
} // namespace vantor::calendar
