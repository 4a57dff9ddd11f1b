/*
 * Builds the card flight speed dialog: a track bar from 1 to 6 with a number under each tick, an
 * OK button and, in the purple design, a 48-pixel icon strip whose frame rate follows the chosen
 * speed. Each move of the handle writes Settings.Speed at once and retunes the icon timer, so the
 * speed holds even when the dialog is closed without OK. The `finished` signal stops the timer
 * however the dialog closes.
 */
#include "table/form_speed.h"

#include "i18n/words.h"
#include "settings/settings.h"
#include "ui/fonts.h"
#include "ui/qtext.h"
#include "ui/text_fit.h"
#include "ui/zov_cards_button.h"

#include <QLabel>
#include <QSlider>
#include <QTimer>

namespace vantor {

namespace {
constexpr int kWidth = 320;
}

// Any speed outside 1..6 reads entry 0. Within the range a higher speed gives a shorter pause,
// from 110 ms at speed 1 down to 25 ms at speed 6.
int TFormSpeed::iconInterval(int speed) {
    static constexpr int intervals[7] = {80, 110, 95, 80, 65, 40, 25};
    return intervals[speed >= 1 && speed <= 6 ? speed : 0];
}

TFormSpeed::TFormSpeed(TAppContext& context, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Speed"), words::ChoiceOfSpeed, parent) {
    setWindowTitle(qw(words::ChoiceOfSpeed));
    layoutHeader(kWidth);
    const bool purple = !isGrey(look());
    const int top = contentTop();
    Label0 = new QLabel(qw(words::SelectFlightSpeed), this);
    Label0->setGeometry(16, top, kWidth - 32, 24);
    Label0->setAlignment(Qt::AlignCenter);
    fitLabelFont(Label0, slotFontPx("decor", 16));
    styleLabel(Label0);
    // In the purple design the icon strip stands at (55, 138), left of the track bar.
    const int trackLeft = purple ? 112 : 16;
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setGeometry(trackLeft, top + 32, kWidth - 16 - trackLeft, 28);
    TrackBar1->setRange(1, 6);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    // A stored speed outside 1..6 opens the dialog at 4.
    TrackBar1->setValue(Settings.Speed >= 1 && Settings.Speed <= 6 ? Settings.Speed : 4);
    // The numbers under the ticks: the handle's centre runs from half a handle in from either end.
    const int handle = 10, span = TrackBar1->width() - 2 * handle;
    for (int i = 1; i <= 6; ++i) {
        Numbers[i] = new QLabel(QString::number(i), this);
        Numbers[i]->setAlignment(Qt::AlignCenter);
        Numbers[i]->setGeometry(trackLeft + handle + span * (i - 1) / 5 - 10, top + 62, 20, 18);
        styleLabel(Numbers[i]);
    }
    Timer48 = new QTimer(this);
    connect(Timer48, &QTimer::timeout, this, [this] {
        // The frame counts 1..10 and wraps 10 back to 1; only the icon's 48 by 48 square is
        // repainted.
        iconTick = iconTick % 10 + 1;
        iconFrame = iconTick;
        update(QRect(iconAt, QSize(48, 48)));
    });
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int v) {
        Settings.Speed = v;
        Timer48->setInterval(iconInterval(v));
    });
    Button1 = new TZovCardsButton(qw(words::Ok), this);
    Button1->setGeometry((kWidth - 120) / 2, top + 96, 120, 30);
    Button1->setDefault(true);
    Button1->setButtonStyle(true);
    styleButton(Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(this, &QDialog::finished, Timer48, &QTimer::stop);
    iconAt = QPoint(55, 138);
    // The strip turns only in the purple design with an icon loaded; otherwise the timer never
    // starts.
    if (purple && !formIcon.isNull()) {
        iconFrame = 1;
        iconTick = 1;
        Timer48->start(iconInterval(TrackBar1->value()));
    }
    // The purple design is never less than 200 high.
    setFixedSize(kWidth, std::max(top + 140, purple ? 200 : 0));
}

} // namespace vantor
