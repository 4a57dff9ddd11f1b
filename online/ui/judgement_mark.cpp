/*
 * Draws the 16-pixel judgement marks and shows them in a label. TJudgementMark redraws its pixmap
 * through judgementMark on every setJudgement and keeps the last judgement for reading back.
 */
#include "online/ui/judgement_mark.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vantor {

QImage judgementMark(online::TJudgement judgement) {
    // Premultiplied ARGB filled transparent, so only the strokes cover what lies beneath the
    // label.
    QImage mark(kMarkSize, kMarkSize, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen;
    pen.setWidthF(2.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (judgement == online::TJudgement::Bad) {
        pen.setColor(QColor(210, 25, 25));
        p.setPen(pen);
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    } else {
        pen.setColor(judgement == online::TJudgement::Good ? QColor(20, 150, 40)
                                                           : QColor(225, 150, 0));
        p.setPen(pen);
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.5, 12.5);
        tick.lineTo(13.5, 3.5);
        p.drawPath(tick);
    }
    return mark;
}

TJudgementMark::TJudgementMark(QWidget* parent) : QLabel(parent) {
    setFixedSize(kMarkSize, kMarkSize);
    // Shows the red cross until the field is first judged.
    setJudgement(online::TJudgement::Bad);
}

void TJudgementMark::setJudgement(online::TJudgement judgement) {
    current = judgement;
    setPixmap(QPixmap::fromImage(judgementMark(judgement)));
}

} // namespace vantor
