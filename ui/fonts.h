#pragma once
// Font names the settings and word tables use, mapped to the free families Debian ships, and
// the four font slots of the settings.

#include "settings/settings.h"

#include <QFont>
#include <string>

namespace vantor {

// Registers the substitutes ("Comic Sans MS" -> Comic Neue, and Comfortaa for Cyrillic and
// Greek; "Courier New" -> Liberation Mono, "FixedSys" -> DejaVu Sans Mono, "Arial" -> Liberation
// Sans; CJK -> Noto CJK). Registering again changes nothing.
void registerFontSubstitutes();

// A font slot's size ("decor", "serif", "fixed", "conew"; any other name uses "conew"'s
// scale): the size scaled by the slot's percentage, rounded.
int FontSize(const TSettings& settings, int size, const std::string& slot);
// The slot's font at FontSize(size, slot) points.
QFont slotFont(const TSettings& settings, const std::string& slot, int size, bool bold = false);
// The slot's font at a pixel height of FontSize(height, slot): the table's texts are sized in
// pixels of the scaled design.
QFont slotFontPx(const TSettings& settings, const std::string& slot, int height, bool bold = false);

} // namespace vantor
