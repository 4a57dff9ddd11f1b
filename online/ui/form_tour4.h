#pragma once
// TFTour4 ("World Online Tournament"): the ten tables of the tournament with their four seats,
// whether the tournament server runs, the player's tournament score and place. A click on a free
// seat takes it and connects to the table's server; a click on one's own seat (1 to 3) leaves
// it. The window closes by itself when the game begins (the main window's first deal).

#include "online/service_client.h"
#include "online/service_records.h"
#include "ui/context.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string_view>

class QLabel;
class QTimer;

namespace vantor {

class TZovCardsButton;

// What the window asks of the tournament connection behind it (the main window's socket `CS`).
struct TTourWindowSide {
    std::function<int()> table; // the table and seat the player holds, 0 none
    std::function<int()> seat;
    // The seat was written: connect to `address`:`port` and play `table` from `seat`.
    std::function<void(int table, int seat, const QString& address, quint16 port)> connect;
    // "disA", the socket closes, the table and the seat are 0 again.
    std::function<void()> leave;
    // The connection failed while waiting (the no-game flag); reading clears it.
    std::function<bool()> takeNoGame;
    // This machine's address as the service sees it.
    std::function<QString()> ownAddress;
    std::function<void(std::string_view cue)> playCue;
    std::function<void()> openTopTen;
};

class TFTour4 : public QDialog, public TContextUser {
public:
    TFTour4(TAppContext& context, online::TServiceClient& service, TTourWindowSide side,
            QWidget* parent = nullptr);

    // Algorithm of the opening: the player's tournament score and place, then the tables.
    void Open();
    void Refresh(); // ButtonUp, Timer1
    void ButtonTClick(int table, int seat);
    void Timer2Timer(); // the error timer

    // The seat's button: ButtonT01a .. ButtonT10d.
    TZovCardsButton* ButtonT(int table, int seat) const {
        return fSeats[static_cast<std::size_t>(table)][static_cast<std::size_t>(seat)];
    }
    TZovCardsButton* ButtonUp = nullptr;
    TZovCardsButton* ButtonTop = nullptr;
    TZovCardsButton* ButtonClose = nullptr;
    QLabel* ImServer = nullptr; // "GTourOn" / "GTourOff"
    QLabel* LabelServer = nullptr;
    QLabel* LabelMessage = nullptr;
    QLabel* LabelScore = nullptr;
    QLabel* LabelPlace = nullptr;
    std::array<QLabel*, 11> LabelTable{};
    QTimer* Timer1 = nullptr; // refresh, every 10 s
    QTimer* Timer2 = nullptr; // connection errors while waiting, every second

    // What the last refresh read.
    online::TTableList Tables{};
    bool TablesRead = false;
    bool ServerRunning = false;
    QString ServerAddress;
    int BasePort = 0;
    online::TTourRating Standing;

    // Close and Esc while a seat is held leave it first: nobody waits at a table for a player
    // who went away.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    online::TZovClient playerRecord() const;
    bool sameAddressBelow(int table, int seat) const;
    void leaveSeat();
    // Clears `from` and every seat above it up to `to` at `table` (action 0).
    void clearSeats(int table, int from, int to) const;
    void showTables();
    void showServer(bool running, bool answered);

    online::TServiceClient& fService;
    TTourWindowSide fSide;
    std::array<std::array<TZovCardsButton*, 5>, 11> fSeats{};
    bool fOpened = false;
};

} // namespace vantor
