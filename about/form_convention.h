#pragma once
// TFormConvention: the game's licence and the terms of the game service, from the installed
// document in the player's language (English when it has not been translated).

#include "ui/form_aux.h"

#include <QTextBrowser>
#include <functional>
#include <string_view>

namespace vantor {

class TFormConvention : public TAuxWindow {
public:
    TFormConvention(TAppContext& context, QWidget* parent = nullptr);

    QTextBrowser* MemoText = nullptr;
    TZovCardsButton* Button1 = nullptr;
};

// The pop-up's "Convention": "WOpenFo", then the window; a missing document is reported with
// the notice window instead.
void ShowConvention(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
                    QWidget* parent = nullptr);

} // namespace vantor
