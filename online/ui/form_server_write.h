#pragma once
// TFormServerWrite: a cycle result of the games against the computer offered to the world top
// ten under the player's passport. "Send" stores it once; a result not sent is lost when the
// window closes.

#include "online/service_client.h"
#include "ui/form_aux.h"

#include <cstdint>
#include <functional>
#include <string_view>

class QTimer;

namespace vantor {

class TPictureControl;

class TFormServerWrite : public TAuxWindow {
public:
    using TPlayCue = std::function<void(std::string_view cue)>;
    TFormServerWrite(TAppContext& context, online::TServiceClient& service, std::int64_t score,
                     TPlayCue playCue, QWidget* parent = nullptr);

    void Button1Click(); // "Send"
    void Button2Click(); // "Passport"

    std::int64_t score() const { return fScore; }
    std::int32_t place() const { return fPlace; } // -1 until sent
    bool sent() const { return fSent; }

    TPictureControl* ImageContent = nullptr;
    TPictureControl* Image48 = nullptr; // grey: "Earth48"
    QLabel* AnimationClub = nullptr;    // grey: "GClubC"
    TZovCardsButton* Button1 = nullptr; // "Send"
    TZovCardsButton* Button2 = nullptr; // "Passport"
    TZovCardsButton* Button3 = nullptr; // "Close"
    QTimer* Timer48 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    online::TServiceClient& service;
    TPlayCue playCue;
    std::int64_t fScore;
    std::int32_t fPlace = -1;
    bool fSent = false;
    bool fFirstShow = true;
    bool fPassportOpened = false;
    int tick = 0;
    QList<QImage> clubFrames;
    void drawContent();
    void updateSend();
    void openPassport();
};

// The end of a cycle against the computer: the window with the cycle's general score.
void OfferWorldTopTen(TAppContext& context, online::TServiceClient& service, std::int64_t score,
                      const TFormServerWrite::TPlayCue& playCue, QWidget* parent);

} // namespace vantor
