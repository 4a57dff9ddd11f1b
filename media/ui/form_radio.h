#pragma once
// TFormRadio, "Zov Internet-Radio": the country, a station of that country, the switch and the
// volume of the radio set. Every change takes effect at once; "Ok" or Esc closes the window.

#include "media/radio_set.h"
#include "ui/context.h"
#include "ui/form_aux.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace vantor {

class TPictureControl;
class TZovCardsButton;

class TFormRadio : public TAuxWindow {
public:
    TFormRadio(TAppContext& context, TRadioSet& radio, QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;    // countries
    QComboBox* ComboBox2 = nullptr;    // stations of the chosen country
    TPictureControl* Image1 = nullptr; // on/off switch
    TPictureControl* Image3 = nullptr; // frame, logo and volume scale
    TZovCardsButton* ButtonPlus = nullptr;
    TZovCardsButton* ButtonMinus = nullptr;
    TZovCardsButton* Button1 = nullptr;

    // The radio set on the main menu redraws itself (lamp and hint) after each change.
    std::function<void()> onRadioChanged;

    void Image1Click();
    void ButtonPlusClick();
    void ButtonMinusClick();
    // Fills the station box for the country chosen in ComboBox1.
    void FillStations();
    // The station of the entry chosen in ComboBox2.
    void ChooseStation(int entry);
    void DrawSwitch();
    void DrawScale();
    // The keys of the station box's entries, in its order.
    const std::vector<std::string>& StationKeys() const { return fKeys; }

private:
    QImage radioPicture(const std::string& name) const;
    TRadioSet& fRadio;
    std::vector<std::string> fKeys;
    bool fFilling = false;
};

} // namespace vantor
