/*
 * Builds the tournament top-ten dialog in code and fills it from the service. The constructor lays
 * out the title, a three-way radio group, ten rows of five labels each with a medal, the place and
 * no-connection labels and the close button. It ends with RGClick(0), so the window opens in score
 * order. Each RGClick reads the ten records of the chosen order into List and rewrites every row.
 * It then asks for the player's own place, using the field of the standing given at construction
 * that matches the order.
 */
#include "online/ui/form_tour_top10.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "ui/fonts.h"
#include "ui/form_aux.h"
#include "ui/zov_cards_button.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace vantor {
namespace {

// Indexed by the radio-button id: 0 score, 1 rating, 2 games, the same order as the names array in
// the constructor.
constexpr online::TTourOrder kOrders[3] = {online::TTourOrder::Score, online::TTourOrder::Rating,
                                           online::TTourOrder::Games};
// Left edge and width of the five row columns (place, nick, city, country, value). Each column
// ends 4 pixels before the next starts, e.g. the nick spans 84..240 and the city starts at 244.
constexpr int kColumnX[5] = {44, 84, 244, 384, 474};
constexpr int kColumnW[5] = {36, 156, 136, 86, 90};

} // namespace

TFormTourTop10::TFormTourTop10(TAppContext& context, online::TServiceClient& service,
                               online::TTourRating standing, QWidget* parent)
    : QDialog(parent), TContextUser(context), fService(service), fStanding(standing) {
    setModal(true);
    setFixedSize(580, 520);
    setWindowTitle(wordText(words::TournamentTopTen));
    setStyleSheet(QStringLiteral("TFormTourTop10 { background: #F0E8D8; }"));

    auto* title = new QLabel(wordText(words::TournamentTopTen), this);
    title->setFont(slotFontPx("decor", 24, true));
    title->setStyleSheet(QStringLiteral("color: #800000"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(10, 8, 560, 34);

    auto* box = new QGroupBox(this);
    box->setGeometry(20, 46, 540, 44);
    // The button ids are the indices 0..2, so idClicked passes the id straight to RGClick.
    auto* group = new QButtonGroup(this);
    const WordEntry* names[3] = {&words::Score, &words::Rating, &words::Games};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(wordText(*names[i]), box);
        r->setFont(slotFontPx("decor", 16, true));
        r->setGeometry(20 + i * 175, 10, 160, 26);
        group->addButton(r, i);
        RG[static_cast<std::size_t>(i)] = r;
    }
    RG[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { RGClick(id); });

    const QImage medal = builtinPicture(QStringLiteral("GMedal"));
    // Rows run 1..10 so that row k shows List[k]; index 0 of Medal and Line stays null. Row k's
    // top is 100 + (k-1)*30: row 1 at 100, row 10 at 370, ending at 398, just above LabelPlace at
    // 406.
    for (int k = 1; k <= 10; ++k) {
        const int y = 100 + (k - 1) * 30;
        auto* m = new QLabel(this);
        m->setGeometry(14, y + 1, 26, 26);
        m->setScaledContents(true);
        m->setPixmap(QPixmap::fromImage(medal));
        // Hidden until RGClick finds a record with place 1 to 3.
        m->hide();
        Medal[static_cast<std::size_t>(k)] = m;
        for (int c = 0; c < 5; ++c) {
            auto* l = new QLabel(this);
            // Only column 1, the nick, is bold decorative navy; the other columns are plain serif.
            l->setFont(slotFontPx(c == 1 ? "decor" : "serif", 16, c == 1));
            l->setStyleSheet(QStringLiteral("color: %1").arg(c == 1 ? "#000080" : "#202020"));
            l->setGeometry(kColumnX[c], y, kColumnW[c], 28);
            if (c == 0 || c == 4) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Line[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = l;
        }
    }
    LabelPlace = new QLabel(this);
    LabelPlace->setFont(slotFontPx("decor", 18, true));
    LabelPlace->setStyleSheet(QStringLiteral("color: #006000"));
    LabelPlace->setGeometry(20, 406, 540, 28);
    LabelNoConnect = new QLabel(wordText(words::NoConnect), this);
    LabelNoConnect->setFont(slotFontPx("decor", 22, true));
    LabelNoConnect->setStyleSheet(QStringLiteral("color: #C00000"));
    LabelNoConnect->setAlignment(Qt::AlignCenter);
    // Lies over the middle of the rows and is shown only while the last list read failed.
    LabelNoConnect->setGeometry(20, 220, 540, 40);
    LabelNoConnect->hide();

    ButtonClose = new TZovCardsButton(wordText(words::Close), this);
    ButtonClose->setFont(slotFontPx("decor", 18));
    ButtonClose->setHeightSB(D30);
    ButtonClose->setColorSB(DRed);
    ButtonClose->setFontColor(QColor(Qt::white));
    ButtonClose->setLightFont(true);
    ButtonClose->setColorMouse(QColor(255, 255, 0));
    ButtonClose->setGeometry(200, 456, 180, 36);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { accept(); });

    // Fills the rows before the dialog is first shown.
    RGClick(0);
}

void TFormTourTop10::RGClick(int index) {
    // Ids outside 0..2 are ignored, leaving the order and the rows as they were.
    if (index < 0 || index > 2) return;
    fOrder = index;
    // Checking the button here keeps a call from code and a click showing the same state.
    RG[static_cast<std::size_t>(index)]->setChecked(true);
    const online::TTourOrder order = kOrders[index];
    // When the read fails every row is blanked, even though List may still hold older records.
    const bool ok = fService.tourTopTen(order, List);
    LabelNoConnect->setVisible(!ok);
    for (int k = 1; k <= 10; ++k) {
        const online::TZovRecord& e = List[static_cast<std::size_t>(k)];
        // A row is written only for a non-empty record of a successful read, so a list shorter
        // than ten leaves the lower rows blank.
        const bool shown = ok && !e.empty();
        auto& line = Line[static_cast<std::size_t>(k)];
        line[0]->setText(shown ? QString::number(e.Place) : QString());
        line[1]->setText(shown ? fromCp1251(e.Nick) : QString());
        line[2]->setText(shown ? fromCp1251(e.City) : QString());
        line[3]->setText(shown ? fromCp1251(e.Country) : QString());
        line[4]->setText(shown ? QString::number(e.Score) : QString());
        // The medal follows the record's Place field, not the row index.
        Medal[static_cast<std::size_t>(k)]->setVisible(shown && e.Place >= 1 && e.Place <= 3);
    }
    // The value whose place is asked matches the order, e.g. Rating looks up fStanding.rating.
    const std::int32_t value = order == online::TTourOrder::Score    ? fStanding.score
                               : order == online::TTourOrder::Rating ? fStanding.rating
                                                                     : fStanding.games;
    // A place of 0 or less shows the no-connection word; the place line is rewritten even after a
    // failed list read.
    const std::int32_t place = fService.tourPlace(order, value);
    LabelPlace->setText(wordText(words::YourPlace) + QStringLiteral(": ") +
                        (place > 0 ? QString::number(place) : wordText(words::NoConnect)));
}

} // namespace vantor
