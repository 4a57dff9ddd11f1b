#include "table/panel_text.h"

#include "i18n/words.h"
#include "ui/fonts.h"
#include "ui/qtext.h"

#include <QRegularExpression>

namespace vantor {

TTextBox roundPanelCaption(const TSettings& settings, const TScale& s, int roundNumber) {
    // The panel is 130 x 60; its gilt border takes 5 units on every side.
    TTextBox t;
    t.text = qw(words::RoundLabel) + QLatin1Char(' ') + QString::number(roundNumber);
    t.box = QRect(s.ScaleK(7), s.ScaleK(15), s.ScaleK(116), s.ScaleK(40));
    t.font = fitFontToBox(slotFontPx(settings, "decor", s.ScaleK(26)), t.text, t.box.size());
    return t;
}

std::array<TTextBox, 2> resultPanelLines(const TSettings& settings, const TScale& s,
                                         int gameResult) {
    // Centred between 40 units from either side, 67 and 107 units down; each line keeps the
    // 40 units down to the next one, so neither runs into the other or under the frame.
    const QString verdict = gameResult >= 1  ? qw(words::YouHaveWon)
                            : gameResult < 0 ? qw(words::YouHaveLost)
                                             : qw(words::DeadHeat);
    const QString result = qw(words::ResultLabel) + QString::number(gameResult);
    std::array<TTextBox, 2> lines;
    const int left = s.ScaleK(40), width = s.ScaleK(298) - 2 * s.ScaleK(40);
    lines[0].text = verdict;
    lines[0].box = QRect(left, s.ScaleK(67), width, s.ScaleK(40));
    lines[1].text = result;
    lines[1].box = QRect(left, s.ScaleK(107), width, s.ScaleK(40));
    const QFont nominal = slotFontPx(settings, "decor", s.ScaleK(28));
    for (TTextBox& line : lines) line.font = fitFontToBox(nominal, line.text, line.box.size());
    return lines;
}

TTextBox openingTitle(const QString& gameTitle) {
    TTextBox t;
    t.text = gameTitle;
    if (t.text.size() > 10)
        t.text = t.text.section(QRegularExpression(QStringLiteral("[- ]")), 0, 0).left(10);
    // Inside the inner frame (230, 150) - (530, 350), above the two lines at 240 and 265.
    t.box = QRect(238, 170, 284, 56);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(44);
    title.setBold(true);
    t.font = fitFontToBox(title, t.text, t.box.size());
    return t;
}

} // namespace vantor
