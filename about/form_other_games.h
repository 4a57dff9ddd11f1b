#pragma once
// TFormOtherGames: the makers' other games that share the shared folder with this one.

#include "ui/form_aux.h"

#include <QLabel>
#include <QListWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The sibling games in the shared folder: every folder beside the home folder that holds a
// settings file ("*.ini"), by folder name, sorted. A shared folder that cannot be read has none.
std::vector<std::string> siblingGames(const std::filesystem::path& shared,
                                      const std::filesystem::path& home);

class TFormOtherGames : public TAuxWindow {
public:
    TFormOtherGames(TAppContext& context, QWidget* parent = nullptr);

    QLabel* LabelMore = nullptr;
    QListWidget* ListGames = nullptr; // hidden when there are none
    QLabel* LabelNone = nullptr;      // shown when there are none
    TZovCardsButton* Button1 = nullptr;
};

// The "AdvGiftR" icon: "WOpenFo", then the window.
void ShowOtherGames(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
                    QWidget* parent = nullptr);

} // namespace vantor
