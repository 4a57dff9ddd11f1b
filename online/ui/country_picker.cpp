/*
 * Keeps two combo boxes in step so that together they show and edit one country code: the
 * continent box decides which country list fills the country box, and the country box's row is the
 * country's number. fillCountries rebuilds that list with flags and records the continent. setCode
 * and continentChosen end in changed, and countryChosen does too unless the list is being filled;
 * changed hands the current code to onChange. The filling flag is raised around programmatic
 * changes of the country box, so its currentIndexChanged signal does not report a code while the
 * list is half built or being set.
 */
#include "online/ui/country_picker.h"

#include "i18n/words.h"
#include "online/ui/flags.h"
#include "ui/qtext.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPixmap>

namespace vantor {

namespace {

// Continent number n is row n - 1 of ComboBox1, the offset that fillCountries and continentChosen
// both rely on.
const WordEntry* const kContinentWords[online::kContinentCount] = {
    &words::Europe,       &words::Asia,    &words::NorthAmerica,
    &words::SouthAmerica, &words::Oceania, &words::Africa,
};

} // namespace

TCountryPicker::TCountryPicker(bool russian, QWidget* parent)
    : QWidget(parent), russianNames(russian) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const WordEntry* entry : kContinentWords) ComboBox1->addItem(qw(*entry));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setIconSize(QSize(kFlagWidth, kFlagHeight));
    ComboBox2->setMaxVisibleItems(16);
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ComboBox1, 2);
    layout->addWidget(ComboBox2, 3);
    // Europe's countries are filled before the signals are connected, so building the widget never
    // calls onChange.
    fillCountries(1);
    // activated fires only on the player's own choice, not on the setCurrentIndex inside
    // fillCountries, so refilling cannot loop back here.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) { continentChosen(index); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this,
            [this](int index) { countryChosen(index); });
}

void TCountryPicker::setStacked(bool stacked) {
    if (auto* layout = qobject_cast<QBoxLayout*>(this->layout()))
        layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void TCountryPicker::fillCountries(int newContinent) {
    filling = true;
    continent = newContinent;
    ComboBox1->setCurrentIndex(continent - 1);
    ComboBox2->clear();
    const auto flags = continentFlags(continent);
    int k = 0;
    for (const online::TCountry& c : online::continentCountries(continent)) {
        const std::string_view name = russianNames ? c.russian : c.english;
        // QList::value gives a null image when the flag list is shorter than the country list, so
        // such a row still gets its name.
        ComboBox2->addItem(QPixmap::fromImage(flags.value(k++)), qs(name));
    }
    filling = false;
}

void TCountryPicker::setCode(std::string_view code) {
    // A code that does not parse falls back to continent 1, country 0; "3-012" gives continent 3
    // and row 12.
    const auto parsed = online::parseCountryCode(code).value_or(online::TCountryCode{1, 0});
    // The country list is rebuilt only when the continent differs or on the first call, while the
    // box is still empty.
    if (parsed.continent != continent || ComboBox2->count() == 0) fillCountries(parsed.continent);
    filling = true;
    // With filling set, countryChosen stays quiet, so the changed() below reports the code exactly
    // once.
    ComboBox2->setCurrentIndex(parsed.country);
    filling = false;
    changed();
}

std::string TCountryPicker::code() const {
    // currentIndex is -1 on an empty box; clamping to 0 gives the continent's first entry, so
    // continent 2 and row 5 become "2-005".
    return online::countryCode(continent, std::max(0, ComboBox2->currentIndex()));
}

const online::TCountry& TCountryPicker::country() const {
    const auto list = online::continentCountries(continent);
    const auto index = static_cast<std::size_t>(std::max(0, ComboBox2->currentIndex()));
    // An index past the end of the list falls back to the first country.
    return list[index < list.size() ? index : 0];
}

void TCountryPicker::continentChosen(int index) {
    const int chosen = index + 1;
    // Choosing the continent already shown returns early and keeps the current country.
    if (chosen < 1 || chosen > online::kContinentCount || chosen == continent) return;
    // A new continent starts at its "Unknown": the player picks the country next.
    fillCountries(chosen);
    ComboBox2->setCurrentIndex(0);
    // The list is filled while filling is set, so no index change reaches changed on its own; the
    // new code is reported here.
    changed();
}

void TCountryPicker::countryChosen(int) {
    if (!filling) changed();
}

void TCountryPicker::changed() {
    if (onChange) onChange(code());
}

} // namespace vantor
