#pragma once
// The main window's tournament socket `CS`: one non-blocking TCP connection to the tournament
// server, whose events reach the tournament session on the thread that created it.

#include "lan/tour_session.h"

#include <QObject>
#include <QString>

class QTcpSocket;

namespace vantor::lan {

class TTourSocket : public TTourTransport {
public:
    TTourSocket() = default;
    ~TTourSocket() override;
    TTourSocket(const TTourSocket&) = delete;
    TTourSocket& operator=(const TTourSocket&) = delete;

    void attach(TTourSession* session) { session_ = session; }
    // Starts connecting; the outcome reaches the session as connected() or socketError().
    void connectToHost(const QString& address, quint16 port);
    bool open() const { return socket_ != nullptr; }

    // TTourTransport
    void send(std::string_view bytes) override;
    void close() override;

private:
    QObject context_; // the socket's connections die with it
    QTcpSocket* socket_ = nullptr;
    TTourSession* session_ = nullptr;
};

} // namespace vantor::lan
