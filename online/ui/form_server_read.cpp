/*
 * Shows the world top ten: lists read from an online service, or from the local club files, drawn
 * in one of two looks. In the grey look the player picks a platform on a scroll, and each platform
 * maps to one category. In the purple look the player picks a category button, and the window also
 * shows a panel of own results, a panel of options and the category's platform icon. Every change
 * of choice goes through Redraw, which calls read() to fill the view `shown` and then draws it.
 * The choices live in Context.worldTopTen, so they carry over to the next opening. Timer48 drives
 * the animations, and Timer1 re-enables the refresh button.
 */
#include "online/ui/form_server_read.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "online/account_rules.h"
#include "online/ui/account_icon.h"
#include "online/ui/flags.h"
#include "online/ui/form_server_info.h"
#include "records/club.h"
#include "ui/picture_control.h"
#include "ui/pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTransform>

namespace vantor {

namespace {

using online::TCategorySource;
using online::TPlatform;

constexpr int kGreyWidth = 640;
constexpr QSize kGreyList{630, 500};
constexpr int kPlatformX = 105;
// Indexed by platform value 1..3; index 0 is unused. The same index picks the icon drawn in
// drawGreyList and the hit box tested in greyPlatformAt.
constexpr int kPlatformY[4] = {0, 300, 350, 400};
// Indexed by Settings.AuxDesign after it is clamped to 1..3; index 0 is unused.
constexpr int kGreyClubY[4] = {0, 400, 415, 450};

constexpr QSize kPurpleSize{800, 720};
constexpr QRect kPurpleList{135, 95, 520, 351};
constexpr QRect kPurpleResult{140, 470, 320, 200};
constexpr QRect kPurpleOption{652, 95, 130, 120};
constexpr QRect kPurplePlatform{693, 240, 48, 48};
constexpr QRect kPurpleTopTen{490, 460, 240, 120};
constexpr int kCategoryX = 40;
// The button of category k sits at kCategoryY[k]; index 0 is unused.
constexpr int kCategoryY[8] = {0, 100, 175, 250, 325, 400, 475, 550};
constexpr int kCategorySide = 70;

const QColor kRowRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kOwnBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Windows, and any value not listed, falls through to the Windows picture.
QString platformPicture(TPlatform platform) {
    switch (platform) {
    case TPlatform::Android:
        return QStringLiteral("Android");
    case TPlatform::Account:
        return QStringLiteral("Account48");
    case TPlatform::Windows:
        break;
    }
    return QStringLiteral("Windows");
}

// The category each grey platform shows.
int categoryOfPlatform(TPlatform platform) {
    switch (platform) {
    case TPlatform::Android:
        return 4;
    case TPlatform::Account:
        return 2;
    case TPlatform::Windows:
        break;
    }
    return 3;
}

// Category 3 and any number not listed get the Windows score heading.
const WordEntry& categoryTitle(int category) {
    switch (category) {
    case 1:
        return words::AccountRatingAllGames;
    case 2:
        return words::AccountScoreCycle;
    case 4:
        return words::AndroidScoreCycle;
    case online::kTournamentCategory:
        return words::TopTenTournamentHeading;
    case online::kLocalCategory:
        return words::TopTenLocalHeading;
    case online::kLanCategory:
        return words::TopTenNetHeading;
    default:
        return words::WindowsScoreCycle;
    }
}

// The headings of the local and tournament tables are English titles kept at one fixed place
// of the word table; the others follow the language.
QString titleText(int category) {
    // Every category numbered at or above the tournament category takes the fixed-language entry,
    // if that entry is not empty; otherwise, like all lower categories, it uses the current
    // language.
    const WordEntry& word = categoryTitle(category);
    const std::string_view fixed = word[kFixedTitleLanguage];
    if (category >= online::kTournamentCategory && !fixed.empty())
        return QString::fromUtf8(fixed.data(), static_cast<qsizetype>(fixed.size()));
    return wordText(word);
}

// The 2000-pixel box only keeps long text from being clipped; the text starts at x.
void textAt(QPainter& p, int x, int y, const QString& text) {
    p.drawText(QRect(x, y, 2000, 40), Qt::AlignLeft | Qt::AlignTop, text);
}
// The box ends at `right`, so the text's right edge lines up there and columns of numbers align.
void textRightAt(QPainter& p, int right, int y, const QString& text) {
    p.drawText(QRect(right - 2000, y, 2000, 40), Qt::AlignRight | Qt::AlignTop, text);
}
void textCentredAt(QPainter& p, int width, int y, const QString& text) {
    p.drawText(QRect(0, y, width, 40), Qt::AlignHCenter | Qt::AlignTop, text);
}

// Any value other than "M", including an empty one, gets the woman's face.
QImage sexIcon(const std::string& sex) {
    return builtinPicture(sex == "M" ? QStringLiteral("FaceMan16") : QStringLiteral("FaceWoman16"));
}

// An animation of the graphics pack, else the program's own of that name.
QList<QImage> packAnimation(const QString& name) {
    // The result may be empty when neither source has the animation; callers check for this.
    TAnimation animation;
    if (LoadPackGif(name, kGraphicsPack, animation)) return animation.frames;
    return builtinAnimation(name);
}

// The category buttons the program draws when the graphics pack lacks them: the platform's
// icon on a purple plaque with the category's number.
QImage ownCategoryButton(int category) {
    // The icon fills the top-left area and the number sits in the lower-right 30×32 cell. For
    // example, category 5 shows "5" over its platform's icon.
    QImage img(kCategorySide, kCategorySide, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(112, 18, 170));
    p.setPen(QPen(colourBGR(kGoldBGR), 2));
    p.drawRoundedRect(QRectF(2, 2, kCategorySide - 4, kCategorySide - 4), 12, 12);
    const QImage icon = builtinPicture(platformPicture(online::categoryRule(category).icon));
    p.drawImage(QRect(8, 8, 36, 36), icon);
    p.setPen(colourBGR(kGoldBGR));
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(36, 34, 30, 32), Qt::AlignCenter, QString::number(category));
    return img;
}

// The title over the purple background, gold with a shadow, centred where the pack's headers
// stand.
QImage purpleTitle(const QString& title) {
    // The strip is 90 pixels high, and the text box leaves 120 pixels on each side, so it is 560
    // pixels wide. The dark shadow is drawn 2 pixels down and right before the gold text, so the
    // gold lies on top.
    QImage img(kPurpleSize.width(), 90, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    const QRect box(120, 22, kPurpleSize.width() - 240, 50);
    p.setPen(QColor(60, 20, 0));
    p.drawText(box.translated(2, 2), Qt::AlignCenter, title);
    p.setPen(QColor(255, 226, 140));
    p.drawText(box, Qt::AlignCenter, title);
    return img;
}

} // namespace

// Construction order matters: the header, the category check, the buttons, the picture controls
// and the timers come first, then the layout for the current look, then the first Redraw, which
// needs the controls that layout creates.
TFormServerRead::TFormServerRead(TAppContext& context, online::TServiceClient& client,
                                 TPlayCue cuePlayer, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("TopTen"), words::WorldTopTen, parent), service(client),
      playCue(std::move(cuePlayer)) {
    setWindowTitle(wordText(words::WorldTopTen));
    formIcon = loadPackPicture(kGraphicsPack, QStringLiteral("GIcon48WT"));
    // The window shares its background with the local top ten, whose pack header says "Top
    // Ten": the ribbon and the purple design write this window's own title instead.
    if (look() == TAuxLook::Ribbons) formHeader = QImage();
    if (look() == TAuxLook::Purple) formHeader = purpleTitle(wordText(words::WorldTopTen));
    iconAt = QPoint(45, 32);
    online::TWorldTopTenMemory& memory = Context.worldTopTen;
    // A stored category outside 1..kCategoryCount is replaced before anything reads it, because
    // categoryRule, kCategoryY and ImageGif are all indexed by it.
    if (memory.category < 1 || memory.category > online::kCategoryCount)
        memory.category = online::categoryOnOpen(memory.category);

    Button1 = new TZovCardsButton(wordText(words::Ok), this);
    Button2 = new TZovCardsButton(wordText(words::Passport), this);
    for (TZovCardsButton* b : {Button1, Button2}) {
        b->setButtonStyle(true);
        styleButton(b);
    }
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // The picture controls made below choose their own cursors.
    applyCursors(this);

    ImageList = new TPictureControl(this);
    ImageRefresh = new TPictureControl(this);
    ImageRefresh->setCursor(programCursor(TCursorKind::Hand));
    // Pressing shows the pressed picture. Releasing restores it, and counts as a click only when
    // the mouse is released inside the button.
    ImageRefresh->OnMouseDown = [this](QMouseEvent*) { drawRefresh(true); };
    ImageRefresh->OnMouseUp = [this](QMouseEvent* e) {
        drawRefresh(false);
        if (ImageRefresh->rect().contains(e->position().toPoint())) RefreshClick();
    };
    // Single-shot timer: RefreshClick hides the refresh button, and this brings it back 10 seconds
    // later, so manual refreshes come at most once per 10 seconds.
    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { ImageRefresh->show(); });
    // The interval is set by the layout: 90 ms for grey, 60 ms for purple.
    Timer48 = new QTimer(this);
    connect(Timer48, &QTimer::timeout, this, [this] { drawAnimations(); });

