/*
 * Builds the modal game information window: a centred heading with the account lamp, seven rows of
 * names and values, and an Ok button. makeCount turns the game's figures into the seven value
 * texts once, before the window is built. reCaption then writes the row names in the current
 * language beside those stored texts, so calling it again rewrites the captions without rebuilding
 * the window or recomputing any figure.
 */
#include "records/ui/form_count.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"

#include <QLabel>

namespace vantor {

namespace {
constexpr int kWidth = 440;
}

TFormCount::TFormCount(TAppContext& context, const TCount& c, const QString& name,
                       TAccountLamp lamp, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Count"), words::InformationAboutGame, parent), count(c),
      playerName(name) {
    layoutHeader(kWidth);
    const int top = contentTop();
    LabelHeading = new QLabel(this);
    LabelHeading->setGeometry(10, top, kWidth - 60, 30);
    LabelHeading->setAlignment(Qt::AlignCenter);
    LabelHeading->setFont(slotFont("decor", 14, true));
    ImageLamp = new QLabel(this);
    ImageLamp->setGeometry(kWidth - 40, top + 3, 24, 24);
    // Indexed by TAccountLamp: None picks the red lamp, LoggedIn the yellow one and AccountGame
    // the green one.
    const char* lamps[3] = {"LampR24", "LampY24", "LampG24"};
    ImageLamp->setPixmap(
        QPixmap::fromImage(builtinPicture(QString::fromLatin1(lamps[static_cast<int>(lamp)]))));
    const QFont font = slotFont("decor", 11);
    QFont valueFont = slotFont("decor", 11, true);
    // Rows stand 28 pixels apart, starting 40 below the content top. Names take the left 300
    // pixels and the right-aligned values the 104 pixels after them.
    for (int i = 0; i < 7; ++i) {
        LabelNames[static_cast<size_t>(i)] = new QLabel(this);
        LabelNames[static_cast<size_t>(i)]->setGeometry(16, top + 40 + i * 28, 300, 24);
        LabelNames[static_cast<size_t>(i)]->setFont(font);
        LabelValues[static_cast<size_t>(i)] = new QLabel(this);
        LabelValues[static_cast<size_t>(i)]->setGeometry(316, top + 40 + i * 28, 104, 24);
        LabelValues[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LabelValues[static_cast<size_t>(i)]->setFont(valueFont);
    }
    // Placed below the seventh row plus a 10-pixel gap: top + 40 + 196 + 10. The window ends 42
    // pixels lower, so the 30-pixel button keeps a 12-pixel margin under it.
    const int okTop = top + 40 + 7 * 28 + 10;
    Button1 = new TZovCardsButton(this);
    Button1->setGeometry((kWidth - 120) / 2, okTop, 120, 30);
    Button1->setDefault(true);
    Button1->setButtonStyle(true);
    styleButton(Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(kWidth, okTop + 42);
    reCaption();
}

void TFormCount::reCaption() {
    setWindowTitle(wordText(words::Player) + QStringLiteral(":  ") + playerName.trimmed());
    LabelHeading->setText(wordText(words::InformationAboutGame));
    // Names and values are parallel arrays in the same row order. Each value is trimmed of
    // surrounding blanks before it is shown.
    const WordEntry* names[7] = {&words::GeneralNumberOfGame, &words::NumberOfRoundInCycle,
                                 &words::TheInitialScore,     &words::TheCurrentScore,
                                 &words::TheGeneralScore,     &words::TheInitialRating,
                                 &words::TheCurrentRating};
    const std::string* values[7] = {&count.Count_KonAll, &count.Count_KonCur, &count.Count_ScoBeg,
                                    &count.Count_ScoCur, &count.Count_ScoAll, &count.Count_ReiBeg,
                                    &count.Count_ReiCur};
    for (int i = 0; i < 7; ++i) {
        LabelNames[static_cast<size_t>(i)]->setText(wordText(*names[i]));
        LabelValues[static_cast<size_t>(i)]->setText(QString::fromStdString(*values[i]).trimmed());
    }
    Button1->setText(wordText(words::Ok));
}

void ShowGameInformation(TAppContext& context, const TCountInput& input, const QString& playerName,
                         TAccountLamp lamp,
                         const std::function<void(std::string_view cue)>& playCue,
                         QWidget* parent) {
    // The cue plays before the window is built, and makeCount computes the texts once for this
    // showing.
    if (playCue) playCue("WOpenFo");
    TFormCount form(context, makeCount(input), playerName, lamp, parent);
    runModal(context, form);
}

} // namespace vantor
