#pragma once
// TFAcc2, the profile window: the account's fourteen public contact fields and its avatar. A
// click on the picture chooses a JPEG of 200 x 250; "Refresh photo" uploads it and reads it back.

#include "online/service_client.h"
#include "ui/form_aux.h"

#include <array>
#include <functional>

class QLineEdit;

namespace vantor {

// The bytes of a JPEG file of exactly 200 x 250 pixels (at most 256 KiB, as the service takes
// them); nullopt for anything else.
std::optional<std::string> readAvatarFile(const QString& path);

class TFAcc2 : public TAuxWindow {
public:
    TFAcc2(TAppContext& context, online::TServiceClient& service, QWidget* parent = nullptr);

    // EditName1 .. EditYouTube in the record's order (1..14).
    std::array<QLineEdit*, 15> Edits{};
    QLabel* Image1 = nullptr;
    TZovCardsButton* ButtonOKF = nullptr;    // "Refresh photo"
    TZovCardsButton* ButtonOkI = nullptr;    // "Update info"
    TZovCardsButton* ButtonCancel = nullptr; // "Close"

    void Image1Click();
    void ButtonOKFClick();
    void ButtonOkIClick();

    // The picture file dialog; a test answers with a path of its own.
    std::function<QString()> ChoosePicture;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showInfo();
    online::TInfo14 typedInfo() const;

    online::TServiceClient& service;
    online::TAccount& account;
    std::string chosenJpeg;
};

} // namespace vantor