    // Only the purple layout creates ImageResult, ImageOption, ImagePlatform, ImageTopTen and
    // ImageGif. Only the grey layout creates Image48 and AnimationClub. The draw methods rely on
    // this split through purple().
    if (purple())
        layoutPurple();
    else
        layoutGrey();
    Redraw();
}

void TFormServerRead::layoutGrey() {
    layoutHeader(kGreyWidth);
    const int top = contentTop();
    Image48 = new TPictureControl(this);
    Image48->setGeometryAndBuffer(QRect(12, 8, 48, 48));
    QPainter(&Image48->buffer()).drawImage(0, 0, builtinPicture(QStringLiteral("Earth48")));
    ImageList->setGeometryAndBuffer(QRect(QPoint(5, top), kGreyList));
    // greyPlatformAt returns 0 outside the icons and on the platform already chosen, so those
    // clicks do nothing.
    ImageList->OnMouseDown = [this](QMouseEvent* e) {
        const int at = greyPlatformAt(e->position().toPoint());
        if (at != 0) PlatformClick(static_cast<TPlatform>(at));
    };
    ImageList->OnMouseMove = [this](QMouseEvent* e) {
        const bool hand = greyPlatformAt(e->position().toPoint()) != 0;
        ImageList->setCursor(programCursor(hand ? TCursorKind::Hand : TCursorKind::Arrow));
    };
    ImageList->setMouseTracking(true);
    AnimationClub = new QLabel(ImageList);
    // For example, with contentTop() at 60, the bottom row starts at 60 + 500 + 8 = 568 and the
    // window is 626 pixels high.
    const int bottom = top + kGreyList.height() + 8;
    ImageRefresh->setGeometryAndBuffer(QRect(20, bottom, 48, 48));
    // The two 150-pixel buttons end 15 pixels from the right edge: Passport covers 310..460 and Ok
    // covers 475..625.
    Button2->setGeometry(kGreyWidth - 330, bottom + 8, 150, 34);
    Button1->setGeometry(kGreyWidth - 165, bottom + 8, 150, 34);
    setFixedSize(kGreyWidth, bottom + 58);
    // Filled for the chosen platform by Redraw. Until then drawAnimations sees an empty list and
    // draws nothing.
    clubFrames.clear();
    drawRefresh(false);
    Timer48->start(90);
}

