#pragma once
// TFormServerRead: the world top ten. The grey designs show one record table of cycle results
// at a time (Windows, Android or account games) with its count and the player's own entries;
// the purple design shows seven categories: the account rating, the three record tables, the
// tournament and the two local top tens of the club files.

#include "online/service_client.h"
#include "online/world_top_ten.h"
#include "ui/form_aux.h"

#include <QList>
#include <array>
#include <functional>
#include <string>
#include <string_view>

class QTimer;

namespace vantor {

class TPictureControl;

// One row of a list as the window shows it; an empty nick is an empty row.
struct TWorldListRow {
    std::string number; // the place or the row number, without its "."
    std::string flag;   // the country code whose flag is drawn; empty: none
    std::string sex;    // "M" or "W" for the sex icon; empty: none
    std::string nick, place, value;
};
struct TWorldOwnRow {
    std::string place, nick, score;
};

// What one category or platform shows, as read from the service or the club file.
struct TWorldTopTenView {
    std::string title;     // the purple design's title
    bool listRead = false; // false: "No Connect"
    std::array<TWorldListRow, 11> rows{};
    bool resultArea = false; // the count and the own entries are shown
    bool countRead = false;
    std::int32_t count = 0;
    bool searchRead = false; // false: "No Connect"
    std::array<TWorldOwnRow, 6> own{};
};

class TFormServerRead : public TAuxWindow {
public:
    using TPlayCue = std::function<void(std::string_view cue)>;
    // The category, selector and platform come from and go back to the context's memory.
    TFormServerRead(TAppContext& context, online::TServiceClient& service, TPlayCue playCue,
                    QWidget* parent = nullptr);

    // Sends every request of the category (or platform) again and redraws.
    void Redraw();
    void CategoryClick(int category);               // the purple design's buttons 1..7
    void PlatformClick(online::TPlatform platform); // the grey designs' buttons
    void OptionClick(int selector);                 // category 5 only
    void RefreshClick();
    void Button2Click(); // "Passport"

    const TWorldTopTenView& view() const { return shown; }
    int category() const { return Context.worldTopTen.category; }
    bool purple() const { return !isGrey(look()); }

    TPictureControl* ImageList = nullptr;       // the list area
    TPictureControl* ImageResult = nullptr;     // purple: the count and own entries
    TPictureControl* ImageOption = nullptr;     // purple: "Score", "Rating", "Games"
    TPictureControl* ImagePlatform = nullptr;   // purple: the category's platform
    TPictureControl* ImageTopTen = nullptr;     // purple: the laurel animation
    TPictureControl* Image48 = nullptr;         // grey: "Earth48"
    TPictureControl* ImageRefresh = nullptr;    // "AdvButR", pressed "AdvButG"
    std::array<TPictureControl*, 8> ImageGif{}; // purple: categories 1..7
    QLabel* AnimationClub = nullptr;            // grey: the platform's club
    TZovCardsButton* Button1 = nullptr;         // "Ok"
    TZovCardsButton* Button2 = nullptr;         // "Passport"
    QTimer* Timer1 = nullptr;                   // brings the refresh button back
    QTimer* Timer48 = nullptr;                  // the purple icon strip and the animations

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    online::TServiceClient& service;
    TPlayCue playCue;
    TWorldTopTenView shown;
    std::array<QList<QImage>, 8> categoryFrames;
    QList<QImage> topTenFrames, clubFrames;
    int tick = 0;

    void layoutGrey();
    void layoutPurple();
    TWorldTopTenView read(int category);
    void drawGreyList();
    void drawPurple();
    void drawAnimations();
    void drawRefresh(bool pressed);
    int greyPlatformAt(QPoint at) const;
    void cue(std::string_view name) const;
};

// The main menu's "Earth48": "WOpenFo"; the notice when the world top ten is paused; otherwise
// the window on the remembered table of cycle results (else the Windows table).
void ShowWorldTopTen(TAppContext& context, online::TServiceClient& service,
                     const TFormServerRead::TPlayCue& playCue, QWidget* parent);
// The purple menu's "Top Ten" (the local table of the current mode) and the tournament's
// "Top 10" open the window on a category of their own.
void ShowWorldTopTenAt(TAppContext& context, online::TServiceClient& service, int category,
                       const TFormServerRead::TPlayCue& playCue, QWidget* parent);

} // namespace vantor
