#pragma once
// TFormSpeed: the card flight speed, 1 (slow) to 6 (fastest), set as the track bar moves. It
// wears the auxiliary window design: a header and red buttons in the grey designs, the pack's
// background and an icon strip turning at the chosen speed in the purple one.

#include "ui/context.h"
#include "ui/form_aux.h"

class QLabel;
class QSlider;
class QTimer;

namespace vantor {

class TZovCardsButton;

class TFormSpeed : public TAuxWindow {
public:
    explicit TFormSpeed(TAppContext& context, QWidget* parent = nullptr);
    QLabel* Label0 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* Numbers[7] = {};
    TZovCardsButton* Button1 = nullptr;
    QTimer* Timer48 = nullptr;

    // Milliseconds between the icon strip's frames at a speed 1..6.
    static int iconInterval(int speed);

private:
    int iconTick = 0;
};

} // namespace vantor
