/*
 * Routes a window's requests through the pieces of a TAppContext, each function falling back when
 * its piece is unset. TContextUser's members pass the context's settings on to the font and cursor
 * helpers.
 */
#include "ui/context.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "ui/fonts.h"
#include "ui/qtext.h"

#include <QDialog>

namespace vantor {

int runModal(const TAppContext& context, QDialog& window) {
    // Without a runner the window still runs as a modal window should.
    return context.runModal ? context.runModal(window) : window.exec();
}

void showNotice(const TAppContext& context, const QString& line1, const QString& line2,
                QWidget* parent) {
    // With no notice runner set, nothing is shown and the call returns at once.
    if (context.notice) context.notice(line1, line2, parent);
}

void showMissingPackNotice(const TAppContext& context, const QString& packFile, QWidget* parent) {
    showNotice(context, qw(words::CantFindTheFile) + QLatin1Char(' ') + packFile, QString(),
               parent);
}

QImage loadPackPicture(const TAppContext& context, const QString& packFile, const QString& name) {
    // An empty pack name goes to the built-in pictures without asking the loader; with no loader
    // set, every pack picture is a null image.
    if (packFile.isEmpty()) return builtinPicture(name);
    return context.packPicture ? context.packPicture(packFile, name) : QImage();
}

bool packFileFound(const TAppContext& context, const QString& fileName) {
    // With no probe set, every pack file counts as not found.
    return context.packFileProbe && context.packFileProbe(fileName);
}

std::filesystem::path settingsFile(const TAppContext& context) {
    return context.home / "Vantor4.ini";
}

// These members forward to the namespace functions of the same name with the context's settings;
// the vantor:: qualifier is needed because each member hides the free function.
int TContextUser::FontSize(int size, const std::string& slot) const {
    return vantor::FontSize(Settings, size, slot);
}

QFont TContextUser::slotFont(const std::string& slot, int size, bool bold) const {
    return vantor::slotFont(Settings, slot, size, bold);
}

QFont TContextUser::slotFontPx(const std::string& slot, int height, bool bold) const {
    return vantor::slotFontPx(Settings, slot, height, bold);
}

QCursor TContextUser::programCursor(TCursorKind kind) const {
    return vantor::programCursor(Settings, kind);
}

void TContextUser::applyCursors(QWidget* root) const {
    vantor::applyCursors(Settings, root);
}

} // namespace vantor
