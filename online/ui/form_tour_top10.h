#pragma once
// TFormTourTop10 ("Tournament Top Ten"): the ten best players of the tournament by score, rating
// or games (`RG`), the medals of the first three places and the player's own place.

#include "online/service_client.h"
#include "online/service_records.h"
#include "ui/context.h"

#include <QDialog>
#include <array>

class QLabel;
class QRadioButton;

namespace vantor {

class TZovCardsButton;

class TFormTourTop10 : public QDialog, public TContextUser {
public:
    TFormTourTop10(TAppContext& context, online::TServiceClient& service,
                   online::TTourRating standing, QWidget* parent = nullptr);

    // Reads the list of the chosen order and the player's place in it.
    void RGClick(int index); // 0 "Score", 1 "Rating", 2 "Games"
    int order() const { return fOrder; }

    std::array<QRadioButton*, 3> RG{};
    std::array<QLabel*, 11> Medal{};               // "GMedal" beside the places 1 to 3
    std::array<std::array<QLabel*, 5>, 11> Line{}; // place, nick, city, country, value
    QLabel* LabelPlace = nullptr;
    QLabel* LabelNoConnect = nullptr;
    TZovCardsButton* ButtonClose = nullptr;
    online::TRecordList List{};

private:
    online::TServiceClient& fService;
    online::TTourRating fStanding;
    int fOrder = 0;
};

} // namespace vantor
