#pragma once
// The two tear-off calendar pages of the main menu: `ImCalL` shows today with its sign of the
// zodiac, `ImCalR` the animal of the year and then, in turn every ten seconds, the holidays of
// the day. The pictures come from the calendar pack; without it nothing is shown.

#include "calendar/calendar.h"
#include "ui/context.h"
#include "ui/geometry.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <array>
#include <functional>

class QTimer;
class QWidget;

namespace vantor {

class TPictureControl;

// The built pages, one-based: page 1 the day, page 2 the year, pages 3.. the holidays.
struct TInfoCal {
    static constexpr int kPages = 2 + calendar::kMaxHolidayPages;
    std::array<QImage, kPages + 1> TB;
    std::array<QString, kPages + 1> Hint;
    int count = 0;
};

// Today by the context's clock, in local time.
QDateTime contextNow(const TAppContext& context);

// Draws the pages of `today` at `size` pixels each (the 60 x 100 design page scaled), clear
// where the page does not cover, for drawing over the window's background. Sizes of 0 keep the
// defaults. False, with no pages, when the calendar pack is missing or unreadable.
bool BuildCalendar(const TAppContext& context, const QDate& today, TLanguage language,
                   const QString& fontName, int daySize, int monthSize, QSize size, TInfoCal& info);

class TCalendarDecor : public TContextUser {
public:
    // The two page controls and the timer are children of `form`, the main window.
    TCalendarDecor(TAppContext& context, QWidget* form);

    // Show calendar: places the pages for the window's scale, draws them over the background
    // (`backgroundUnder` copies the window's background under a rectangle into an image) and,
    // when the pack is there, shows page 1 left and page 2 right and starts the timer. True
    // when the pages are shown.
    bool ShowCalendar(const TScale& scale,
                      const std::function<void(QImage&, const QRect&)>& backgroundUnder);
    void HideCalendar();
    // The timer tick: a new day rebuilds the menu's pages, a game hides them, and the right
    // page turns to the next one.
    void TimerCalTimer();

    bool Shown() const { return fShown; }
    int RightPage() const { return fRightPage; }
    const TInfoCal& Pages() const { return fInfo; }

    TPictureControl* ImCalL = nullptr;
    TPictureControl* ImCalR = nullptr;
    QTimer* TimerCal = nullptr;
    // Whether the main menu is showing, and what rebuilds it on a new day; set by the window.
    std::function<bool()> MenuShowing;
    std::function<void()> Rebuild;

private:
    // Page 1.. of the built pages on the left (0) or right (1) control, over its background.
    void showPage(int side, int page);

    TInfoCal fInfo;
    std::array<QImage, 2> fUnder;
    QDate fBuiltFor;
    int fRightPage = 2;
    bool fShown = false;
};

} // namespace vantor
