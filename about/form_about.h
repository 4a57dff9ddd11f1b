#pragma once
// TFormAbout: the game's name and version, and the artwork it is made with under the licences
// of that artwork.

#include "ui/form_aux.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <functional>
#include <string_view>

namespace vantor {

inline const QString kProgramVersion = QStringLiteral("V 5.7f");

class TFormAbout : public TAuxWindow {
public:
    TFormAbout(TAppContext& context, QWidget* parent = nullptr);

    QLabel* ImageLogo = nullptr;
    QLabel* LabelTitle = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* LabelCredits = nullptr;
    QPlainTextEdit* MemoCredits = nullptr;
    TZovCardsButton* Button1 = nullptr;
};

// The pop-up's "About": "WOpenFo", then the window.
void ShowAbout(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
               QWidget* parent = nullptr);

} // namespace vantor
