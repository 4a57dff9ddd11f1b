// vantor-service: the game service. Prints "vantor-service listening http=PORT
// tournament=BASE" once it takes requests; SIGTERM or SIGINT ends it cleanly.

#include "service/app/password_vault.h"
#include "service/app/service_handlers.h"
#include "service/app/service_server.h"
#include "service/app/service_store.h"
#include "service/app/tour_server.h"
#include "service/seed.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <netinet/in.h>
#include <pthread.h>
#include <sodium.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A free port for the tournament base when 0 was asked for (the tables take the ten above it).
int freePort(const std::string& address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = 0;
    if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length) == 0)
        port = ntohs(where.sin_port);
    ::close(fd);
    return port > 65535 - 10 ? freePort(address) : port;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vantor::service;

    // Every thread started from here on inherits the blocked signals; one thread waits for them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    bool help = false;
    auto options = parseServiceOptions(argc, argv, &error, &help);
    if (!options) {
        if (help) {
            std::cout << serviceUsage();
            return 0;
        }
        std::cerr << "vantor-service: " << error << "\n" << serviceUsage();
        return 2;
    }
    // Qt Sql finds its database drivers through the application's plugin paths.
    QCoreApplication app(argc, argv);
    if (sodium_init() < 0) {
        std::cerr << "vantor-service: libsodium cannot start\n";
        return 1;
    }
    // The data folder must exist before the database in it opens; the pages are written once the
    // port is bound, since the station list names the address listeners reach.
    std::error_code folderError;
    std::filesystem::create_directories(options->data, folderError);
    const auto target = parseDatabaseOption(options->database, options->data, &error);
    if (!target) {
        std::cerr << "vantor-service: " << error << "\n";
        return 2;
    }
    auto store = TServiceStore::open(*target, &error);
    if (!store) {
        std::cerr << "vantor-service: " << error << "\n";
        return 1;
    }
    // The tournament's tables run on this thread's event loop; the HTTP side has its own threads.
    const bool anyTournamentPort = options->tournamentPort == 0;
    TTourServer tournament(*store, {options->listenAddress, options->moveSeconds});
    bool tablesOpen = false;
    for (int attempt = 0; attempt < 20 && !tablesOpen; ++attempt) {
        if (anyTournamentPort) options->tournamentPort = freePort(options->listenAddress);
        tablesOpen = tournament.listen(options->tournamentPort, &error);
        if (!anyTournamentPort) break;
    }
    if (!tablesOpen) std::cerr << "vantor-service: " << error << "\n";

    TPasswordVault passwords;
    TServiceHandlers handlers(*store, passwords,
                              {options->listenAddress, options->tournamentPort,
                               [&tournament] { return tournament.listening(); }});
    TServiceServer server(*options, handlers, *store);
    const int port = server.bind(&error);
    if (port < 0) {
        std::cerr << "vantor-service: " << error << "\n";
        return 1;
    }
    if (!seedDataFolder(options->data, {options->listenAddress, port}, &error)) {
        std::cerr << "vantor-service: " << error << "\n";
        return 1;
    }
    std::printf("vantor-service listening http=%d tournament=%d\n", port, options->tournamentPort);
    std::fflush(stdout);

    std::atomic<bool> served{true};
    std::thread httpSide([&] {
        served = server.run();
        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&endSignals, &signal);
        server.stop();
        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    tournament.close();
    server.stop();
    httpSide.join();
    // Ending for any other reason: wake the waiter so it can be joined.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    return served ? 0 : 1;
}