void TFormServerRead::layoutPurple() {
    layoutHeader(kPurpleSize.width());
    ImageList->setGeometryAndBuffer(kPurpleList);
    ImageResult = new TPictureControl(this);
    ImageResult->setGeometryAndBuffer(kPurpleResult);
    ImageOption = new TPictureControl(this);
    ImageOption->setGeometryAndBuffer(kPurpleOption);
    // Only the tournament category reacts. Row s covers y from 10+30s to 35+30s, so y=45 selects
    // 1, and y=37, in the gap, selects nothing.
    ImageOption->OnMouseDown = [this](QMouseEvent* e) {
        if (category() != online::kTournamentCategory) return;
        const int y = e->position().toPoint().y();
        for (int s = 0; s < 3; ++s)
            if (y >= 10 + 30 * s && y < 36 + 30 * s) OptionClick(s);
    };
    ImageOption->OnMouseMove = [this](QMouseEvent*) {
        const bool active = category() == online::kTournamentCategory;
        ImageOption->setCursor(programCursor(active ? TCursorKind::Hand : TCursorKind::Arrow));
    };
    ImageOption->setMouseTracking(true);
    ImagePlatform = new TPictureControl(this);
    ImagePlatform->setGeometryAndBuffer(kPurplePlatform);
    ImageTopTen = new TPictureControl(this);
    ImageTopTen->setGeometryAndBuffer(kPurpleTopTen);
    // May be empty; drawAnimations then leaves ImageTopTen undrawn.
    topTenFrames = packAnimation(QStringLiteral("GTopTen"));
    for (int k = 1; k <= online::kCategoryCount; ++k) {
        // Category k loads the pack animation "Gif" plus the k-th letter, so k=1 gives "GifA" and
        // k=3 gives "GifC".
        categoryFrames[k] = packAnimation(QStringLiteral("Gif") + QChar(u'A' + k - 1));
        // The program-drawn button guarantees at least one frame, so the modulo and indexing in
        // drawAnimations always have a frame.
        if (categoryFrames[k].isEmpty()) categoryFrames[k] = {ownCategoryButton(k)};
        TPictureControl* b = new TPictureControl(this);
        b->setGeometryAndBuffer(QRect(kCategoryX, kCategoryY[k], kCategorySide, kCategorySide));
        b->setCursor(programCursor(TCursorKind::Hand));
        b->OnMouseDown = [this, k](QMouseEvent*) { CategoryClick(k); };
        ImageGif[static_cast<std::size_t>(k)] = b;
    }
    ImageRefresh->setGeometryAndBuffer(QRect(500, 640, 48, 48));
    Button2->setGeometry(560, 590, 200, 40);
    Button1->setGeometry(560, 645, 200, 40);
    setFixedSize(kPurpleSize);
    drawRefresh(false);
    Timer48->start(60);
}

