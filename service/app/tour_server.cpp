/*
 * Runs the tournament's network side on the Qt event loop. listen() builds one TTableSide per
 * table, and each side has its own QTcpServer on basePort plus the table number and its own
 * TTourTable. Accepted sockets get an id within their table. Their bytes and losses, stamped with
 * readings of one shared QElapsedTimer, go to the table's logic, which answers through send,
 * close, seatHolder, gameEnded and log. While listening, a timer polls every table; close() or the
 * destructor drops every side together with its sockets.
 */
#include "service/app/tour_server.h"

#include "service/app/service_store.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <iostream>

namespace vantor::service {
namespace {

// Bytes taken from a socket at a time: a table reads whole messages out of them before the
// next piece comes, so its receive buffer never holds more than a message and a piece.
constexpr qint64 kReadPiece = 1024;
// A closed connection whose peer reads nothing is cut off after this.
constexpr int kCloseWaitMs = 5000;
// How often pollTables() hands every table the current clock reading.
constexpr int kPollMs = 100;

std::string peerAddressOf(const QTcpSocket& socket) {
    const QHostAddress address = socket.peerAddress();
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    return (v4 ? QHostAddress(ip) : address).toString().toStdString();
}

} // namespace

class TTourServer::TTableSide : public TTourTableHost {
public:
    TTableSide(TTourServer& owner, int table)
        : owner_(owner), table_(table),
          logic_({.table = table, .moveMs = std::int64_t{owner.options_.moveSeconds} * 1000}, *this,
                 owner.shuffle_) {}

    // Each socket loses its signals before abort(), so no lambda capturing this side runs while it
    // is destroyed; the socket is then deleted at once rather than later.
    ~TTableSide() override {
        for (auto& [id, socket] : sockets_) {
            QObject::disconnect(socket, nullptr, nullptr, nullptr);
            socket->abort();
            delete socket;
        }
    }

    void send(int connection, std::string_view bytes) override {
        const auto found = sockets_.find(connection);
        if (found == sockets_.end()) return;
        found->second->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    void close(int connection) override {
        const auto found = sockets_.find(connection);
        if (found == sockets_.end()) return;
        QTcpSocket* socket = found->second;
        // The id is removed and the signals dropped first, so later send() calls do nothing for
        // this id and lost() never reports to the logic a connection the table closed itself.
        sockets_.erase(found);
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The timer has the socket as its context, so it is dropped if the socket is deleted
        // before the wait ends.
        QTimer::singleShot(kCloseWaitMs, socket, [socket] { socket->abort(); });
        socket->disconnectFromHost();
        // A socket already unconnected here will not emit disconnected, so it is scheduled for
        // deletion directly.
        if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
    }

    std::optional<TTourSeatHolder> seatHolder(int table, int seat) override {
        const auto held = owner_.store_.tourSeat(table, seat);
        if (!held) return std::nullopt;
        // The address reported for a seat is its `seen` value when the store has one, otherwise
        // its `ip`.
        return TTourSeatHolder{held->nick, held->seen.empty() ? held->ip : held->seen};
    }

    void gameEnded(const TTourOutcome& outcome) override {
        // A finished game counts for everybody; a broken one only for the player who broke
        // it, as a game without points.
        std::vector<TServiceStore::TTourGameResult> results;
        // Seats are numbered 1..kSeats and index the outcome arrays directly. Example: a game
        // broken by seat 2 with four seated nicks yields one result, for seat 2 only.
        for (int s = 1; s <= kSeats; ++s) {
            const std::string& nick = outcome.nick[static_cast<std::size_t>(s)];
            const bool counts = outcome.end == TTourEnd::Finished || s == outcome.seat;
            if (!nick.empty() && counts)
                results.push_back({nick, outcome.points[static_cast<std::size_t>(s)]});
        }
        // A failed write is only logged; the table carries on.
        if (!owner_.store_.finishTourGame(table_, results))
            log("cannot record the game of table " + std::to_string(table_));
    }

    void log(std::string_view line) override {
        std::cerr << "vantor-service: tournament: " << line << "\n";
    }

    void accept(QTcpSocket* socket) {
        // Ids start at 1 and only grow within this side, so a stale id never names a newer socket.
        const int id = ++lastId_;
        sockets_[id] = socket;
        // Every message is a player's move waiting to be shown: none waits for a fuller packet.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, id] { read(id); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, id] { lost(id); });
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [this, id] { lost(id); });
        logic_.connected(id, peerAddressOf(*socket), owner_.nowMs());
    }

    void poll() { logic_.poll(owner_.nowMs()); }

    QTcpServer server;

private:
    // The lookup is repeated on every pass, so a connection closed during received() ends the loop
    // instead of reading from a removed socket.
    void read(int id) {
        char piece[kReadPiece];
        for (;;) {
            const auto found = sockets_.find(id);
            if (found == sockets_.end()) return;
            const qint64 n = found->second->read(piece, kReadPiece);
            if (n <= 0) return;
            logic_.received(id, std::string_view(piece, static_cast<std::size_t>(n)),
                            owner_.nowMs());
        }
    }

    // Both disconnected and errorOccurred lead here; the lookup turns the second call into a
    // no-op, so the logic hears of each loss once.
    void lost(int id) {
        const auto found = sockets_.find(id);
        if (found == sockets_.end()) return;
        QTcpSocket* socket = found->second;
        sockets_.erase(found);
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->deleteLater();
        logic_.disconnected(id, owner_.nowMs());
    }

    TTourServer& owner_;
    int table_;
    TTourTable logic_;
    std::map<int, QTcpSocket*> sockets_;
    int lastId_ = 0;
};

// The clock starts here, so nowMs() counts from construction; polling waits for listen().
TTourServer::TTourServer(TServiceStore& store, TTourServerOptions options, QObject* parent)
    : QObject(parent), store_(store), options_(std::move(options)) {
    clock_.start();
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { pollTables(); });
}

TTourServer::~TTourServer() {
    close();
}

// Any earlier tables are dropped first. An address that does not parse falls back to localhost.
// With basePort 5000 the tables listen on 5001, 5002 and so on; if any port fails, close() drops
// the tables already opened.
bool TTourServer::listen(int basePort, std::string* error) {
    close();
    QHostAddress address;
    if (!address.setAddress(QString::fromStdString(options_.address)))
        address = QHostAddress(QHostAddress::LocalHost);
    for (int t = 1; t <= kTourTableCount; ++t) {
        auto side = std::make_unique<TTableSide>(*this, t);
        TTableSide* raw = side.get();
        const int port = basePort + t;
        if (!side->server.listen(address, static_cast<quint16>(port))) {
            if (error)
                *error = "the tournament cannot listen on " + options_.address + ":" +
                         std::to_string(port) + ": " + side->server.errorString().toStdString();
            close();
            return false;
        }
        // The raw pointer stays valid because the connection lives in the side's own server and
        // goes with it.
        connect(&side->server, &QTcpServer::newConnection, this, [this, raw] { accept(*raw); });
        tables_.push_back(std::move(side));
    }
    poll_.start();
    listening_ = true;
    return true;
}

// Clearing tables_ destroys every side, with its sockets and its listening server.
void TTourServer::close() {
    listening_ = false;
    poll_.stop();
    tables_.clear();
}

// One newConnection signal can stand for several queued connections, so all of them are taken.
void TTourServer::accept(TTableSide& side) {
    while (QTcpSocket* socket = side.server.nextPendingConnection()) side.accept(socket);
}

void TTourServer::pollTables() {
    for (auto& side : tables_) side->poll();
}

} // namespace vantor::service
