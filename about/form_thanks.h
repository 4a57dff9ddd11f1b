#pragma once
// TFormThanks: the makers thank the player, under the red gift of the adverts bar.

#include "ui/form_aux.h"

#include <QLabel>
#include <functional>
#include <string_view>

namespace vantor {

class TFormThanks : public TAuxWindow {
public:
    TFormThanks(TAppContext& context, QWidget* parent = nullptr);

    QLabel* ImageGift = nullptr;
    QLabel* LabelThanks = nullptr;
    QLabel* LabelText = nullptr;
    QLabel* LabelSupport = nullptr;
    TZovCardsButton* Button1 = nullptr;
};

// The "AdvGiftG" icon: "WOpenFo", then the window.
void ShowThanks(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
                QWidget* parent = nullptr);

} // namespace vantor
