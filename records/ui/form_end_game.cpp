/*
 * Draws and runs the end-of-cycle window and wires the end-of-game sequence to the user interface.
 * The window takes its whole look from the view that endOfCycleView derives from the input: the
 * caption, the animations, the account icon, the four text lines with their colours, the medal and
 * the reward coins. All of these are painted once into an image at construction. The fanfare cue
 * plays on the first show only. ExitToMenu copies the main window's callbacks into the steps that
 * runEndOfGame calls. It adds the notice window for errors and this window for a finished cycle.
 */
#include "records/ui/form_end_game.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "records/ui/record_words.h"
#include "ui/text_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace vantor {

namespace {

constexpr int kWidth = 600;
constexpr int kTextWidth = 450;
constexpr int kTextHeight = 370;

// Text colour of a cycle line. Dark looks get lighter shades so the text stands out. Red and
// yellow are the same in both looks, and Default falls back to gold on dark and to black
// otherwise.
QColor lineColour(CycleColour c, bool dark) {
    switch (c) {
    case CycleColour::Purple:
        return dark ? QColor(255, 120, 255) : QColor(128, 0, 128);
    case CycleColour::Maroon:
        return dark ? QColor(255, 110, 110) : QColor(128, 0, 0);
    case CycleColour::Navy:
        return dark ? QColor(130, 170, 255) : QColor(0, 0, 128);
    case CycleColour::Green:
        return dark ? QColor(90, 230, 90) : QColor(0, 128, 0);
    case CycleColour::Red:
        return QColor(255, 0, 0);
    case CycleColour::Yellow:
        return QColor(255, 255, 0);
    case CycleColour::Default:
        break;
    }
    return dark ? colourBGR(kGoldBGR) : QColor(Qt::black);
}

QString qText(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TFormEndGame::TFormEndGame(TAppContext& context, const TEndOfCycleInput& in, const TPlayCue& cue,
                           QWidget* parent)
    : TAuxWindow(context, QStringLiteral("EndGame"), words::CompletionOfGame, parent), input(in),
      cycleView(endOfCycleView(in, recordWord)), playCue(cue) {
    layoutHeader(kWidth);
    const int top = contentTop();
    setWindowTitle(qText(cycleView.caption));
    ImageText = new QLabel(this);
    ImageText->setGeometry(5, top, kTextWidth, kTextHeight);
    ImageText->setPixmap(QPixmap::fromImage(textArea()));
    AnimationResult = new TAnimationLabel(this);
    AnimationResult->setGeometry(kTextWidth + 15, top + 10, 120, 120);
    AnimationResult->setAnimation(qText(cycleView.animation));
    // With animation off, the labels freeze on the view's fixed frame instead of playing up to the
    // stop frame.
    if (Settings.GifAnimationOn)
        AnimationResult->play(cycleView.stopFrame, 80);
    else
        AnimationResult->freeze(cycleView.fixedFrame);
    AnimationClub = new TAnimationLabel(this);
    AnimationClub->setGeometry(kTextWidth + 45, top + 150, 60, 75);
    AnimationClub->setAnimation(qText(cycleView.clubEmblem));
    if (Settings.GifAnimationOn)
        AnimationClub->play(0, 90);
    else
        AnimationClub->freeze(0);
    ImageAccount = new QLabel(this);
    ImageAccount->setGeometry(kTextWidth + 59, top + 240, 32, 32);
    ImageAccount->setVisible(cycleView.accountIcon);
    if (cycleView.accountIcon)
        ImageAccount->setPixmap(
            QPixmap::fromImage(builtinPicture(QStringLiteral("Account48"))
                                   .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    Button1 = new TZovCardsButton(wordText(words::Ok), this);
    Button1->setGeometry(kTextWidth + 15, top + kTextHeight - 40, 120, 30);
    Button1->setDefault(true);
    Button1->setButtonStyle(true);
    styleButton(Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(kWidth, top + kTextHeight + 10);
}

QImage TFormEndGame::textArea() const {
    // Any look that is not grey counts as dark and picks the light line colours.
    const bool dark = !isGrey(look());
    QImage img(kTextWidth, kTextHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The lines stand 100, 175, 250 and 325 down the picture; the window's header already takes
    // the top of it, so they are drawn relative to the text area's own top.
    const int shift = -60;
    if (cycleView.medal) {
        const QImage medal = builtinPicture(QStringLiteral("GMedal"));
        const QImage place = builtinPicture(qText(cycleView.placePicture));
        // Bottom left, clear of the centred lines.
        const QRect r(6, kTextHeight - 70, 64, 64);
        // The place picture is drawn over the medal in the same 64-pixel square, at x 6, y 300.
        p.drawImage(r, medal);
        p.drawImage(r, place);
    }
    if (cycleView.rewardShown) {
        const QImage coin = builtinPicture(QStringLiteral("GZovs128"));
        const QImage coinT = builtinPicture(QStringLiteral("GZovsT128"));
        // GZovsT128 stands at the right edge and GZovs128, which carries the number, 100 pixels to
        // the left of it. Both are 96 pixels square along the bottom.
        p.drawImage(QRect(kTextWidth - 100, kTextHeight - 100, 96, 96), coinT);
        p.drawImage(QRect(kTextWidth - 200, kTextHeight - 100, 96, 96), coin);
        // The number stands over the coin's own emblem: a dark outline keeps it readable.
        const QFont f = slotFont("decor", 44, true);
        const QString number = qText(cycleView.rewardNumber.text);
        const QRect coinRect(kTextWidth - 200, kTextHeight - 100, 96, 96);
        const QFontMetrics fm(f);
        QPainterPath path;
        // Centres the number on the coin. x is the centre minus half the text's advance, and the
        // baseline sits (ascent - descent) / 2 below the centre, which puts the glyphs' visible
        // middle on the centre.
        path.addText(coinRect.center().x() - fm.horizontalAdvance(number) / 2.0,
                     coinRect.center().y() + (fm.ascent() - fm.descent()) / 2.0, f, number);
        // The path is stroked first with a 4-pixel brown pen and then filled yellow over it, so
        // only the outer half of the outline remains visible.
        p.setPen(QPen(QColor(90, 50, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 0));
        p.drawPath(path);
    }
    for (int i = 0; i < 4; ++i) {
        const TCycleLine& line = cycleView.lines[static_cast<size_t>(i)];
        // Empty lines are skipped, so a view may use fewer than four lines.
        if (line.text.empty()) continue;
        const QString t = qText(line.text);
        // Long texts in some languages are brought down to fit the band.
        const QFont f =
            fitFontToWidth(slotFont("decor", line.size > 0 ? line.size : 20, true), t, 350 + 40);
        p.setFont(f);
        const int y = cycleView.lineY[static_cast<size_t>(i)] + shift;
        // The band is 390 pixels wide from x 30, the same width the font was fitted to. For
        // example, a line at 100 is drawn 40 pixels down the image.
        const QRect band(50 - 20, y, 350 + 40, textExtent(f, t).height() + 4);
        // A darker copy is drawn first, one pixel down and to the right, as a shadow; the line
        // itself is then drawn on top.
        p.setPen(lineColour(line.colour, dark).darker(dark ? 300 : 200));
        p.drawText(band.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop, t);
        p.setPen(lineColour(line.colour, dark));
        p.drawText(band, Qt::AlignHCenter | Qt::AlignTop, t);
    }
    if (cycleView.rewardShown) {
        QFont f = slotFont("decor", 20, true);
        p.setFont(f);
        p.setPen(QColor(255, 0, 0));
        // The reward line sits 130 pixels above the bottom, just over the coins, which start 100
        // pixels above it.
        p.drawText(QRect(10, kTextHeight - 130, kTextWidth - 20, 30), Qt::AlignHCenter,
                   qText(cycleView.rewardLine.text));
    }
    return img;
}

void TFormEndGame::showEvent(QShowEvent* event) {
    TAuxWindow::showEvent(event);
    // The flag keeps the fanfare to the first show, even if the window is hidden and shown again.
    if (!fanfarePlayed && playCue) {
        fanfarePlayed = true;
        playCue(cycleView.sound);
    }
}

void ShowEndOfCycle(TAppContext& context, const TEndOfCycleInput& input, const TPlayCue& playCue,
                    QWidget* parent) {
    TFormEndGame form(context, input, playCue, parent);
    runModal(context, form);
}

TEndOfGameOutcome ExitToMenu(TAppContext& context, const TEndOfGameInput& input,
                             TCurrentPlayer& player, TClubFile& clubOfMode,
                             const std::filesystem::path& home, const TExitToMenuSide& side,
                             const THistoryStamp& stamp) {
    TEndOfGameSteps steps;
    steps.settleAccount = side.settleAccount;
    steps.postTournamentResult = side.postTournamentResult;
    steps.postStatistics = side.postStatistics;
    steps.playCue = side.playCue;
    // The part of a message up to "\n\r" becomes the notice heading. The remaining parts are
    // joined with spaces to form its body.
    steps.showError = [&context, &side](const std::string& message) {
        const QString text = QString::fromStdString(message);
        const QStringList lines = text.split(QStringLiteral("\n\r"));
        showNotice(context, lines.value(0), lines.mid(1).join(QLatin1Char(' ')), side.parent);
    };
    steps.closeLan = side.closeLan;
    // These lambdas hold context and side by reference, so steps is only valid for the
    // runEndOfGame call below.
    steps.showEndOfCycle = [&context, &side](const TEndOfCycleInput& cycle) {
        ShowEndOfCycle(context, cycle, side.playCue, side.parent);
    };
    steps.offerWorldTopTen = side.offerWorldTopTen;
    steps.submitAccountCycle = side.submitAccountCycle;
    steps.recordReward = side.recordReward;
    steps.showMenu = side.showMenu;
    // The steps look up record texts through recordWord, as the end-of-cycle view in this window
    // does.
    steps.word = recordWord;
    return runEndOfGame(input, player, clubOfMode, home, steps, stamp);
}

} // namespace vantor
