#pragma once
// The service's storage through Qt Sql: SQLite in the data folder by default, PostgreSQL when
// several service processes share one database. Every thread that asks gets its own
// connection (Qt Sql connections belong to the thread that opened them). The store creates its
// schema and moves an older one forward itself, under a lock, so processes starting together
// do not trip over each other. Texts go in and come out as code page 1251 bytes.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QSqlDatabase;

namespace vantor::service {

struct TDatabaseTarget {
    enum class TKind { Sqlite, Postgres };
    TKind kind = TKind::Sqlite;
    std::string sqlitePath;
    // PostgreSQL; an empty host (or user, port, name) leaves it to libpq's PGHOST and friends.
    std::string host, user, password, name;
    int port = 0;
};

// "sqlite:PATH" or "postgresql://user:pw@host:port/db"; empty means DATA/service.sqlite.
std::optional<TDatabaseTarget>
parseDatabaseOption(std::string_view option, const std::filesystem::path& data, std::string* error);

struct TAccount {
    std::string nick, pwHash, city, country1, country2, sex, email, dater, r01, r02, r03;
    std::int64_t zovs = 0, r05 = 0, r06 = 0;
    std::int64_t unclaimed = 0; // rewards granted and not yet added to the balance
    std::string info;           // the public profile, its fields joined by "~"
};

struct TGameStats {
    std::int64_t kon = 0, best = 0, sessions = 0, konl = 0, score = 0;
    double rating = 0;
    std::string r1 = "0", r2 = "#";
};

struct TTopRated {
    std::string nick, city, country1, country2, sex;
    double rating = 0;
};

struct TStoredRecord {
    std::int64_t id = 0, score = 0, place = 0;
    std::string nick, country, city, r07, r08, r09, r10;
};

struct TServiceStats {
    std::int64_t stat1 = 0, stat2 = 0, stat3 = 0;
    std::string stat4 = "#";
    std::int64_t statX[12] = {};
};

// A tournament seat; an empty one has an empty nick.
struct TTourSeat {
    std::string nick, country, city, sex, ip;
    std::string seen; // the address the seat was taken from, as the service saw it
    std::int64_t score = 0, kon = 0;
    double rating = 0;
};

// A player's tournament standing, kept by the tournament server.
struct TTourStanding {
    std::string nick, city, country, sex;
    std::int64_t score = 0, kon = 0, place = 0;
    double rating = 0;
};

enum class TTourOrder { Score, Rating, Games };

enum class TStoreResult { Ok, Missing, Taken, Low, Refused, Failed };

class TServiceStore {
public:
    // Connects, creates or migrates the schema; nullptr with `error` set when that fails.
    static std::unique_ptr<TServiceStore> open(const TDatabaseTarget& target, std::string* error);
    ~TServiceStore();

    static constexpr int kSchemaVersion = 3;
    static constexpr int kTourTables = 10;
    static constexpr int kTourSeats = 4;
    // The table of chat messages: listed newest first, numbered by the service.
    static constexpr int kChatTable = 100;

    bool isPostgres() const { return target_.kind == TDatabaseTarget::TKind::Postgres; }

    // Accounts.
    TStoreResult createAccount(const TAccount& account);
    // nullopt when the nick is unknown; `failed` (optional) tells a database failure apart.
    std::optional<TAccount> account(std::string_view nick, bool* failed = nullptr);
    std::optional<std::int64_t> accountCount();
    TStoreResult saveProfile(std::string_view nick, std::string_view info);
    // Adds `amount` of the account's granted rewards to its balance: Refused when more than
    // the rewards not yet collected.
    TStoreResult collectRewards(std::string_view nick, std::int64_t amount);
    // Moves `amount` from one balance to another in one transaction: Missing (no recipient),
    // Low (balance too small).
    TStoreResult transfer(std::string_view from, std::string_view to, std::int64_t amount);

    // Game statistics and the rating.
    std::optional<TGameStats> gameStats(std::string_view nick, bool* failed = nullptr);
    bool saveGameStats(std::string_view nick, const TGameStats& stats);
    std::optional<std::int64_t> ratingPlace(double rating);
    std::optional<std::vector<TTopRated>> ratingTopTen();

    // Record tables. A save returns the stored record with its place; `reward` (by place) is
    // granted to the account `rewardTo` in the same transaction when it is not empty.
    std::optional<std::int64_t> recordCount(int table);
    std::optional<std::vector<TStoredRecord>> recordList(int table, int limit);
    std::optional<std::vector<TStoredRecord>> recordSearch(int table, std::string_view nick,
                                                           std::string_view city, int limit);
    std::optional<TStoredRecord>
    saveRecord(int table, TStoredRecord record, std::string_view rewardTo,
               const std::function<std::int64_t(std::int64_t)>& reward);

    // Service-wide statistics, as sums per game number.
    std::optional<TServiceStats> serviceStats(int game);
    bool addServiceStats(int game, const TServiceStats& add, bool setLastLike);

    // Avatars (JPEG bytes).
    bool saveAvatar(std::string_view nick, const std::string& jpeg);
    std::optional<std::string> avatar(std::string_view nick, bool* failed = nullptr);

    // Tournament seats: the 40 seats of the 10 tables, table by table.
    std::optional<std::vector<TTourSeat>> tourSeats();
    std::optional<TTourSeat> tourSeat(int table, int seat);
    // Taken when the seat is held, Refused when the player holds another seat already.
    TStoreResult takeTourSeat(int table, int seat, const TTourSeat& player);
    // Missing when the seat is not the player's.
    TStoreResult leaveTourSeat(int table, int seat, std::string_view nick);
    bool clearTourSeat(int table, int seat);
    // The standing of one player (zeros when it has not played yet).
    std::optional<TTourStanding> tourStanding(std::string_view nick);
    std::optional<std::vector<TTourStanding>> tourTopTen(TTourOrder order);
    std::optional<std::int64_t> tourPlace(TTourOrder order, double value);
    // The end of a game at a tournament table, in one transaction: each player's `points` added
    // to its score, one game more, its rating the average points of a game; then the table's
    // seats are freed.
    struct TTourGameResult {
        std::string nick;
        std::int64_t points = 0;
    };
    bool finishTourGame(int table, const std::vector<TTourGameResult>& results);

private:
    explicit TServiceStore(TDatabaseTarget target);
    QSqlDatabase connection();
    bool migrate(std::string* error);

    TDatabaseTarget target_;
    int serial_;
};

} // namespace vantor::service