// Without a cue player the sound is simply skipped.
void TFormServerRead::cue(std::string_view name) const {
    if (playCue) playCue(name);
}

// Returns the platform value 1..3 whose 48×48 icon contains the point, unless it is the current
// platform; otherwise returns 0. The mouse-move handler uses this too, so the current platform
// gets no hand cursor.
int TFormServerRead::greyPlatformAt(QPoint at) const {
    for (int p = 1; p <= 3; ++p)
        if (QRect(kPlatformX, kPlatformY[p], 48, 48).contains(at) &&
            static_cast<int>(Context.worldTopTen.platform) != p)
            return p;
    return 0;
}

// Rows are indexed from 1. A row left empty has an empty nick, and both draw methods skip it,
// except for local club rows in the purple look. Each source sets its own read flag, so a failure
// draws its own "no connection" text while other parts still show.
TWorldTopTenView TFormServerRead::read(int category) {
    TWorldTopTenView v;
    const online::TCategoryRule rule = online::categoryRule(category);
    v.title = titleText(category).toStdString();
    v.resultArea = rule.resultArea;
    // Empty records are skipped, leaving holes. The number column shows the record's own Place
    // when the rule asks for it, else its position n in the list.
    const auto fillRecords = [&](const online::TRecordList& list) {
        for (std::size_t n = 1; n <= online::kListCapacity; ++n) {
            const online::TZovRecord& r = list[n];
            if (r.empty()) continue;
            TWorldListRow& row = v.rows[n];
            row.number = rule.numberIsPlace ? std::to_string(r.Place) : std::to_string(n);
            if (rule.flag) row.flag = r.Country;
            if (rule.sex) row.sex = r.R07;
            row.nick = r.Nick;
            row.place = online::placeColumn(r, rule.cityWithCountry);
            row.value = std::to_string(r.Score);
        }
    };
    switch (rule.source) {
    case TCategorySource::RatingTopTen: {
        online::TTopTenList list;
        v.listRead = service.ratingTopTen(list);
        // The loop condition also tests listRead, so a failed read leaves every row empty.
        for (std::size_t n = 1; v.listRead && n <= online::kListCapacity; ++n) {
            const online::TZovTop10& t = list[n];
            if (t.Nick.empty()) continue;
            v.rows[n] = {std::to_string(n),
                         t.Country,
                         t.Sex,
                         t.Nick,
                         t.City,
                         online::formatRating(t.Rating)};
        }
        break;
    }
    case TCategorySource::TourTopTen: {
        online::TRecordList list;
        v.listRead =
            service.tourTopTen(online::tourOrderOf(Context.worldTopTen.tourSelector), list);
        if (v.listRead) fillRecords(list);
        break;
    }
    case TCategorySource::LocalClub: {
        // Only the network category reads the LAN club file; any other local category reads the
        // computer club file.
        const ClubKind kind = category == online::kLanCategory ? ClubKind::Lan : ClubKind::Computer;
        const std::array<TTopTenEntry, 10> entries = readTopTen(clubFile(Context.home, kind).path);
        // A local file counts as read even if it holds nothing; entry n-1 fills row n, with names
        // converted from CP1251 and results trimmed.
        v.listRead = true;
        for (std::size_t n = 1; n <= entries.size(); ++n) {
            const TTopTenEntry& e = entries[n - 1];
            v.rows[n].number = std::to_string(n);
            v.rows[n].nick = fromCp1251(e.name).toStdString();
            v.rows[n].value = fromCp1251(e.result).trimmed().toStdString();
        }
        break;
    }
    case TCategorySource::RecordTable: {
        online::TRecordList list;
        v.listRead = service.recordList(rule.table, list);
        if (v.listRead) fillRecords(list);
        // The count is optional; with no value, countRead stays false and the count line is not
        // drawn.
        if (const auto count = service.recordCount(rule.table)) {
            v.countRead = true;
            v.count = *count;
        }
        // Categories with an account search look up the account's nick and city. The others use
        // the passport's nick and city, which Button2Click lets the player edit.
        const std::string nick =
            rule.accountSearch ? Context.account.User.Nick : Settings.TopTenNick;
        const std::string city =
            rule.accountSearch ? Context.account.User.City : Settings.TopTenCity;
        online::TRecordList own;
        v.searchRead = service.recordSearch(rule.table, nick, city, own);
        // Own rows start at index 1, like the list rows. A failed search fills nothing.
        for (std::size_t n = 1; v.searchRead && n < v.own.size(); ++n)
            if (!own[n].empty())
                v.own[n] = {std::to_string(own[n].Place), nick, std::to_string(own[n].Score)};
        break;
    }
    }
    return v;
}

