#pragma once
// Answers the new player's window the way a player does: a nick, the same password twice, Ok.

#include "records/ui/form_password.h"

#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <functional>

namespace vantor::test {

inline std::function<bool(TFormPassword&)> signUpAs(const QString& nick) {
    return [nick](TFormPassword& f) {
        f.Edit1->setText(nick);
        f.Edit2->setText("abc");
        f.Edit3->setText("abc");
        f.Button1Click();
        return f.result() == QDialog::Accepted;
    };
}

} // namespace vantor::test
