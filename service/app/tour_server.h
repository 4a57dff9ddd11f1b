#pragma once
// The tournament server's network side: one listening socket per table (table t on the base
// port + t) on the main thread's event loop, each connection's bytes handed to its table's
// TTourTable, the move clocks polled, and every finished game written to the store: the
// players' tournament score, games and rating, then the table's seats freed.

#include "engine/deal.h"
#include "service/tour_table.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace vantor::service {

class TServiceStore;

struct TTourServerOptions {
    std::string address = "127.0.0.1";
    int moveSeconds = 26;
};

class TTourServer : public QObject {
public:
    TTourServer(TServiceStore& store, TTourServerOptions options, QObject* parent = nullptr);
    ~TTourServer() override;

    // Opens the ten tables on `basePort` + 1 .. + 10; false with `error` set when a port cannot
    // be had (nothing listens then).
    bool listen(int basePort, std::string* error);
    void close();
    // Safe from any thread: the server information request asks it.
    bool listening() const { return listening_.load(); }

private:
    class TTableSide;
    void accept(TTableSide& side);
    void pollTables();
    std::int64_t nowMs() const { return clock_.elapsed(); }

    TServiceStore& store_;
    TTourServerOptions options_;
    TShuffleSource shuffle_;
    std::vector<std::unique_ptr<TTableSide>> tables_;
    QTimer poll_;
    QElapsedTimer clock_;
    std::atomic<bool> listening_{false};
};

} // namespace vantor::service
