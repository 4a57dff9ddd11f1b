#include "calendar/dates.h"

namespace vantor::calendar {
namespace {

// Day numbers counted from a fixed origin, for moving between the two calendars.
long civilToDays(int y, int m, int d) {
    // Days since 1 March of year 0 in the proleptic Gregorian calendar.
    const int a = m <= 2 ? 1 : 0;
    const long yy = y - a;
    const long mm = m + 12 * a - 3;
    return 365 * yy + yy / 4 - yy / 100 + yy / 400 + (153 * mm + 2) / 5 + d - 1;
}

long julianToDays(int y, int m, int d) {
    // The same origin, counted in the Julian calendar: the two differ by two days at year 0.
    const int a = m <= 2 ? 1 : 0;
    const long yy = y - a;
    const long mm = m + 12 * a - 3;
    return 365 * yy + yy / 4 + (153 * mm + 2) / 5 + d - 1 - 2;
}

TDate daysToCivil(long days) {
    // The inverse of civilToDays for the years the calendar shows (positive years).
    const long era = days / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return kDays[month] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

bool isValidDate(const TDate& date) {
    return date.year >= 1 && date.year <= 9999 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

int dayOfYear(const TDate& date) {
    int n = date.day;
    for (int m = 1; m < date.month && m <= 12; ++m) n += daysInMonth(date.year, m);
    return n;
}

TDate fromDayOfYear(int year, int day) {
    if (day < 1) return {};
    for (int m = 1; m <= 12; ++m) {
        const int n = daysInMonth(year, m);
        if (day <= n) return {year, m, day};
        day -= n;
    }
    return {};
}

int weekday(const TDate& date) {
    // civilToDays(2000, 3, 1) fell on a Wednesday.
    const long delta = civilToDays(date.year, date.month, date.day) - civilToDays(2000, 3, 1);
    const long w = ((delta % 7) + 7 + 3) % 7; // 0 Sunday
    return static_cast<int>(w) + 1;
}

TDate orthodoxEaster(int year) {
    const int d = (19 * (year % 19) + 15) % 30;
    const int e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + 6) % 7;
    const bool april = d + e > 9;
    const int month = april ? 4 : 3;
    const int day = april ? d + e - 9 : 22 + d + e;
    // The Julian date taken over to the civil calendar: 13 days from 1900 to 2099, one more
    // each century after, as the two calendars drift apart.
    return daysToCivil(julianToDays(year, month, day));
}

TDate catholicEaster(int year) {
    const int g = year % 19 + 1;
    const int c = year / 100 + 1;
    const int x = 3 * c / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int dd = 5 * year / 4 - x - 10;
    int e = (11 * g + 20 + z - x) % 30;
    if (e < 0) e += 30;
    if ((e == 25 && g > 11) || e == 24) ++e;
    int n = 44 - e;
    if (n < 21) n += 30;
    n = n + 7 - (dd + n) % 7;
    return n > 31 ? TDate{year, 4, n - 31} : TDate{year, 3, n};
}

} // namespace vantor::calendar
