/*
 * Plays the touch animation over the spot under the mouse by painting frames of a pack strip onto
 * a temporary picture layer, blocking the caller for the whole run.
 */
#include "ui/click_effect.h"

#include "ui/picture_control.h"
#include "ui/pictures.h"

#include <QCursor>
#include <QPainter>
#include <QThread>
#include <QWidget>

namespace vantor {

bool ClickEffect(QWidget* window, bool instant) {
    if (!window) return false;
    QImage strip;
    if (!LoadPackPng("GTouch", "ZovCGraph1.dll", strip) || strip.width() < 3000 ||
        strip.height() < 100)
        return false;
    if (instant) return true;
    const QPoint at = window->mapFromGlobal(QCursor::pos());
    const QRect area(at.x() - 50, at.y() - 50, 100, 100);
    // The grabbed pixels are painted under every frame, so the layer shows the window itself
    // wherever the strip is transparent.
    const QImage saved = window->grab(area).toImage();
    TPictureControl layer(window);
    layer.setGeometryAndBuffer(area);
    layer.show();
    layer.raise();
    for (int i = 1; i <= 30; ++i) {
        layer.buffer().fill(Qt::transparent);
        QPainter p(&layer.buffer());
        p.drawImage(0, 0, saved);
        // Frame i is the 100-wide column starting at x (i-1)*100: frame 1 at 0, frame 30 at 2900,
        // which the width check of 3000 keeps inside the strip.
        p.drawImage(0, 0, strip, (i - 1) * 100, 0, 100, 100);
        p.end();
        layer.repaint();
        QThread::msleep(12);
    }
    return true;
}

} // namespace vantor
