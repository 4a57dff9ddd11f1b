/*
 * Builds cursors either from the system shapes or from the built-in pictures, as the OwnCursor
 * setting chooses, and applies them down a widget tree by the kind of each control.
 */
#include "ui/cursors.h"

#include "assets/builtin_pictures.h"
#include "settings/settings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

namespace vantor {

QCursor programCursor(const TSettings& settings, TCursorKind kind) {
    // Both tables are indexed by the enum's value, so their order must follow TCursorKind: Arrow,
    // Hand, Wait, Edit.
    static const Qt::CursorShape system[] = {Qt::ArrowCursor, Qt::PointingHandCursor,
                                             Qt::WaitCursor, Qt::IBeamCursor};
    static const char* names[] = {"CURARROW", "CURHAND", "CURWAIT", "CUREDIT"};
    const int k = static_cast<int>(kind);
    if (!settings.OwnCursor) return QCursor(system[k]);
    const TBuiltinInfo info = builtinPictureInfo(names[k]);
    const QImage picture = builtinPicture(names[k]);
    // A missing built-in picture falls back to the system shape of the same kind.
    if (picture.isNull()) return QCursor(system[k]);
    // The hot spot comes from the built-in picture's own info, not from the image.
    return QCursor(QPixmap::fromImage(picture), info.hotSpot.x(), info.hotSpot.y());
}

void applyCursors(const TSettings& settings, QWidget* root) {
    if (!root) return;
    const QCursor arrow = programCursor(settings, TCursorKind::Arrow);
    const QCursor hand = programCursor(settings, TCursorKind::Hand);
    const QCursor edit = programCursor(settings, TCursorKind::Edit);
    root->setCursor(arrow);
    // findChildren searches recursively, so nested controls are reached too, and any cursor set on
    // them earlier is overwritten.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w)) {
            w->setCursor(edit);
        } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                   qobject_cast<QAbstractItemView*>(w)) {
            w->setCursor(hand);
        } else {
            w->setCursor(arrow);
        }
    }
}

} // namespace vantor
