/*
 * Shows ten statistics read from the service once, in the constructor, and lets the player add one
 * like. The constructor reads the values and, if the read fails, replaces the first with a
 * no-connect text. It then builds the buttons, the note and the rows picture and sizes the window
 * around them. drawRows paints the labels from kLabels beside fValues, in either the grey table or
 * the purple layout. Button2Click gets a nick through likeNick, counts the like on the service,
 * updates the shown likes locally and saves StatsWindowFlag, so the button starts disabled on
 * later openings.
 */
#include "online/ui/form_stat.h"

#include "i18n/words.h"
#include "online/account_rules.h"
#include "online/world_top_ten.h"
#include "settings/settings.h"
#include "ui/picture_control.h"

#include <QInputDialog>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace vantor {

namespace {
constexpr int kGreyWidth = 420;
// Grey table geometry: a 248 pixel label column, a 148 pixel value column and 24 pixel rows, so
// the ten rows are 240 high.
constexpr int kLabelColumn = 248, kValueColumn = 148, kRowHeight = 24;
constexpr int kPurpleWidth = 440, kPurpleTop = 161;

// Indexed by row 1..10 to match fValues; slot 0 is null and is never read.
const WordEntry* const kLabels[11] = {nullptr,
                                      &words::NumberOfStarts,
                                      &words::NumberOfUniqueStarts,
                                      &words::Likes,
                                      &words::LastLike,
                                      &words::GamesPlayedWithPc,
                                      &words::CyclesPlayedWithPc,
                                      &words::WinningPeople,
                                      &words::LossOfPeople,
                                      &words::GamesPlayedNet,
                                      &words::GamesPlayedOnline};
} // namespace

