#pragma once
// Captions that fit their boxes in every language. A text keeps the font its window gives it
// when it fits; otherwise the font is brought down step by step until it does, never below a
// size that stays readable. Every place that draws or shows a caption in a box of fixed size
// asks here, so the buttons, labels, headers and panels behave alike.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QAbstractButton;
class QLabel;

namespace vantor {

// The smallest size a caption is brought down to, in pixels (fonts sized in points stop at the
// same height).
inline constexpr int kMinCaptionPixels = 9;

// Width and height a text takes in a font: the widest of its lines and the height of all of
// them.
QSize textExtent(const QFont& font, const QString& text);

// Whether the text fits `width` pixels and, when `height` is above 0, that many pixels high.
bool textFits(const QFont& font, const QString& text, int width, int height = 0);

// The font itself when the text fits, else the largest smaller size of it that fits (the
// smallest readable size when nothing does).
QFont fitFontToWidth(const QFont& font, const QString& text, int width);
QFont fitFontToBox(const QFont& font, const QString& text, const QSize& box);

// A text, its font and the box it is drawn in: what a drawing routine measured, so that the
// fit can be checked without looking at the pixels.
struct TTextBox {
    QString text;
    QFont font;
    QRect box;
    bool fits() const { return textFits(font, text, box.width(), box.height()); }
};

// A label of fixed size gets `nominal` or the largest smaller size at which its text fits its
// contents rectangle (a word-wrapping label: every word on its own fits the width and the
// wrapped text the height).
void fitLabelFont(QLabel* label, const QFont& nominal);
// A check box or radio button of fixed size gets `nominal` or the largest smaller size at which
// its mark and text fit its width.
void fitCheckFont(QAbstractButton* button, const QFont& nominal);
// Whether a label's text is shown whole in its current font and size.
bool labelTextFits(const QLabel* label);

} // namespace vantor
