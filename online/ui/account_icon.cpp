/*
 * Builds the account button's picture, a base icon with a lamp chosen by the account state, and
 * its hint text.
 */
#include "online/ui/account_icon.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "ui/qtext.h"

#include <QPainter>

namespace vantor {

QImage accountIconPicture(online::TAccountState state) {
    QImage icon = builtinPicture(QStringLiteral("Account48"));
    if (icon.isNull()) return icon;
    // The icon is converted so that a QPainter can draw on it, whatever format the built-in
    // picture has.
    icon = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const char* lamp = state == online::TAccountState::Rating     ? "LampG24"
                       : state == online::TAccountState::LoggedIn ? "LampY24"
                                                                  : "LampR24";
    // The temporary painter finishes at the end of this statement, before the icon is returned.
    QPainter(&icon).drawImage(24, 0, builtinPicture(QString::fromLatin1(lamp)));
    return icon;
}

QString accountIconHint(online::TAccountState state) {
    switch (state) {
    case online::TAccountState::None:
        return qw(words::NotLoggedIn);
    case online::TAccountState::LoggedIn:
        return qw(words::LoggedIn);
    case online::TAccountState::Rating:
        return qw(words::GameOnRating);
    }
    // Reached only for a value outside the enum: an empty hint.
    return {};
}

} // namespace vantor
