#pragma once
// The main menu's account icon: "Account48" with the lamp of the account's state over its top
// right quarter, and the hint that says the state in words.

#include "online/account.h"

#include <QImage>
#include <QString>

namespace vantor {

QImage accountIconPicture(online::TAccountState state);
QString accountIconHint(online::TAccountState state);

} // namespace vantor
