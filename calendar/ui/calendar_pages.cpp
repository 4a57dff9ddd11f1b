/*
 * Renders the pages from buildCalendarPages into images and shows them on two picture controls of
 * the main window. BuildCalendar draws each page into a transparent image of the control's size,
 * scaling the 60 x 100 design page. TCalendarDecor::ShowCalendar places the controls for the
 * window's scale, captures the background under each, builds the pages into fInfo and puts page 1
 * on the left and page 2 on the right. The timer then cycles the right control through pages 2 to
 * count, and on a new day while the menu shows it hands over to Rebuild. ShowCalendar fills fUnder
 * and fInfo and is also what starts the timer.
 */
#include "calendar/ui/calendar_pages.h"

#include "base/rounding.h"
#include "ui/picture_control.h"

#include <QDateTime>
#include <QFont>
#include <QPainter>
#include <QTimer>
#include <chrono>

namespace vantor {
namespace {

// The calendar timer turns the right page every ten seconds.
constexpr int kPageTurnMs = 10000;

QString qtext(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QDateTime contextNow(const TAppContext& context) {
    // Without an injected clock the system time is used; otherwise the clock's time since its
    // epoch is taken in milliseconds, passed to QDateTime as milliseconds since the Unix epoch and
    // read in local time.
    if (!context.clock) return QDateTime::currentDateTime();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(context.clock().time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count());
}

bool BuildCalendar(const TAppContext& context, const QDate& today, TLanguage language,
                   const QString& fontName, int daySize, int monthSize, QSize size,
                   TInfoCal& info) {
    // Reset first, so every false return leaves count at 0 and no stale images.
    info = TInfoCal();
    if (!today.isValid() || size.isEmpty()) return false;
    const QString pack = QString::fromLatin1(calendar::kCalendarPack);
    if (!packFileFound(context, pack)) return false;
    // A pack without its blank page is damaged: no calendar rather than half a one.
    const QImage blank = loadPackPicture(context, pack, QString::fromLatin1(calendar::kBlankPage));
    if (blank.isNull()) return false;
    const calendar::TCalendarPages pages = calendar::buildCalendarPages(
        {today.year(), today.month(), today.day()}, language, daySize, monthSize);
    if (pages.count() == 0) return false;

    // Scale factors from design units to pixels: a 120 x 200 image gives sx = sy = 2, so picture
    // positions and text tops stay in design units.
    const double sx = size.width() / double(calendar::kPageWidth);
    const double sy = size.height() / double(calendar::kPageHeight);
    // Pages beyond TInfoCal::kPages are not drawn; count follows the last page drawn, and index 0
    // of TB and Hint stays unused.
    for (int p = 1; p <= pages.count() && p <= TInfoCal::kPages; ++p) {
        const calendar::TCalendarPage& page = pages.pages[p - 1];
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(sx, sy);
        for (const calendar::TPagePicture& picture : page.pictures) {
            // The blank picture loaded above is reused; every other name is loaded from the pack
            // again on each page it appears on.
            const QImage drawn = picture.name == calendar::kBlankPage
                                     ? blank
                                     : loadPackPicture(context, pack, qtext(picture.name));
            // A picture missing from the pack leaves its place blank.
            if (!drawn.isNull()) painter.drawImage(picture.x, picture.y, drawn);
        }
        for (const calendar::TPageText& text : page.texts) {
            QFont font(fontName);
            // Point sizes of a 96-dots-per-inch screen, in design units.
            font.setPixelSize(std::max(1, static_cast<int>(roundHalfEven(text.size * 96.0 / 72))));
            font.setBold(text.bold);
            painter.setFont(font);
            painter.setPen(text.red ? QColor(220, 0, 0) : QColor(0, 0, 0));
            // The rectangle spans the full page width, so AlignHCenter centres the text across the
            // page with its top at text.top.
            painter.drawText(QRectF(0, text.top, calendar::kPageWidth, calendar::kPageHeight),
                             Qt::AlignHCenter | Qt::AlignTop, qtext(text.text));
        }
        // Ends the painter before the image is copied into info.
        painter.end();
        info.TB[p] = image;
        info.Hint[p] = qtext(page.hint);
        info.count = p;
    }
    return true;
}

TCalendarDecor::TCalendarDecor(TAppContext& context, QWidget* form) : TContextUser(context) {
    // Both controls stay hidden and the timer stays stopped until ShowCalendar succeeds; the
    // timer's interval is set only here.
    ImCalL = new TPictureControl(form);
    ImCalR = new TPictureControl(form);
    ImCalL->hide();
    ImCalR->hide();
    TimerCal = new QTimer(form);
    TimerCal->setInterval(kPageTurnMs);
    QObject::connect(TimerCal, &QTimer::timeout, form, [this] { TimerCalTimer(); });
}

bool TCalendarDecor::ShowCalendar(
    const TScale& scale, const std::function<void(QImage&, const QRect&)>& backgroundUnder) {
    auto r = [](double v) { return static_cast<int>(roundHalfEven(v)); };
    // The left page goes at (150, 95) and the right at x = 550 in unscaled window units, each
    // scaled by kx and ky, and both pages have the design page's size scaled by ScaleK.
    const QRect left(r(150 * scale.kx), r(95 * scale.ky), scale.ScaleK(calendar::kPageWidth),
                     scale.ScaleK(calendar::kPageHeight));
    const QRect right(r(550 * scale.kx), left.top(), left.width(), left.height());
    ImCalL->setGeometryAndBuffer(left);
    ImCalR->setGeometryAndBuffer(right);
    // Each page is drawn over what lies under its control.
    fUnder = {QImage(left.size(), QImage::Format_ARGB32_Premultiplied),
              QImage(right.size(), QImage::Format_ARGB32_Premultiplied)};
    // The images stay transparent when no backgroundUnder is given. showPage copies them each time
    // a page is shown, so a new page is never drawn on top of the previous one.
    for (int side = 0; side < 2; ++side) {
        fUnder[side].fill(Qt::transparent);
        if (backgroundUnder) backgroundUnder(fUnder[side], side == 0 ? left : right);
    }
    const QDate today = contextNow(Context).date();
    // Both sides are built at the left control's size, which equals the right's, and zero sizes
    // keep the defaults; on failure the controls are hidden and the timer is stopped.
    if (!BuildCalendar(Context, today, Settings.Language, QStringLiteral("Comic Sans MS"), 0, 0,
                       left.size(), fInfo)) {
        HideCalendar();
        return false;
    }
    // Remembered so that TimerCalTimer can notice a change of date.
    fBuiltFor = today;
    showPage(0, 1);
    fRightPage = 2;
    showPage(1, fRightPage);
    ImCalL->show();
    ImCalR->show();
    fShown = true;
    TimerCal->start();
    return true;
}

void TCalendarDecor::HideCalendar() {
    ImCalL->hide();
    ImCalR->hide();
    TimerCal->stop();
    fShown = false;
}

void TCalendarDecor::showPage(int side, int page) {
    // Pages outside 1..count are ignored and leave the control as it was.
    if (page < 1 || page > fInfo.count) return;
    TPictureControl* control = side == 0 ? ImCalL : ImCalR;
    // Starts from the saved background, then draws the page's transparent image over it.
    control->buffer() = fUnder[side];
    QPainter(&control->buffer()).drawImage(0, 0, fInfo.TB[page]);
    control->setToolTip(fInfo.Hint[page]);
    control->update();
}

void TCalendarDecor::TimerCalTimer() {
    // An unset MenuShowing counts as the menu not showing.
    const bool menu = MenuShowing && MenuShowing();
    // A new day (midnight, or a machine woken after it) brings new pages.
    if (menu && fBuiltFor.isValid() && contextNow(Context).date() != fBuiltFor && Rebuild) {
        Rebuild();
        return;
    }
    // Away from the menu the controls are hidden, but the timer keeps running and keeps turning
    // the hidden right page.
    if (!menu) {
        ImCalL->hide();
        ImCalR->hide();
    }
    if (fInfo.count < 2) return;
    // With count 4 the right page goes 2, 3, 4, 2 and so on; with count 2 it redraws page 2 on
    // each tick.
    fRightPage = fRightPage >= fInfo.count ? 2 : fRightPage + 1;
    showPage(1, fRightPage);
}

} // namespace vantor
