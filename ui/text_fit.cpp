#include "ui/text_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <algorithm>

namespace vantor {

namespace {

// One step down from the font's size; false when it is already the smallest readable one.
bool shrink(QFont& font) {
    if (font.pixelSize() > 0) {
        if (font.pixelSize() <= kMinCaptionPixels) return false;
        font.setPixelSize(font.pixelSize() - 1);
        return true;
    }
    // Points: 0.75 pt is one pixel at the usual 96 dots per inch.
    const double minPoints = kMinCaptionPixels * 0.75;
    if (font.pointSizeF() <= minPoints) return false;
    font.setPointSizeF(std::max(minPoints, font.pointSizeF() - 0.5));
    return true;
}

template <typename Fits> QFont fitFont(const QFont& font, Fits fits) {
    QFont f = font;
    while (!fits(f) && shrink(f)) {
    }
    return f;
}

// The label's room for text: its contents rectangle less the margin and indent Qt keeps.
QRect labelRoom(const QLabel* label) {
    const int m = label->margin();
    QRect r = label->contentsRect().adjusted(m, m, -m, -m);
    if (label->indent() > 0) {
        const Qt::Alignment a = label->alignment();
        if (a & Qt::AlignLeft) r.setLeft(r.left() + label->indent());
        if (a & Qt::AlignRight) r.setRight(r.right() - label->indent());
    }
    return r;
}

bool wrappedFits(const QFont& font, const QString& text, const QRect& room) {
    // Wrapped as the label wraps it: a word (or, in scripts without spaces, a run that may not
    // be broken) wider than the room sticks out on the right.
    const QRect need =
        QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
    return need.width() <= room.width() && need.height() <= room.height();
}

} // namespace

QSize textExtent(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
    // The height of the laid-out lines: a letter taken from a fallback font may make a line
    // taller than the font's own height says.
    const int height = std::max(static_cast<int>(lines.size()) * fm.height(),
                                fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text).height());
    return {width, height};
}

bool textFits(const QFont& font, const QString& text, int width, int height) {
    const QSize need = textExtent(font, text);
    return need.width() <= width && (height <= 0 || need.height() <= height);
}

QFont fitFontToWidth(const QFont& font, const QString& text, int width) {
    return fitFont(font, [&](const QFont& f) { return textFits(f, text, width); });
}

QFont fitFontToBox(const QFont& font, const QString& text, const QSize& box) {
    return fitFont(font,
                   [&](const QFont& f) { return textFits(f, text, box.width(), box.height()); });
}

void fitLabelFont(QLabel* label, const QFont& nominal) {
    const QRect room = labelRoom(label);
    const QString text = label->text();
    if (label->wordWrap())
        label->setFont(
            fitFont(nominal, [&](const QFont& f) { return wrappedFits(f, text, room); }));
    else
        label->setFont(fitFontToBox(nominal, text, room.size()));
}

void fitCheckFont(QAbstractButton* button, const QFont& nominal) {
    button->setFont(fitFont(nominal, [button](const QFont& f) {
        button->setFont(f);
        return button->sizeHint().width() <= button->width();
    }));
}

bool labelTextFits(const QLabel* label) {
    const QRect room = labelRoom(label);
    if (label->wordWrap()) return wrappedFits(label->font(), label->text(), room);
    return textFits(label->font(), label->text(), room.width(), room.height());
}

} // namespace vantor
