/*
 * Builds a fixed-size modal notice dialog with up to three stacked text lines and a default button
 * that accepts it. The constructor lays out each non-empty line at its measured extent, tracks the
 * widest, sizes the window with clientWidthFor and puts the button under the last line. Clicking
 * the third line passes its trimmed text through linkTarget and, if the result is valid, to
 * openAction. That action defaults to the desktop open call and is read at click time, so it can
 * be replaced after construction. ShowNotice blocks in exec until the dialog closes.
 */
#include "ui/form_link.h"

#include "ui/fonts.h"
#include "ui/text_fit.h"
#include "ui/zov_cards_button.h"

#include <QDesktopServices>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

namespace vantor {

namespace {

class TLinkLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The callback fires only on a left release inside the label, so pressing and then
        // dragging off does nothing; the base handler runs either way.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
            onClick();
        QLabel::mouseReleaseEvent(e);
    }
};

QFont noticeFont() {
    registerFontSubstitutes();
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPixelSize(20);
    f.setBold(true);
    return f;
}

} // namespace

QUrl TFormLink::linkTarget(const QString& text) {
    return QUrl::fromUserInput(text.trimmed());
}

int TFormLink::clientWidthFor(int widestLine, int labelsLeft) {
    const int sum = widestLine + labelsLeft;
    // Example: a widest line of 300 plus 16 gives 316, below 350, so 400; 400 plus 16 gives 416,
    // so 466.
    return sum >= 350 ? sum + 50 : 400;
}

TFormLink::TFormLink(const QString& line1, const QString& line2, const QString& line3,
                     QWidget* parent, const QString& caption, const QString& okText)
    : QDialog(parent), openAction([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setWindowTitle(caption);
    setModal(true);
    const QFont font = noticeFont();
    const QString lines[3] = {line1, line2, line3};
    QLabel** labels[3] = {&Label1, &Label2, &Label3};
    int widest = 0;
    int top = 14;
    for (int i = 0; i < 3; ++i) {
        // The third label is always a TLinkLabel, even when its line is empty, which the
        // static_cast below relies on.
        QLabel* label = i == 2 ? new TLinkLabel(this) : new QLabel(this);
        *labels[i] = label;
        QFont f = font;
        if (i == 2) f.setUnderline(true);
        label->setFont(f);
        label->setText(lines[i]);
        label->setTextFormat(Qt::PlainText);
        // Hidden lines do not advance top, so the lines after them move up.
        if (lines[i].isEmpty()) {
            label->hide();
            continue;
        }
        // A letter from a fallback font may make the line taller than the font's own height.
        const QSize extent = textExtent(f, lines[i]);
        widest = std::max(widest, extent.width());
        label->setGeometry(kLabelsLeft, top, extent.width() + 4, extent.height() + 2);
        top += extent.height() + 8;
    }
    auto* link = static_cast<TLinkLabel*>(Label3);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("color: #0000C0"));
    link->onClick = [this] {
        const QUrl url = linkTarget(Label3->text());
        if (url.isValid() && openAction) openAction(url);
    };
    const int clientWidth = clientWidthFor(widest, kLabelsLeft);
    Button1 = new TZovCardsButton(okText, this);
    Button1->setGeometry(5, top + 6, clientWidth - 10, 30);
    Button1->setFontColor(Qt::white);
    QFont bf = noticeFont();
    Button1->setFont(bf);
    Button1->setDefault(true);
    Button1->setButtonStyle(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(clientWidth, top + 6 + 30 + 10);
}

void ShowNotice(const QString& line1, const QString& line2, const QString& line3, QWidget* parent) {
    TFormLink form(line1, line2, line3, parent);
    form.exec();
}

} // namespace vantor
