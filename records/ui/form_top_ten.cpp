/*
 * Builds the local top-ten window and the function that shows it. The constructor reads the ten
 * rows once from the club file of the chosen mode (LAN or computer), converting names and results
 * from code page 1251, and then places a painted table picture, two animations and an Ok button.
 * tablePicture draws from those stored rows, so the window shows the file as it was when it
 * opened. ShowTopTen plays the opening cue, if one is given, and runs the window modally.
 */
#include "records/ui/form_top_ten.h"

#include "i18n/words.h"

#include <QLabel>
#include <QPainter>

namespace vantor {

namespace {
constexpr int kPictureWidth = 450;
constexpr int kPictureHeight = 500;
} // namespace

// The result always has exactly ten rows, one per entry returned by readTopTen, with name and
// result each converted separately.
std::array<TTopTenRow, 10> readTopTenRows(const std::filesystem::path& clubPath) {
    std::array<TTopTenRow, 10> rows;
    const std::array<TTopTenEntry, 10> entries = readTopTen(clubPath);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {fromCp1251(entries[i].name), fromCp1251(entries[i].result)};
    return rows;
}

TFormTopTen::TFormTopTen(TAppContext& context, const std::filesystem::path& home, bool lanMode,
                         QWidget* parent)
    : TAuxWindow(context, QStringLiteral("TopTen"), words::TopTen, parent), lan(lanMode) {
    // The plain window: the purple one is the world top ten window in its local mode.
    if (!isGrey(look())) fixedLook = TAuxLook::Aristocratic;
    // Any header taller than 64 pixels pushes everything down: a header of 80 gives a shift of 16,
    // and one of 50 gives 0 through the max.
    const int shift = std::max(0, headerHeight() - 64);
    topRows = readTopTenRows(clubFile(home, lan ? ClubKind::Lan : ClubKind::Computer).path);
    setWindowTitle(wordText(words::TopTen));
    layoutHeader(kPictureWidth + 140);
    ImageTable = new QLabel(this);
    ImageTable->setGeometry(5, shift, kPictureWidth, kPictureHeight);
    ImageTable->setPixmap(QPixmap::fromImage(tablePicture()));
    // Puts the picture at the bottom of the stacking order, so sibling widgets stay on top of it.
    ImageTable->lower();
    AnimationTopTen = new TAnimationLabel(this);
    AnimationTopTen->setGeometry(kPictureWidth + 25, shift + 110, 100, 100);
    AnimationTopTen->setAnimation(QStringLiteral("GTopTen"));
    AnimationClub = new TAnimationLabel(this);
    AnimationClub->setGeometry(kPictureWidth + 45, shift + 240, 60, 75);
    AnimationClub->setAnimation(lan ? QStringLiteral("GClubG") : QStringLiteral("GClubF"));
    // Both animations follow the same setting: they play(0, 90) when GIF animation is on, and are
    // frozen with freeze(0) otherwise.
    for (TAnimationLabel* a : {AnimationTopTen, AnimationClub}) {
        if (Settings.GifAnimationOn)
            a->play(0, 90);
        else
            a->freeze(0);
    }
    Button1 = new TZovCardsButton(wordText(words::Ok), this);
    // The button's top is 50 pixels above the picture's bottom, so its 30-pixel height leaves a
    // 20-pixel margin: with no shift it spans 450..480 in a 500-high window.
    Button1->setGeometry(kPictureWidth + 15, shift + kPictureHeight - 50, 120, 30);
    Button1->setDefault(true);
    Button1->setButtonStyle(true);
    styleButton(Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // Width 590 is the 450-pixel picture plus the 140-pixel column that holds the animations and
    // the button, the same width given to layoutHeader.
    setFixedSize(kPictureWidth + 140, shift + kPictureHeight);
}

// The image starts transparent, so only the drawn text covers the window behind it. The heading
// comes from the fixed title language whatever the current language is.
QImage TFormTopTen::tablePicture() const {
    QImage img(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The headings are English titles kept at one fixed index of the table.
    const WordEntry& heading = lan ? words::TopTenNetHeading : words::TopTenLocalHeading;
    const std::string_view h = heading[kFixedTitleLanguage];
    p.setFont(slotFont("decor", 13, true));
    p.setPen(QColor(128, 0, 0));
    p.drawText(QRect(0, 85, kPictureWidth, 26), Qt::AlignHCenter | Qt::AlignTop,
               QString::fromUtf8(h.data(), static_cast<qsizetype>(h.size())));
    p.setFont(slotFont("decor", 12, true));
    p.setPen(Qt::black);
    p.drawText(QRect(70, 120, 160, 24), Qt::AlignHCenter | Qt::AlignTop, wordText(words::TopTen));
    p.drawText(QRect(250, 120, 150, 24), Qt::AlignHCenter | Qt::AlignTop, wordText(words::Score));
    p.setFont(slotFont("decor", 12));
    for (int row = 1; row <= 10; ++row) {
        // Rows are 33 pixels apart starting at 150: row 10 sits at 150 + 297 = 447, and its
        // 26-pixel box ends at 473, inside the 500-pixel height.
        const int y = 150 + 33 * (row - 1);
        p.setPen(row <= 3 ? QColor(255, 0, 0) : QColor(0, 0, 128));
        const TTopTenRow& r = topRows[static_cast<size_t>(row - 1)];
        p.drawText(QRect(70, y, 25, 26), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(row) + QLatin1Char('.'));
        p.drawText(QRect(95, y, 220, 26), Qt::AlignLeft | Qt::AlignTop, r.name);
        // Results are right-aligned in an 80-pixel box ending at x = 380, so the digits line up in
        // a column.
        p.drawText(QRect(300, y, 80, 26), Qt::AlignRight | Qt::AlignTop, r.result);
    }
    return img;
}

void ShowTopTen(TAppContext& context, const std::filesystem::path& home, bool lan,
                const std::function<void(std::string_view cue)>& playCue, QWidget* parent) {
    // An empty playCue is skipped. The form lives on the stack, so it is destroyed as soon as
    // runModal returns.
    if (playCue) playCue("WOpenFo");
    TFormTopTen form(context, home, lan, parent);
    runModal(context, form);
}

} // namespace vantor
