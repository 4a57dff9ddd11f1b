#include "ui/fonts.h"

#include "base/rounding.h"
#include "settings/settings.h"

#include <QStringList>
#include <algorithm>

namespace vantor {

void registerFontSubstitutes() {
    // Each family falls back glyph by glyph through its list, in order. Comic Neue has no
    // Cyrillic or Greek; Comfortaa, rounded and just as informal, has both. Every Noto CJK face
    // holds all CJK characters; they differ in the shapes of the Han characters they share, and
    // a character does not tell whether it stands in Chinese or Japanese text. Japanese comes
    // first, as it mixes them with kana on nearly every line, then the Traditional characters of
    // the Chinese texts, then Korean.
    const QStringList cjk = {"Noto Sans CJK JP", "Noto Sans CJK TC", "Noto Sans CJK KR",
                             "Noto Sans CJK SC"};
    QFont::insertSubstitutions("Comic Sans MS", QStringList{"Comic Neue", "Comfortaa"} + cjk);
    QFont::insertSubstitutions("Courier New", QStringList{"Liberation Mono"} + cjk);
    QFont::insertSubstitutions("FixedSys", QStringList{"DejaVu Sans Mono"} + cjk);
    QFont::insertSubstitutions("Arial", QStringList{"Liberation Sans", "DejaVu Sans"} + cjk);
    QFont::insertSubstitutions("Times New Roman", QStringList{"Liberation Serif"} + cjk);
}

namespace {
struct TSlot {
    const std::string* name;
    int scale;
};
TSlot slotOf(const TSettings& settings, const std::string& slot) {
    if (slot == "decor") return {&settings.FontDecorName, settings.FontDecorScale};
    if (slot == "serif") return {&settings.FontSerifName, settings.FontSerifScale};
    if (slot == "fixed") return {&settings.FontFixedName, settings.FontFixedScale};
    return {&settings.FontConewName, settings.FontConewScale};
}
QFont fontOf(const TSettings& settings, const std::string& slot, bool bold) {
    registerFontSubstitutes();
    QFont f(QString::fromStdString(*slotOf(settings, slot).name));
    f.setBold(bold);
    return f;
}
} // namespace

int FontSize(const TSettings& settings, int size, const std::string& slot) {
    return static_cast<int>(roundHalfEven(size * slotOf(settings, slot).scale / 100.0));
}

QFont slotFont(const TSettings& settings, const std::string& slot, int size, bool bold) {
    QFont f = fontOf(settings, slot, bold);
    f.setPointSize(std::max(1, FontSize(settings, size, slot)));
    return f;
}

QFont slotFontPx(const TSettings& settings, const std::string& slot, int height, bool bold) {
    QFont f = fontOf(settings, slot, bold);
    f.setPixelSize(std::max(1, FontSize(settings, height, slot)));
    return f;
}

} // namespace vantor
