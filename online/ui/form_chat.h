#pragma once
// TFormChat: the players' chat ("Zov Games Chat"). Ten bands show the ten latest lines of the
// service's chat table, newest first (or newest at the bottom); a line of up to 80 characters is
// sent under the player's passport, numbered after the newest line the service holds.

#include "online/chat_news.h"
#include "online/service_client.h"
#include "ui/form_aux.h"

#include <QImage>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <string_view>

class QCheckBox;
class QLineEdit;
class QTimer;

namespace vantor {

class TPictureControl;

// What one band shows, as drawn: the header line and the text line (empty for an empty band).
struct TChatBand {
    std::int32_t number = 0;
    QString header;
    QString text;
    bool isNew = false;
};

class TFormChat : public TAuxWindow {
public:
    // `state` is the run's chat state, which the window keeps up to date: the newest number,
    // the number seen and the options, written to the chat file of the shared folder.
    TFormChat(TAppContext& context, online::TServiceClient& service, online::TChatNews& state,
              QWidget* parent = nullptr);

    // Reads the latest lines and draws them into the message area.
    void DrawMessages();
    // Enter in the message field, or the send button.
    void Button3Click();
    void Image3Click(); // the refresh button
    void Timer1Timer();
    void CheckBox1Click(); // "Last message at the bottom"
    void CheckBox2Click(); // "Open this window when a new message"
    void Button2Click();   // "Passport"

    // Band 1..10 as last drawn; whether the last list request failed ("No Connect").
    const TChatBand& Band(int r) const { return fBands.at(static_cast<std::size_t>(r)); }
    bool NoConnect() const { return fNoConnect; }
    const QImage& MessagesPicture() const { return fMessages; }
    // The message field takes a line only with a passport nick and city that are acceptable.
    bool PassportAcceptable() const;

    QLabel* Image0 = nullptr;           // the header of the grey designs
    QLabel* ImageIcon = nullptr;        // "GChat048" in the grey designs
    TPictureControl* Image1 = nullptr;  // the message area, 700 x 500
    TPictureControl* Image3 = nullptr;  // the refresh button
    QLineEdit* Edit1 = nullptr;         // the line to send
    TZovCardsButton* Button3 = nullptr; // "Send"
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    TZovCardsButton* Button2 = nullptr; // "Passport"
    TZovCardsButton* Button1 = nullptr; // "Close"
    QTimer* Timer1 = nullptr;           // every 15 s: refresh button, field and option again
    QTimer* Timer48 = nullptr;          // the purple design's icon strip
    // Plays a cue of the program ("WOpenFo" before the passport window).
    std::function<void(std::string_view cue)> PlayCue;

protected:
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    QImage headerImage(QSize size) const;
    void layoutControls();
    void enableEdit();
    void drawRefreshButton(bool pressed);
    void saveChatFile();
    std::filesystem::path chatFilePath() const;

    online::TServiceClient& service;
    online::TChatNews& state;
    std::int32_t seenBefore = 0; // the number seen when the window opened: newer lines are "new"
    std::array<TChatBand, 11> fBands{};
    bool fNoConnect = false;
    QImage fMessages;
    int fTop = 0; // top of the message area
};

// The chat window on the main window's service client and chat state.
void ShowChat(TAppContext& context, online::TServiceClient& service, online::TChatNews& state,
              const std::function<void(std::string_view cue)>& playCue, QWidget* parent);

} // namespace vantor
