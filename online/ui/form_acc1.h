#pragma once
// TFAcc1, the account window: creating, logging into and out of the account on the game service,
// remembering it in the user file, the account's results, the rating top ten, the Zovs and their
// transfer, the avatar, and the profile of the first player of the rating.

#include "online/account_rules.h"
#include "online/service_client.h"
#include "ui/form_aux.h"

#include <QImage>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace vantor {

class TCountryPicker;
class TJudgementMark;

// The avatar as the windows show it: the player's picture (or the built-in one of the sex when
// none came) at (20, 20) inside the frame "GAcFrame".
QImage framedAvatar(const std::optional<std::string>& jpeg, std::string_view sex);

class TFAcc1 : public TAuxWindow {
public:
    TFAcc1(TAppContext& context, online::TServiceClient& service, QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    // "My account"
    QLineEdit* Edit1 = nullptr; // nick
    QLineEdit* Edit2 = nullptr; // password
    QLineEdit* Edit3 = nullptr; // country (read-only)
    QLineEdit* Edit4 = nullptr; // city
    QLineEdit* Edit5 = nullptr; // e-mail
    QLineEdit* Edit6 = nullptr; // registration date (read-only)
    TJudgementMark *MarkNick = nullptr, *MarkPassword = nullptr, *MarkCity = nullptr,
                   *MarkEMail = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Hide password"
    QCheckBox* CheckBox2 = nullptr; // "Play global rating"
    TCountryPicker* Country = nullptr;
    QComboBox* ComboBox3 = nullptr;     // sex
    TZovCardsButton* Button1 = nullptr; // "Create an account"
    TZovCardsButton* Button2 = nullptr; // "Login to account" / "Sign out"
    TZovCardsButton* Button3 = nullptr; // "Save"
    TZovCardsButton* Button4 = nullptr; // "Delete"
    TAnimationLabel* Star = nullptr;
    // "My results"
    QLabel* LabelResults = nullptr;
    TZovCardsButton* ButtonRef2 = nullptr;
    // "Top 10 best rated players"
    QTableWidget* GridTop = nullptr;
    TZovCardsButton* ButtonRef3 = nullptr;
    // Zovs
    QLabel* LabelZovs = nullptr;
    QLineEdit* EditZovsAddUs = nullptr;
    QSpinBox* SpinZovsAddUs = nullptr;
    TZovCardsButton* ButtonZovsAddUs = nullptr;
    TZovCardsButton* ButtonRef4 = nullptr;
    // avatar
    QLabel* ImageAva = nullptr;
    TZovCardsButton* ButtonAva1 = nullptr;
    TZovCardsButton* ButtonProfile = nullptr; // the profile window
    // "Vantor of the Order"
    QLabel* ImageBest = nullptr;
    QListWidget* ListBest = nullptr;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void ButtonRef2Click();
    void ButtonRef3Click();
    void ButtonRef4Click();
    void ButtonZovsAddUsClick();
    void ButtonAva1Click();
    void ButtonProfileClick();
    void ListBestClick(int row);

    // The confirmation of a transfer (Yes / No); a message box unless a test answers.
    std::function<bool(const QString& question)> AskYesNo;

    // Refills every tab from the run's account.
    void showAccount();

private:
    void fieldsChanged();
    void passwordChanged();
    void countryChanged(const std::string& code);
    void updateButtons();
    void showResults();
    void showTopTen();
    void showZovs();
    void showBest();
    void readAvatars();
    void message(const WordEntry& entry);

    online::TServiceClient& service;
    online::TAccount& account;
    std::optional<std::string> bestNick;
    online::TInfo14 bestInfo;
};

// The account icon of the main menu: the window, modally.
void ShowAccount(TAppContext& context, online::TServiceClient& service, QWidget* parent);

} // namespace vantor
