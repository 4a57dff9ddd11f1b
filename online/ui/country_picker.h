#pragma once
// The continent and country pickers of the account and passport windows: ComboBox1 lists the six
// continents, ComboBox2 the countries of the chosen one, each with its flag before the name.
// The pair edits one "d-nnn" country code.

#include "online/countries.h"

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

class QComboBox;

namespace vantor {

class TCountryPicker : public QWidget {
public:
    // `russianNames`: the countries are listed by their Russian names (the Russian interface).
    TCountryPicker(bool russianNames, QWidget* parent);

    QComboBox* ComboBox1 = nullptr; // continent
    QComboBox* ComboBox2 = nullptr; // country, with flags

    // Shows a code; a code naming no listed country shows "Unknown" of Europe.
    void setCode(std::string_view code);
    // The code shown: the continent digit, "-", the country's number in three digits.
    std::string code() const;
    const online::TCountry& country() const;

    // Fires when the player (or setCode) changes the code.
    std::function<void(const std::string& code)> onChange;

    // The two pickers side by side (the default) or one above the other.
    void setStacked(bool stacked);

private:
    void fillCountries(int continent);
    void continentChosen(int index);
    void countryChosen(int index);
    void changed();

    bool russianNames;
    int continent = 1;
    bool filling = false;
};

} // namespace vantor
