/*
 * Holds one tournament connection at a time and reports its events to the tournament session.
 * Every report is queued through context_ and ignored once the socket it came from is no longer
 * socket_, so events of a closed or replaced connection never arrive.
 */
#include "lan/net/tour_socket.h"

#include "lan/net/socket_transport.h"

#include <QTcpSocket>

namespace vantor::lan {

TTourSocket::~TTourSocket() {
    // Signals are cut first, so abort's own disconnected and error never reach the session; abort
    // drops bytes still unsent.
    if (socket_) {
        QObject::disconnect(socket_, nullptr, nullptr, nullptr);
        socket_->abort();
        delete socket_;
    }
}

void TTourSocket::connectToHost(const QString& address, quint16 port) {
    close();
    // No parent: this object deletes it, or close hands it to retireSocket.
    auto* socket = new QTcpSocket;
    socket_ = socket;
    // Queued: a report never runs inside the call that caused it (a send, a close).
    QObject::connect(
        socket, &QAbstractSocket::connected, &context_,
        [this, socket] {
            if (socket != socket_) return;
            keepAlive(socket);
            if (session_) session_->connected();
        },
        Qt::QueuedConnection);
    QObject::connect(
        socket, &QIODevice::readyRead, &context_,
        [this, socket] {
            if (socket != socket_) return;
            const QByteArray bytes = socket->readAll();
            if (session_ && !bytes.isEmpty())
                session_->received(std::string_view(bytes.constData(), bytes.size()));
        },
        Qt::QueuedConnection);
    QObject::connect(
        socket, &QAbstractSocket::disconnected, &context_,
        [this, socket] {
            if (socket == socket_ && session_) session_->disconnected();
        },
        Qt::QueuedConnection);
    QObject::connect(
        socket, &QAbstractSocket::errorOccurred, &context_,
        [this, socket](QAbstractSocket::SocketError) {
            // A closed connection reports both an error and its end; the session takes the first.
            if (socket == socket_ && session_) session_->socketError();
        },
        Qt::QueuedConnection);
    socket->connectToHost(address, port);
}

// Bytes sent while still connecting or after an error are dropped, not queued.
void TTourSocket::send(std::string_view bytes) {
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState)
        socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TTourSocket::close() {
    if (!socket_) return;
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    // Hands buffered bytes to the system before retireSocket cuts the signals and disconnects.
    socket->flush();
    retireSocket(socket);
}

} // namespace vantor::lan