TFStat::TFStat(TAppContext& context, online::TServiceClient& client, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Stat"), words::WorldStats, parent), service(client) {
    setWindowTitle(wordText(words::Statistics));
    iconAt = QPoint(78, 30);
    const bool grey = isGrey(look());
    const int width = grey ? kGreyWidth : kPurpleWidth;
    layoutHeader(width);

    online::TZovStat stat;
    // The read result is kept in fRead; statisticsValues fills the eleven strings either way.
    fRead = service.readStatistics(stat);
    const std::array<std::string, 11> values = online::statisticsValues(stat);
    fValues.clear();
    for (const std::string& v : values) fValues << QString::fromStdString(v);
    // On failure only row 1 shows no connection; the other rows keep what statisticsValues gave
    // for the unread record.
    if (!fRead) fValues[1] = wordText(words::NoConnect);

    Button1 = new TZovCardsButton(wordText(words::Ok), this);
    Button2 = new TZovCardsButton(wordText(words::ILikeThisGame), this);
    for (TZovCardsButton* b : {Button1, Button2}) {
        b->setButtonStyle(true);
        styleButton(b, false);
    }
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Once a like has been saved, the button starts disabled.
    Button2->setEnabled(!Settings.StatsWindowFlag);
    applyCursors(this);

    const int top = grey ? contentTop() : kPurpleTop - 4;
    ImageRows = new TPictureControl(this);
    // Grey rows are centred: (420 - 248 - 148) / 2 = 12, so the picture spans x 12..407. Purple
    // rows take the full 440 width from y 157.
    ImageRows->setGeometryAndBuffer(grey ? QRect((width - kLabelColumn - kValueColumn) / 2, top,
                                                 kLabelColumn + kValueColumn, 10 * kRowHeight)
                                         : QRect(0, top, width, 10 * kRowHeight));
    Label1 = new QLabel(note(), this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(slotFont("decor", 9));
    styleLabel(Label1);
    // QRect::bottom is top + height - 1, so grey rows starting at T put the note at T + 245.
    const int below = ImageRows->geometry().bottom() + 6;
    Label1->setGeometry(10, below, width - 20, 36);
    Button2->setGeometry(15, below + 44, width - 30, 32);
    Button1->setGeometry(width / 4, below + 84, width / 2, 32);
    // The window ends 42 pixels below the Ok button; purple windows stretch to the background when
    // it is taller.
    const int height = below + 126;
    setFixedSize(width, grey ? height : std::max(height, formBackground.height()));

    Timer48 = new QTimer(this);
    connect(Timer48, &QTimer::timeout, this, [this] {
        // Frames run 1..19. The timer starts only in the purple design, so the grey icon stays
        // still.
        iconFrame = ++tick % 19 + 1;
        update(QRect(iconAt, QSize(48, 48)));
    });
    if (!grey) Timer48->start(100);
    drawRows();
}

QString TFStat::note() const {
    // The note names the version the counting began with; this build's version replaces it.
    const QString text = wordText(words::StatisticSinceVersion);
    // Drops the last four characters of the translated text, clamped at zero for short texts, and
    // appends the fixed version.
    return text.left(std::max<qsizetype>(0, text.size() - 4)) + QStringLiteral(" 5.7");
}

void TFStat::drawRows() {
    QImage& img = ImageRows->buffer();
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    const bool grey = isGrey(look());
    if (!grey && !formBackground.isNull())
        p.drawImage(QPoint(0, 0), formBackground, ImageRows->geometry());
    p.setFont(slotFont("decor", 10, true));
    if (grey) {
        // Rows 1-2, 3-4 and 5-10 each on a pale gradient of their own.
        const struct {
            int first, last;
            QColor colour;
        } bands[] = {{1, 2, QColor(255, 235, 200)},
                     {3, 4, QColor(215, 245, 215)},
                     {5, 10, QColor(210, 228, 255)}};
        for (const auto& b : bands) {
            // Example: band 3-4 covers y 48..95, two rows of 24, and fades from white at the left
            // to the band's colour at the right.
            const QRect r(0, (b.first - 1) * kRowHeight, img.width(),
                          (b.last - b.first + 1) * kRowHeight);
            QLinearGradient g(r.topLeft(), r.topRight());
            g.setColorAt(0, Qt::white);
            g.setColorAt(1, b.colour);
            p.fillRect(r, g);
        }
        p.setPen(QColor(160, 160, 160));
        // Eleven horizontal rules, counting the top and bottom edges, plus one vertical rule
        // between the columns.
        for (int row = 0; row <= 10; ++row)
            p.drawLine(0, row * kRowHeight, img.width(), row * kRowHeight);
        p.drawLine(kLabelColumn, 0, kLabelColumn, img.height());
    }
    for (int row = 1; row <= 10; ++row) {
        const int y = (row - 1) * kRowHeight;
        // The colon is added here, not in the word table.
        const QString label = wordText(*kLabels[row]) + QLatin1Char(':');
        p.setPen(grey ? QColor(Qt::black) : colourBGR(kGoldBGR));
        if (grey) {
            p.drawText(QRect(6, y, kLabelColumn - 10, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       label);
            p.setPen(QColor(128, 0, 0));
            p.drawText(QRect(kLabelColumn, y, kValueColumn - 6, kRowHeight),
                       Qt::AlignRight | Qt::AlignVCenter, fValues[row]);
        } else {
            // The value column starts at 230: a long label gets a smaller font, not the values'
            // room.
            const QFont rowFont = p.font();
            // Only the label shrinks to fit 186x24; the row font is restored before the value is
            // drawn.
            p.setFont(fitFontToBox(rowFont, label, QSize(186, kRowHeight)));
            p.drawText(QRect(40, y, 186, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
            p.setFont(rowFont);
            p.setPen(QColor(255, 255, 0));
            p.drawText(QRect(230, y, img.width() - 240, kRowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, fValues[row]);
        }
    }
    ImageRows->update();
}

std::string TFStat::likeNick() {
    // A real nick is returned as it is, without asking.
    if (Settings.TopTenNick != online::kIncognito) return Settings.TopTenNick;
    for (;;) {
        QInputDialog box(this);
        box.setWindowTitle(wordText(words::Nick));
        box.setLabelText(wordText(words::Nick));
        box.setInputMode(QInputDialog::TextInput);
        // Cancel returns an empty nick, which Button2Click takes as giving up.
        if (runModal(box) != QDialog::Accepted) return {};
        const std::string entry = box.textValue().trimmed().toStdString();
        // A Bad nick reopens the box; any other judgement is accepted.
        if (online::judgeField(online::TAccountField::PassportNick, entry) ==
            online::TJudgement::Bad)
            continue;
        // The accepted nick is cut to the passport nick length and kept in the settings, so later
        // likes and the passport use it.
        Settings.TopTenNick = online::firstCharacters(entry, online::kPassportNickLength);
        return Settings.TopTenNick;
    }
}

void TFStat::Button2Click() {
    const std::string nick = likeNick();
    if (nick.empty()) return;
    // If the service call fails, the button stays enabled and nothing is saved.
    if (!service.statisticsCounter(1, nick)) return;
    Button2->setEnabled(false);
    if (fRead) {
        // Row 3 is raised and row 4 set to this nick only when the values were read, so a
        // no-connect display is not turned into numbers.
        fValues[3] = QString::number(fValues[3].toLongLong() + 1);
        fValues[4] = QString::fromStdString(nick);
        drawRows();
    }
    // The flag goes to the settings file at once, so the button starts disabled in later windows.
    Settings.StatsWindowFlag = true;
    TSaveContext save;
    save.file = settingsFile(Context);
    SaveSettings(Settings, save);
}

void ShowStatistics(TAppContext& context, online::TServiceClient& service,
                    const std::function<void(std::string_view cue)>& playCue, QWidget* parent) {
    // The cue plays before the constructor, whose service read happens while the window is being
    // built.
    if (playCue) playCue("WOpenFo");
    TFStat form(context, service, parent);
    runModal(context, form);
}

} // namespace vantor
