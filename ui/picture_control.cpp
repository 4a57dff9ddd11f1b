/*
 * Paints only from an offscreen buffer matching its geometry and hands mouse press, release and
 * move to optional callbacks. Callers resize with setGeometryAndBuffer, draw into buffer(), then
 * call showBuffer.
 */
#include "ui/picture_control.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vantor {

TPictureControl::TPictureControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // This lets move events arrive with no button held.
    setMouseTracking(true);
}

void TPictureControl::setGeometryAndBuffer(const QRect& r) {
    setGeometry(r);
    if (fBuffer.size() != r.size()) {
        // expandedTo keeps the buffer at least 1 x 1, so an empty geometry still gets a non-null
        // image.
        fBuffer = QImage(r.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    }
    // The buffer is cleared on every call, even when its size is unchanged.
    fBuffer.fill(Qt::transparent);
}

void TPictureControl::showBuffer(bool now) {
    if (now) {
        // repaint paints synchronously; update queues a repaint that may merge with others.
        repaint();
    } else {
        update();
    }
}

void TPictureControl::paintEvent(QPaintEvent* e) {
    // Only the part asked for: a small change repaints a small rectangle.
    QPainter p(this);
    const QRect r = e->rect() & fBuffer.rect();
    p.drawImage(r.topLeft(), fBuffer, r);
}

void TPictureControl::mousePressEvent(QMouseEvent* e) {
    if (OnMouseDown) OnMouseDown(e);
}

void TPictureControl::mouseReleaseEvent(QMouseEvent* e) {
    if (OnMouseUp) OnMouseUp(e);
}

void TPictureControl::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouseMove) OnMouseMove(e);
    QWidget::mouseMoveEvent(e);
}

} // namespace vantor
