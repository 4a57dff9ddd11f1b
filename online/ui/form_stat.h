#pragma once
// TFStat: the game's statistics on the service (starts, likes, games and cycles counted by every
// copy of the program) and the player's "I like this game!".

#include "online/service_client.h"
#include "ui/form_aux.h"

#include <QStringList>
#include <functional>

class QInputDialog;
class QTimer;

namespace vantor {

class TPictureControl;

class TFStat : public TAuxWindow {
public:
    TFStat(TAppContext& context, online::TServiceClient& service, QWidget* parent = nullptr);

    void Button2Click(); // "I like this game!"

    // The ten values as shown, rows 1..10 (index 0 unused), and the note under them.
    const QStringList& values() const { return fValues; }
    QString note() const;

    TPictureControl* ImageRows = nullptr;
    QLabel* Label1 = nullptr;           // the version note
    TZovCardsButton* Button1 = nullptr; // "Ok"
    TZovCardsButton* Button2 = nullptr; // "I like this game!"
    QTimer* Timer48 = nullptr;

private:
    online::TServiceClient& service;
    QStringList fValues;
    bool fRead = false;
    int tick = 0;
    void drawRows();
    // The passport nick, asked for first while it is "Incognito"; empty when the player gave up.
    std::string likeNick();
};

// The main menu's "Stats": "WOpenFo", then the window.
void ShowStatistics(TAppContext& context, online::TServiceClient& service,
                    const std::function<void(std::string_view cue)>& playCue, QWidget* parent);

} // namespace vantor