void TFormServerRead::Redraw() {
    // The grey look derives the category from the chosen platform, and the purple look uses the
    // stored category. For example, the grey Android platform reads category 4.
    const int category =
        purple() ? Context.worldTopTen.category : categoryOfPlatform(Context.worldTopTen.platform);
    shown = read(category);
    if (purple()) {
        drawPurple();
    } else {
        clubFrames = builtinAnimation(
            Context.worldTopTen.platform == TPlatform::Android   ? QStringLiteral("GClubD")
            : Context.worldTopTen.platform == TPlatform::Account ? QStringLiteral("GClubB")
                                                                 : QStringLiteral("GClubC"));
        // The lowest place keeps the club inside the scroll.
        const int clubY =
            std::min(kGreyClubY[std::clamp(Settings.AuxDesign, 1, 3)], kGreyList.height() - 80);
        AnimationClub->setGeometry(500, clubY, 60, 75);
        drawGreyList();
    }
    // Draws the new club or category frame at once, rather than on the next timer tick.
    drawAnimations();
}

void TFormServerRead::drawGreyList() {
    QImage& img = ImageList->buffer();
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QImage scroll =
        builtinPicture(QStringLiteral("GSvitok")).transformed(QTransform().rotate(90));
    p.drawImage(QRect(QPoint(0, 0), kGreyList), scroll);
    const TPlatform platform = Context.worldTopTen.platform;
    for (int k = 1; k <= 3; ++k) {
        const QRect r(kPlatformX, kPlatformY[k], 48, 48);
        p.drawImage(r, builtinPicture(platformPicture(static_cast<TPlatform>(k))));
        if (static_cast<int>(platform) == k) {
            p.setPen(QPen(kRowRed, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), 8, 8);
        }
    }
    p.setFont(slotFont("decor", 10, true));
    if (!shown.listRead) {
        p.setPen(kRowRed);
        textCentredAt(p, kGreyList.width(), 200, wordText(words::NoConnect));
    }
    for (std::size_t n = 1; n <= online::kListCapacity; ++n) {
        const TWorldListRow& row = shown.rows[n];
        if (row.nick.empty()) continue;
        // Row n sits at y = 50+20n, so rows 1 to 10 cover y 70 to 250, above the count line at
        // 280.
        const int y = 50 + 20 * static_cast<int>(n);
        p.setPen(kRowRed);
        textAt(p, 72, y, qs(row.number) + QLatin1Char('.'));
        // Flags are drawn only for the Windows platform, whatever the rule says.
        if (platform == TPlatform::Windows) p.drawImage(100, y + 2, countryFlag(row.flag));
        p.drawImage(130, y, sexIcon(row.sex));
        textAt(p, 160, y, qs(row.nick));
        textAt(p, 310, y, qs(row.place));
        textRightAt(p, 530, y, qs(row.value));
    }
    if (shown.countRead) {
        p.setPen(kMaroon);
        textCentredAt(p, kGreyList.width(), 280,
                      wordText(words::NumberOfGames) + QStringLiteral(": ") +
                          QString::number(shown.count));
    }
    p.setPen(kOwnBlue);
    if (!shown.searchRead) textCentredAt(p, kGreyList.width(), 380, wordText(words::NoConnect));
    for (std::size_t n = 1; n < shown.own.size(); ++n) {
        const TWorldOwnRow& own = shown.own[n];
        if (own.nick.empty()) continue;
        // Own row n sits at y = 300+20n, so the first one is at 320, below the count line.
        const int y = 300 + 20 * static_cast<int>(n);
        textAt(p, 180, y, qs(own.place) + QLatin1Char('.'));
        textAt(p, 240, y, qs(own.nick));
        textRightAt(p, 450, y, qs(own.score));
    }
    ImageList->update();
}

