#pragma once
// The "Ok" that closes each of the ancillary windows.

#include "ui/form_aux.h"
#include "ui/zov_cards_button.h"

namespace vantor {

// Centred in a window `width` wide at `top`, with the window's bottom margin under it; the
// window takes its final size from it.
TZovCardsButton* addOkButton(TAuxWindow& window, int width, int top);

} // namespace vantor
