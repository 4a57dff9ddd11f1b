#pragma once
// TFormServerInfo, the passport: the nick, country, city and sex under which the player's results
// enter the world records. It needs no account and edits the settings directly. Keys that are
// no allowed character are dropped; the window does not close while the nick or the city is
// bad.

#include "online/account_rules.h"
#include "ui/form_aux.h"

class QComboBox;
class QLineEdit;

namespace vantor {

class TCountryPicker;
class TJudgementMark;

class TFormServerInfo : public TAuxWindow {
public:
    TFormServerInfo(TAppContext& context, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // nick
    QLineEdit* Edit2 = nullptr; // city
    TCountryPicker* Country = nullptr;
    QComboBox* ComboBox3 = nullptr; // sex
    TJudgementMark* MarkNick = nullptr;
    TJudgementMark* MarkCity = nullptr;
    TZovCardsButton* Button1 = nullptr; // Ok

    online::TJudgement nickJudgement() const;
    online::TJudgement cityJudgement() const;
    // Whether the window may close now; if not, the focus is on the bad field.
    bool mayClose();

    // Ok, Esc and the close box all end here; refused while a field is bad.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldsChanged();
};

// Opens the passport modally (the options window plays its cue first).
void ShowPassport(TAppContext& context, QWidget* parent);

} // namespace vantor