void TFormServerRead::drawPurple() {
    // Each panel is filled black and then overlaid with the part of formBackground behind that
    // control's geometry, so the controls blend into the form.
    const int category = Context.worldTopTen.category;
    const online::TCategoryRule rule = online::categoryRule(category);
    const QColor gold = colourBGR(kGoldBGR);
    {
        QImage& img = ImageList->buffer();
        img.fill(Qt::black);
        QPainter p(&img);
        if (!formBackground.isNull())
            p.drawImage(QPoint(0, 0), formBackground, ImageList->geometry());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(gold, 1));
        p.setBrush(QColor(30, 0, 50, 120));
        p.drawRoundedRect(QRectF(0.5, 0.5, img.width() - 1, img.height() - 1), 10, 10);
        p.setFont(slotFont("decor", 12, true));
        p.setPen(kYellow);
        textCentredAt(p, img.width(), 15 - 8, qs(shown.title));
        if (!shown.listRead) textCentredAt(p, img.width(), 200, wordText(words::NoConnect));
        p.setFont(slotFont("decor", 11, true));
        for (std::size_t n = 1; n <= online::kListCapacity; ++n) {
            const TWorldListRow& row = shown.rows[n];
            // Row n sits at y = 2+31n: row 1 at 33 and row 10 at 312.
            const int y = 16 + 31 * static_cast<int>(n) - 14;
            // Local club rows are drawn even with an empty name, so all the place numbers show;
            // their name starts at x 45, and they have no place column.
            if (row.nick.empty() && rule.source != TCategorySource::LocalClub) continue;
            textAt(p, 15, y, qs(row.number) + QLatin1Char('.'));
            if (rule.flag) p.drawImage(45, y + 2, countryFlag(row.flag));
            if (rule.sex) p.drawImage(75, y + 2, sexIcon(row.sex));
            if (rule.source == TCategorySource::LocalClub) {
                textAt(p, 45, y, qs(row.nick));
            } else {
                textAt(p, 105, y, qs(row.nick));
                textAt(p, 255, y, qs(row.place));
            }
            textRightAt(p, 505, y, qs(row.value));
        }
        ImageList->update();
    }
    {
        QImage& img = ImageResult->buffer();
        img.fill(Qt::black);
        QPainter p(&img);
        if (!formBackground.isNull())
            p.drawImage(QPoint(0, 0), formBackground, ImageResult->geometry());
        p.setFont(slotFont("decor", 11, true));
        p.setPen(kYellow);
        // Categories whose rule has no result area leave this panel as bare background.
        if (shown.resultArea) {
            if (shown.countRead)
                textCentredAt(p, img.width(), 170,
                              wordText(words::NumberOfGames) + QStringLiteral(": ") +
                                  QString::number(shown.count));
            if (!shown.searchRead) textCentredAt(p, img.width(), 100, wordText(words::NoConnect));
            for (std::size_t n = 1; n < shown.own.size(); ++n) {
                const TWorldOwnRow& own = shown.own[n];
                if (own.nick.empty()) continue;
                // Own row n sits at y = 31n−24, so the first one is at the panel's top, 7.
                const int y = 31 * static_cast<int>(n) - 24;
                textAt(p, 0, y, qs(own.place) + QLatin1Char('.'));
                textAt(p, 50, y, qs(own.nick));
                textRightAt(p, 320, y, qs(own.score));
            }
        }
        ImageResult->update();
    }
    {
        QImage& img = ImageOption->buffer();
        img.fill(Qt::black);
        QPainter p(&img);
        if (!formBackground.isNull())
            p.drawImage(QPoint(0, 0), formBackground, ImageOption->geometry());
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(slotFont("decor", 11, true));
        // Category 1 always lights option 1 (Rating), and the tournament category lights its
        // stored selector. Every other category lights option 0 (Score), and only the tournament
        // category reacts to clicks.
        const int active = category == 1 ? 1
                           : category == online::kTournamentCategory
                               ? Context.worldTopTen.tourSelector
                               : 0;
        const WordEntry* captions[3] = {&words::Score, &words::Rating, &words::Games};
        for (int s = 0; s < 3; ++s) {
            const QRectF frame(2.5, 10.5 + 30 * s, img.width() - 5, 25);
            p.setPen(QPen(gold, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(frame, 8, 8);
            if (s == active) {
                p.setBrush(kYellow);
                p.drawEllipse(QRectF(9, 16.5 + 30 * s, 13, 13));
            }
            p.setPen(s == active ? kYellow : gold);
            textAt(p, 30, 13 + 30 * s, wordText(*captions[s]));
        }
        ImageOption->update();
    }
    {
        QImage& img = ImagePlatform->buffer();
        img.fill(Qt::black);
        QPainter p(&img);
        if (!formBackground.isNull())
            p.drawImage(QPoint(0, 0), formBackground, ImagePlatform->geometry());
        // The account platform shows an icon that follows Context.account.State; the others show
        // their fixed picture.
        p.drawImage(0, 0,
                    rule.icon == TPlatform::Account ? accountIconPicture(Context.account.State)
                                                    : builtinPicture(platformPicture(rule.icon)));
        ImagePlatform->update();
    }
}

void TFormServerRead::drawAnimations() {
    // Advanced by each Timer48 tick and by every Redraw; each animation picks its frame as tick
    // modulo its frame count.
    ++tick;
    if (purple()) {
        // The form icon cycles through frames 1..20, and only its 48×48 area is repainted.
        iconFrame = tick % 20 + 1;
        update(QRect(iconAt, QSize(48, 48)));
        const bool animate = Settings.GifAnimationOn;
        for (int k = 1; k <= online::kCategoryCount; ++k) {
            const QList<QImage>& frames = categoryFrames[k];
            // Only the current category's button animates; the others, and every button when
            // animation is off, show frame 0.
            const int frame = animate && k == category() ? tick % frames.size() : 0;
            TPictureControl* b = ImageGif[static_cast<std::size_t>(k)];
            QImage& img = b->buffer();
            img.fill(Qt::black);
            QPainter p(&img);
            if (!formBackground.isNull()) p.drawImage(QPoint(0, 0), formBackground, b->geometry());
            p.drawImage(QRect(0, 0, kCategorySide, kCategorySide), frames[frame]);
            b->update();
        }
        if (!topTenFrames.isEmpty()) {
            const int frame = animate ? tick % topTenFrames.size() : 0;
            QImage& img = ImageTopTen->buffer();
            img.fill(Qt::black);
            QPainter p(&img);
            if (!formBackground.isNull())
                p.drawImage(QPoint(0, 0), formBackground, ImageTopTen->geometry());
            const QImage& f = topTenFrames[frame];
            // The frame is scaled to fit 240×120 while keeping its shape, centred across the panel
            // and set against its top.
            const QSize fit = f.size().scaled(kPurpleTopTen.size(), Qt::KeepAspectRatio);
            p.drawImage(QRect(QPoint((img.width() - fit.width()) / 2, 0), fit), f);
            ImageTopTen->update();
        }
    } else if (!clubFrames.isEmpty()) {
        // With animation off, the club stays on its first frame.
        const int frame = Settings.GifAnimationOn ? tick % clubFrames.size() : 0;
        AnimationClub->setPixmap(QPixmap::fromImage(clubFrames[frame]));
    }
}

// The grey look leaves the corners transparent; only the purple look paints the background behind
// the button.
void TFormServerRead::drawRefresh(bool pressed) {
    QImage& img = ImageRefresh->buffer();
    img.fill(Qt::transparent);
    QPainter p(&img);
    if (purple() && !formBackground.isNull())
        p.drawImage(QPoint(0, 0), formBackground, ImageRefresh->geometry());
    p.drawImage(QRect(0, 0, 48, 48),
                builtinPicture(pressed ? QStringLiteral("AdvButG") : QStringLiteral("AdvButR")));
    ImageRefresh->update();
}

void TFormServerRead::CategoryClick(int category) {
    // Out-of-range numbers are ignored. The choice is stored in the shared memory, so the next
    // opening starts there.
    if (category < 1 || category > online::kCategoryCount) return;
    Context.worldTopTen.category = category;
    Redraw();
}

void TFormServerRead::PlatformClick(TPlatform platform) {
    // Clicking the current platform neither plays the cue nor rereads the lists.
    if (platform == Context.worldTopTen.platform) return;
    cue("WOpenFo");
    Context.worldTopTen.platform = platform;
    Redraw();
}

void TFormServerRead::OptionClick(int selector) {
    // Options apply only to the tournament category, and only selectors 0..2 are accepted,
    // matching the three rows drawn.
    if (category() != online::kTournamentCategory || selector < 0 || selector > 2) return;
    Context.worldTopTen.tourSelector = selector;
    Redraw();
}

void TFormServerRead::RefreshClick() {
    ImageRefresh->hide();
    // The read happens at once, and the button returns through Timer1.
    Redraw();
    Timer1->start();
}

void TFormServerRead::Button2Click() {
    cue("WOpenFo");
    // The passport is modal. Redraw runs after it closes because the search of non-account
    // categories uses the nick and city it edits.
    ShowPassport(Context, this);
    Redraw();
}

void TFormServerRead::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window with accept(), the same as Ok.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    TAuxWindow::keyPressEvent(event);
}

void ShowWorldTopTenAt(TAppContext& context, online::TServiceClient& service, int category,
                       const TFormServerRead::TPlayCue& playCue, QWidget* parent) {
    // The category is stored before construction because the constructor and the first Redraw read
    // it from the context; an out-of-range value is corrected there.
    context.worldTopTen.category = category;
    TFormServerRead form(context, service, playCue, parent);
    runModal(context, form);
}

void ShowWorldTopTen(TAppContext& context, online::TServiceClient& service,
                     const TFormServerRead::TPlayCue& playCue, QWidget* parent) {
    // The cue plays even when the world top ten is paused.
    if (playCue) playCue("WOpenFo");
    // While paused, only a notice is shown and the window does not open.
    if (context.settings.WorldTopTenPaused) {
        showNotice(context, wordText(words::WorldTournamentUnavailable), QString(), parent);
        return;
    }
    // The category to open with is chosen by categoryOnOpen from the one remembered from the last
    // visit.
    ShowWorldTopTenAt(context, service, online::categoryOnOpen(context.worldTopTen.category),
                      playCue, parent);
}

} // namespace vantor
