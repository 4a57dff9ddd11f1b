#pragma once
// The 14 x 12 flags the country pickers and the rating lists draw before a country's name. The
// pictures come from the famfamfam flag set installed with the system (Debian's
// famfamfam-flag-png puts them in /usr/share/flags/countries/16x11); a country the set lacks,
// and every country when the set is not installed, gets a drawn placeholder.

#include "online/countries.h"

#include <QImage>
#include <QList>
#include <QString>
#include <string_view>

namespace vantor {

inline constexpr int kFlagWidth = 14;
inline constexpr int kFlagHeight = 12;

// The folder of the 16 x 11 flags: "flags/countries/16x11" under the first of the desktop's data
// folders ($XDG_DATA_HOME, then $XDG_DATA_DIRS, by default /usr/local/share and /usr/share) that
// holds it; empty when none does.
QString flagFolder();

// The flag of a country (a placeholder when it has no picture), 14 x 12.
QImage countryFlag(const online::TCountry& country);
// The flag of a "d-nnn" code; the placeholder of an unknown country for a code naming none.
QImage countryFlag(std::string_view code);

// A continent's image list (ILEuro, ILAsia, ILNAme, ILSAme, ILOcea, ILAfri for 1..6), indexed by
// the country number; empty for another number.
QList<QImage> continentFlags(int continent);

} // namespace vantor
