#pragma once
// Calendar arithmetic on civil (Gregorian) dates: the leap rule, weekdays, days of the year and
// the two Easter computations the movable holidays hang on.

namespace vantor::calendar {

struct TDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    friend bool operator==(const TDate&, const TDate&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month); // 0 for a month that is not 1..12
bool isValidDate(const TDate& date);
// 1 for 1 January.
int dayOfYear(const TDate& date);
// The date of a day of the year; nullopt-like {0,0,0} when the day lies outside the year.
TDate fromDayOfYear(int year, int day);
// 1 Sunday, 2 Monday, ... 7 Saturday.
int weekday(const TDate& date);

// Easter of the Eastern churches (Julian computus, given as a civil date).
TDate orthodoxEaster(int year);
// Easter of the Western churches (Gregorian computus).
TDate catholicEaster(int year);

} // namespace vantor::calendar
