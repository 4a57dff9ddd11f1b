#pragma once
// The built-in holiday table: 86 rows of text, each "date#group#picture#" followed by the
// holiday's name in ten languages, each name ended by "#". Positions (counted from 1): 1-10
// the date field, 12-14 the group code, 16-24 the picture name, the names from 26 in the order
// Russian, English, German, French, Spanish, Chinese, Italian, Czech, Japanese, Korean.
//
// Date fields: "dd.mm.yyyy" (yyyy "0000" every year, otherwise the year of the event, whose
// anniversary the hint counts); "pasha.p000" Orthodox Easter and "pasha.p+dd"/"pasha.p-dd"
// days from it; "pasha.k000" and "pasha.k±dd" the same from Catholic Easter; "****w.d.mm" the
// w-th weekday d (1 Sunday ... 7 Saturday) of month mm; "****l.d.mm" the last weekday d of mm.

#include <array>
#include <string_view>

namespace vantor::calendar {

inline constexpr int kHolidayRows = 86;

const std::array<std::string_view, kHolidayRows>& holidayTable();

} // namespace vantor::calendar
