#pragma once
// What every auxiliary window shares: the four window designs (three grey ones with a header
// picture and a red rule, and the purple one drawn from the graphics pack), the texts of the
// word table as Qt strings, and the one place where pictures from the packs come in.

#include "i18n/word.h"
#include "packs/card_sets.h"
#include "settings/settings.h"
#include "ui/context.h"
#include "ui/fonts.h"
#include "ui/text_fit.h"
#include "ui/zov_cards_button.h"

#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QFrame;
class QRadioButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace vantor {

// ---- texts ----

QString wordText(const WordEntry& entry);
QString fromCp1251(std::string_view bytes);
std::string toCp1251(const QString& text);

// A $BBGGRR colour.
QColor colourBGR(std::uint32_t bgr);
inline constexpr std::uint32_t kGoldBGR = 0x32AFC8;
// The light gradient of tab pages in the designs with pictures, top to bottom.
inline constexpr std::uint32_t kTabPageTopBGR = 0xFFB4C8;
inline constexpr std::uint32_t kTabPageBottomBGR = 0xFFDCF0;
inline constexpr std::uint32_t kPurpleBGR = 0xE20088;

// ---- packs ----

// The graphics pack's file name is the packs library's `kGraphicsPack` ("ZovCGraph1.dll"): one
// variable of one type, since two inline variables of one name are merged by the linker.

// ---- the four designs ----

enum class TAuxLook { Concise = 1, Aristocratic = 2, Ribbons = 3, Purple = 4 };
TAuxLook auxLook(const TSettings& settings);
inline bool isGrey(TAuxLook look) {
    return look != TAuxLook::Purple;
}

// Base of the auxiliary windows. `namePart` names its pack pictures ("Opt" -> "GFormOpt",
// "GFormOpt" + code, "GIcon48Opt"); `titleWord` is the word of its caption, whose capitals the
// aristocratic header shows and whose English form names the concise header picture, unless
// `conciseName` names it (the picture's name is that, then the short language code).
class TAuxWindow : public QDialog, public TContextUser {
public:
    TAuxWindow(TAppContext& context, const QString& namePart, const WordEntry& titleWord,
               QWidget* parent, const QString& conciseName = {});

    // The design graphics loaded when the window was made (null when the pack is missing).
    QImage formBackground, formHeader, formIcon;

    // Loads the design graphics again (after a change of language or design). A missing purple
    // background turns the fourth design off and falls back to the aristocratic one, silently.
    void loadDesignGraphics();

    TAuxLook look() const { return fixedLook ? *fixedLook : auxLook(Settings); }
    // A window that has only the grey look sets it here.
    std::optional<TAuxLook> fixedLook;
    // Height of the header band of the current design (the purple design keeps room for the
    // header its background carries).
    int headerHeight() const;
    // The header and rule of a window `width` wide; what lies below starts at contentTop().
    void layoutHeader(int width);
    int contentTop() const { return headerHeight() + 19; }
    // The header picture of the grey designs (a label at `r`) and the red rule under it; both
    // hidden in the purple design.
    QLabel* makeHeader(const QRect& r);
    QFrame* makeRule(const QRect& r);
    void refreshHeader(const QRect& r, const QRect& rule);
    QImage headerPicture(QSize size) const; // the grey header as drawn
    // The title the grey header writes on its ribbon: the text in capitals, its font and the
    // room the ribbon gives it, in the header picture's coordinates (no text where the design
    // shows a picture instead).
    TTextBox headerTitle(QSize size) const;
    QSize headerSize() const { return header ? header->size() : QSize(); }

    // Style helpers for the current design.
    void styleButton(TZovCardsButton* button, bool bigFont = true) const;
    void styleLabel(QLabel* label) const;
    // Tab pages in the designs with pictures: the options window's light gradient with dark
    // text, which the gold of the window's own captions would not be readable on (call once
    // the pages are added and the tabs placed).
    void styleTabs(QTabWidget* tabs) const;
    QColor textColour() const;
    // Called when the concise header picture is missing (the notice for the graphics pack).
    std::function<void(const QString& packFile)> onMissingPack;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Where the purple design's icon strip frame goes; -1 for none.
    int iconFrame = -1;
    QPoint iconAt{35, 22};

private:
    QString namePart;
    const WordEntry* titleWord;
    QString conciseName;
    QLabel* header = nullptr;
    QFrame* rule = nullptr;
    QImage conciseHeader;
    int ribbonWidth(int headerWidth) const;
};

// A group of radio buttons with one chosen item, as the options window uses them. `onClick`
// fires when the chosen item changes, by the player or by setItemIndex.
class TRadioGroup : public QGroupBox {
public:
    explicit TRadioGroup(QWidget* parent, bool horizontal = false);
    void setItems(const QStringList& captions); // re-captions when the count stays the same
    int count() const { return static_cast<int>(buttons.size()); }
    QRadioButton* item(int index) const;
    int itemIndex() const;
    void setItemIndex(int index);
    void setItemEnabled(int index, bool enabled);
    bool itemEnabled(int index) const;
    std::function<void(int index)> onClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QRadioButton*> buttons;
    bool horizontal;
    void placeButtons();
};

// A picture that plays one of the program's animations: once and stopping on a frame, or in a
// loop; frozen on a frame while animations are switched off.
class TAnimationLabel : public QLabel {
public:
    explicit TAnimationLabel(QWidget* parent);
    void setAnimation(const QString& name);
    void play(int stopFrame, int intervalMs = 60); // stopFrame 0: loop
    void freeze(int frame);
    int frame() const { return current; }
    bool running() const;

private:
    QList<QImage> frames;
    QTimer* timer = nullptr;
    int current = 0;
    int stopAt = 0;
    void showFrame(int f);
};

} // namespace vantor
