#pragma once
// The texts the main window draws into its pictures (the round panel, the result panel, the
// opening title) with the font and the box each is drawn in. The drawing code and the tests use
// the same boxes, so a caption that would leave its frame in some language is caught by a test.

#include "settings/settings.h"
#include "ui/geometry.h"
#include "ui/text_fit.h"

#include <QString>
#include <array>

namespace vantor {

// "Round:" and the round number, inside the round panel's frame (coordinates of the panel).
TTextBox roundPanelCaption(const TSettings& settings, const TScale& s, int roundNumber);

// The verdict and the result line of a finished game, inside the result panel (coordinates of
// the panel, which is ScaleK(298) x ScaleK(194)).
std::array<TTextBox, 2> resultPanelLines(const TSettings& settings, const TScale& s,
                                         int gameResult);

// The game's name on the opening screen, inside the inner frame; the text is at most ten letters
// (a longer name shows its first word).
TTextBox openingTitle(const QString& gameTitle);

} // namespace vantor
