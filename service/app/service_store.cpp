/*
 * Keeps the service's accounts, game statistics, record tables, per-game counters, avatars and
 * tournament seats in SQLite or PostgreSQL through Qt SQL. parseDatabaseOption turns the database
 * option into a TDatabaseTarget. open() builds a TServiceStore, opens the calling thread's
 * connection and runs migrate(). Every method gets its connection from connection(), which gives
 * each thread its own named Qt connection per store. Single statements run through TQuery;
 * multi-step work runs inside inTransaction, which retries when another writer held the database.
 * Text is cp1251 in the program and UTF-8 in the database; password hashes and avatar bytes are
 * stored unconverted.
 */
#include "service/app/service_store.h"

#include "base/cp1251.h"
#include "service/request_body.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <charconv>
#include <map>
#include <sstream>
#include <thread>

namespace vantor::service {

namespace {

// Source of each store's serial. The serial keys the per-thread connection map and goes into the
// Qt connection name, so two stores used on one thread never share a connection.
std::atomic<int> nextSerial{1};

// Program strings are cp1251 bytes while the database holds UTF-8, so each text value is converted
// here on the way in and by bytes() on the way out.
QString text(std::string_view cp1251) {
    return QString::fromStdString(cp1251ToUtf8(cp1251));
}
std::string bytes(const QVariant& value) {
    return utf8ToCp1251(value.toString().toStdString());
}

// A thread's connection to one store, closed and forgotten when the thread ends.
struct TThreadConnection {
    // The Qt connection name made by connection(); Qt keeps connections in a process-wide registry
    // under this name.
    QString name;
    // The QSqlDatabase handle lives in an inner scope so it is destroyed before removeDatabase().
    // Qt reports a connection still in use when a handle outlives its removal.
    ~TThreadConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

// A query with its values bound in order; failed() after exec() tells whether it ran.
class TQuery {
public:
    // Binds `values` by position to the `?` placeholders, so their order must match the SQL text.
    // When prepare() fails, exec() is skipped and ok() stays false.
    TQuery(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> values = {})
        : query_(db) {
        // PostgreSQL prepares only data statements, so a statement without values runs as it is.
        if (values.size() == 0) {
            ok_ = query_.exec(sql);
            return;
        }
        ok_ = query_.prepare(sql);
        for (const QVariant& value : values) query_.addBindValue(value);
        if (ok_) ok_ = query_.exec();
    }
    bool ok() const { return ok_; }
    // Returns false after a failed statement, so a read loop over a failed query runs zero times
    // and a single-row read falls to its nullopt branch.
    bool next() { return ok_ && query_.next(); }
    QVariant at(int column) const { return query_.value(column); }
    // Rows changed by an UPDATE or INSERT; callers use it to tell a matching row from none.
    int affected() const { return query_.numRowsAffected(); }
    QSqlError error() const { return query_.lastError(); }

private:
    QSqlQuery query_;
    bool ok_ = false;
};

// Another writer held the database (SQLite busy, PostgreSQL serialization or deadlock):
// the same transaction may simply run again.
bool transient(const QSqlError& error) {
    // The driver's native code is checked first; the "locked" text check catches busy reports that
    // carry none of these codes. An empty QSqlError, which the bodies leave for a refusal such as
    // a taken nick, is never transient, so a refusal ends the retry loop at once.
    const QString code = error.nativeErrorCode();
    return code == "5" || code == "6" || code == "40001" || code == "40P01" ||
           error.text().contains("locked", Qt::CaseInsensitive);
}

// Runs `body` between BEGIN and COMMIT; SQLite takes the write lock at once (IMMEDIATE), so
// two writers queue instead of failing halfway. `body` returns false to roll back.
template <typename TBody> bool inTransaction(QSqlDatabase& db, bool postgres, TBody&& body) {
    // Up to 8 attempts, sleeping 5 << attempt ms after each transient failure: 5, 10, 20 … 640 ms,
    // about 1.3 s in all, after which false is returned.
    for (int attempt = 0; attempt < 8; ++attempt) {
        QSqlQuery begin(db);
        if (!begin.exec(postgres ? "BEGIN" : "BEGIN IMMEDIATE")) {
            if (transient(begin.lastError())) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5 << attempt));
                continue;
            }
            return false;
        }
        // The body fills `failure` with the SQL error that stopped it; the error stays empty when
        // the body refused for a business reason.
        QSqlError failure;
        const bool done = body(failure);
        QSqlQuery end(db);
        if (done && end.exec("COMMIT")) return true;
        // A failed body, or a COMMIT that reported an error, leaves the transaction open, so it is
        // rolled back before another attempt reuses the connection.
        if (!done || end.lastError().isValid()) {
            QSqlQuery rollback(db);
            rollback.exec("ROLLBACK");
        }
        // Only a transient error, from the body or from COMMIT, leads to another attempt; any
        // other failure returns false straight away.
        if (!done && !transient(failure)) return false;
        if (done && !transient(end.lastError())) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5 << attempt));
    }
    return false;
}

// Example: "p+q%40r" becomes "p%2Bq%40r" before decoding and comes out as "p+q@r".
std::string percentDecoded(std::string_view text) {
    // "+" is a plain character in a connection address; only "%XX" is decoded.
    std::string safe;
    for (const char c : text) safe += c == '+' ? std::string("%2B") : std::string(1, c);
    return percentDecode(safe);
}

} // namespace

std::optional<TDatabaseTarget> parseDatabaseOption(std::string_view option,
                                                   const std::filesystem::path& data,
                                                   std::string* error) {
    TDatabaseTarget target;
    const auto fail = [&](const std::string& why) -> std::optional<TDatabaseTarget> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (option.empty()) {
        target.sqlitePath = (data / "service.sqlite").string();
        return target;
    }
    if (option.starts_with("sqlite:")) {
        target.sqlitePath = std::string(option.substr(7));
        if (target.sqlitePath.empty()) return fail("sqlite: needs a file path");
        return target;
    }
    std::string_view rest;
    for (const std::string_view scheme : {"postgresql://", "postgres://"})
        if (option.starts_with(scheme)) rest = option.substr(scheme.size());
    if (rest.data() == nullptr) return fail("unknown database \"" + std::string(option) + "\"");
    target.kind = TDatabaseTarget::TKind::Postgres;
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    // Without a '/' the name stays empty, and connection() sets no database name.
    if (slash != std::string_view::npos) target.name = percentDecoded(rest.substr(slash + 1));
    // The check runs on the decoded name, so an encoded %3F or %23 is refused too.
    if (target.name.find_first_of("?#") != std::string::npos)
        return fail("options after the database name are not supported");
    // The last '@' splits off the credentials, so an unencoded '@' inside the password still
    // works. The first ':' in the credentials separates user from password, so the password may
    // hold ':'.
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        const std::string_view credentials = authority.substr(0, at);
        const std::size_t colon = credentials.find(':');
        target.user = percentDecoded(credentials.substr(0, colon));
        if (colon != std::string_view::npos)
            target.password = percentDecoded(credentials.substr(colon + 1));
        authority = authority.substr(at + 1);
    }
    // The port is the text after the last ':'. When the authority holds a ']', no port is split
    // off and the whole authority becomes the host. A port must be all digits in 1..65535, so
    // "db:0" and "db:54x" both fail.
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && authority.find(']') == std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        int value = 0;
        const auto [end, code] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (code != std::errc() || end != port.data() + port.size() || value <= 0 || value > 65535)
            return fail("bad port in the database address");
        target.port = value;
        authority = authority.substr(0, colon);
    }
    // An empty host leaves the host name unset in connection().
    target.host = percentDecoded(authority);
    return target;
}

TServiceStore::TServiceStore(TDatabaseTarget target)
    : target_(std::move(target)), serial_(nextSerial++) {}

TServiceStore::~TServiceStore() = default;

// Returns this thread's connection to this store, creating it on first use. The map is
// thread_local and keyed by serial_, so a connection is only used by the thread that made it. Its
// TThreadConnection entry closes and removes it when the thread ends.
QSqlDatabase TServiceStore::connection() {
    thread_local std::map<int, std::unique_ptr<TThreadConnection>> connections;
    auto& slot = connections[serial_];
    if (slot) {
        // A connection that could not open before (the server was away) tries again.
        QSqlDatabase db = QSqlDatabase::database(slot->name, false);
        if (!db.isOpen()) db.open();
        return db;
    }
    std::ostringstream name;
    // The name carries both the serial and the thread id, so no two thread-and-store pairs collide
    // in Qt's registry.
    name << "vantor-service-" << serial_ << "-" << std::this_thread::get_id();
    slot = std::make_unique<TThreadConnection>();
    slot->name = QString::fromStdString(name.str());
    const bool postgres = isPostgres();
    QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? "QPSQL" : "QSQLITE", slot->name);
    if (postgres) {
        if (!target_.host.empty()) db.setHostName(text(target_.host));
        if (target_.port) db.setPort(target_.port);
        if (!target_.user.empty()) db.setUserName(text(target_.user));
        if (!target_.password.empty()) db.setPassword(text(target_.password));
        if (!target_.name.empty()) db.setDatabaseName(text(target_.name));
        // connect_timeout is in seconds for libpq, so an unreachable server fails the open after
        // 10 s.
        db.setConnectOptions("connect_timeout=10");
    } else {
        db.setDatabaseName(QString::fromStdString(target_.sqlitePath));
        // A locked SQLite database is waited on for up to 10000 ms before a statement fails as
        // busy.
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    }
    if (db.open() && !postgres) {
        QSqlQuery pragma(db);
        pragma.exec("PRAGMA journal_mode=WAL");
        pragma.exec("PRAGMA synchronous=NORMAL");
        pragma.exec("PRAGMA foreign_keys=ON");
    }
    return db;
}

// Returns nullptr when the first connection cannot open or the schema cannot be brought up to
// date. The connection opened here belongs to the calling thread; other threads open their own on
// first use.
std::unique_ptr<TServiceStore> TServiceStore::open(const TDatabaseTarget& target,
                                                   std::string* error) {
    std::unique_ptr<TServiceStore> store(new TServiceStore(target));
    QSqlDatabase db = store->connection();
    if (!db.isOpen()) {
        if (error) *error = "cannot open the database: " + db.lastError().text().toStdString();
        return nullptr;
    }
    if (!store->migrate(error)) return nullptr;
    return store;
}

bool TServiceStore::migrate(std::string* error) {
    QSqlDatabase db = connection();
    const bool postgres = isPostgres();
    // The autoincrementing id of records: BIGSERIAL on PostgreSQL, the AUTOINCREMENT rowid alias
    // on SQLite.
    const QString serial = postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
    const QString blob = postgres ? "BYTEA" : "BLOB";
    // Each step moves the schema from version n - 1 to n; a database written by an older
    // service takes the steps it lacks.
    std::vector<std::vector<QString>> steps = {{
        "CREATE TABLE accounts (nick TEXT PRIMARY KEY, pw_hash TEXT NOT NULL, city TEXT NOT NULL,"
        " country1 TEXT NOT NULL, country2 TEXT NOT NULL, sex TEXT NOT NULL, email TEXT NOT NULL,"
        " dater TEXT NOT NULL, r01 TEXT NOT NULL, r02 TEXT NOT NULL, r03 TEXT NOT NULL,"
        " zovs BIGINT NOT NULL DEFAULT 0 CHECK (zovs >= 0), r05 BIGINT NOT NULL DEFAULT 0,"
        " r06 BIGINT NOT NULL DEFAULT 0,"
        " unclaimed BIGINT NOT NULL DEFAULT 0 CHECK (unclaimed >= 0),"
        " info TEXT NOT NULL DEFAULT '')",
        "CREATE TABLE game_stats (nick TEXT PRIMARY KEY REFERENCES accounts(nick),"
        " kon BIGINT NOT NULL, best BIGINT NOT NULL, rating DOUBLE PRECISION NOT NULL,"
        " sessions BIGINT NOT NULL, konl BIGINT NOT NULL, score BIGINT NOT NULL,"
        " r1 TEXT NOT NULL, r2 TEXT NOT NULL)",
        "CREATE INDEX game_stats_rating ON game_stats (rating)",
        "CREATE TABLE records (id " + serial +
            ", gid INTEGER NOT NULL, score BIGINT NOT NULL,"
            " nick TEXT NOT NULL, country TEXT NOT NULL, city TEXT NOT NULL, r07 TEXT NOT NULL,"
            " r08 TEXT NOT NULL, r09 TEXT NOT NULL, r10 TEXT NOT NULL)",
        "CREATE INDEX records_place ON records (gid, score)",
        "CREATE INDEX records_owner ON records (gid, nick, city)",
        "CREATE TABLE service_stats (gid INTEGER PRIMARY KEY, stat1 BIGINT NOT NULL DEFAULT 0,"
        " stat2 BIGINT NOT NULL DEFAULT 0, stat3 BIGINT NOT NULL DEFAULT 0,"
        " stat4 TEXT NOT NULL DEFAULT '#', x1 BIGINT NOT NULL DEFAULT 0,"
        " x2 BIGINT NOT NULL DEFAULT 0, x3 BIGINT NOT NULL DEFAULT 0,"
        " x4 BIGINT NOT NULL DEFAULT 0, x5 BIGINT NOT NULL DEFAULT 0,"
        " x6 BIGINT NOT NULL DEFAULT 0, x7 BIGINT NOT NULL DEFAULT 0,"
        " x8 BIGINT NOT NULL DEFAULT 0, x9 BIGINT NOT NULL DEFAULT 0,"
        " x10 BIGINT NOT NULL DEFAULT 0, x11 BIGINT NOT NULL DEFAULT 0,"
        " x12 BIGINT NOT NULL DEFAULT 0)",
        "CREATE TABLE avatars (nick TEXT PRIMARY KEY REFERENCES accounts(nick), jpeg " + blob +
            " NOT NULL)",
    }};
    // This step creates the tournament tables and seeds one row per table and seat, numbered from
    // 1, each with the column defaults. A free seat is therefore a row with an empty nick.
    std::vector<QString> tournament = {
        "CREATE TABLE tour_seats (num INTEGER NOT NULL, seat INTEGER NOT NULL,"
        " nick TEXT NOT NULL DEFAULT '', score BIGINT NOT NULL DEFAULT 0,"
        " kon BIGINT NOT NULL DEFAULT 0, rating DOUBLE PRECISION NOT NULL DEFAULT 0,"
        " country TEXT NOT NULL DEFAULT '', city TEXT NOT NULL DEFAULT '',"
        " sex TEXT NOT NULL DEFAULT '', ip TEXT NOT NULL DEFAULT '', PRIMARY KEY (num, seat))",
        "CREATE TABLE tour_players (nick TEXT PRIMARY KEY REFERENCES accounts(nick),"
        " score BIGINT NOT NULL DEFAULT 0, kon BIGINT NOT NULL DEFAULT 0,"
        " rating DOUBLE PRECISION NOT NULL DEFAULT 0)"};
    for (int table = 1; table <= kTourTables; ++table)
        for (int seat = 1; seat <= kTourSeats; ++seat)
            tournament.push_back(
                QString("INSERT INTO tour_seats (num, seat) VALUES (%1, %2)").arg(table).arg(seat));
    // Steps are identified only by their position, which the stored version counts. An existing
    // step is never edited; a change is appended as a new step.
    steps.push_back(tournament);
    // The address a seat was taken from, by which the tournament server knows its player.
    steps.push_back({"ALTER TABLE tour_seats ADD COLUMN seen TEXT NOT NULL DEFAULT ''"});
    QString failure;
    const bool done = inTransaction(db, postgres, [&](QSqlError& sqlError) {
        if (postgres) {
            // Processes starting together take turns; the lock ends with the transaction.
            TQuery lock(db, "SELECT pg_advisory_xact_lock(582607)");
            // The comma expression hands the error to inTransaction for its retry check and
            // returns false.
            if (!lock.ok()) return sqlError = lock.error(), false;
        }
        TQuery table(db, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        if (!table.ok()) return sqlError = table.error(), false;
        TQuery read(db, "SELECT MAX(version) FROM schema_version");
        // A new database has an empty schema_version, so MAX gives NULL and the version is 0.
        int version = read.next() && !read.at(0).isNull() ? read.at(0).toInt() : 0;
        // A version beyond the known steps stops here without touching the schema, and `failure`
        // carries the reason to the caller.
        if (version > static_cast<int>(steps.size())) {
            failure = QString("the database is of a newer service (schema %1)").arg(version);
            return false;
        }
        // Runs only the missing steps: a database at version 2 runs steps[2] alone, while a new
        // one runs every step. All of them share the one transaction, so a failing statement
        // leaves the schema as it was.
        for (; version < static_cast<int>(steps.size()); ++version) {
            for (const QString& statement : steps[version]) {
                TQuery step(db, statement);
                if (!step.ok()) {
                    failure = step.error().text();
                    return sqlError = step.error(), false;
                }
            }
        }
        // schema_version keeps a single row: the old one is deleted and the version reached is
        // written.
        TQuery clear(db, "DELETE FROM schema_version");
        TQuery mark(db, "INSERT INTO schema_version (version) VALUES (?)", {version});
        return clear.ok() && mark.ok();
    });
    // The failing step's own error text is preferred; otherwise the connection's last error is
    // reported.
    if (!done && error)
        *error = "cannot prepare the database: " +
                 (failure.isEmpty() ? db.lastError().text() : failure).toStdString();
    return done;
}

// Checks and inserts in one transaction. zovs starts at 0, and unclaimed and info take their
// column defaults. A nick already present makes the body return false with no error, so there is
// no retry and Taken is returned.
TStoreResult TServiceStore::createAccount(const TAccount& a) {
    QSqlDatabase db = connection();
    bool taken = false;
    const bool done = inTransaction(db, isPostgres(), [&](QSqlError& error) {
        TQuery exists(db, "SELECT 1 FROM accounts WHERE nick = ?", {text(a.nick)});
        if (!exists.ok()) return error = exists.error(), false;
        if (exists.next()) return taken = true, false;
        TQuery insert(db,
                      "INSERT INTO accounts (nick, pw_hash, city, country1, country2, sex, email,"
                      " dater, r01, r02, r03, zovs, r05, r06) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?,"
                      " ?, ?, 0, ?, ?)",
                      {text(a.nick), QString::fromStdString(a.pwHash), text(a.city),
                       text(a.country1), text(a.country2), text(a.sex), text(a.email),
                       text(a.dater), text(a.r01), text(a.r02), text(a.r03),
                       QVariant::fromValue<qlonglong>(a.r05),
                       QVariant::fromValue<qlonglong>(a.r06)});
        if (!insert.ok()) return error = insert.error(), false;
        return true;
    });
    if (taken) return TStoreResult::Taken;
    return done ? TStoreResult::Ok : TStoreResult::Failed;
}

// `failed` tells a failed query from an unknown nick, since both give nullopt.
std::optional<TAccount> TServiceStore::account(std::string_view nick, bool* failed) {
    TQuery query(connection(),
                 "SELECT nick, pw_hash, city, country1, country2, sex, email, dater, r01, r02,"
                 " r03, zovs, r05, r06, unclaimed, info FROM accounts WHERE nick = ?",
                 {text(nick)});
    if (failed) *failed = !query.ok();
    if (!query.next()) return std::nullopt;
    TAccount a;
    a.nick = bytes(query.at(0));
    a.pwHash = query.at(1).toString().toStdString();
    a.city = bytes(query.at(2));
    a.country1 = bytes(query.at(3));
    a.country2 = bytes(query.at(4));
    a.sex = bytes(query.at(5));
    a.email = bytes(query.at(6));
    a.dater = bytes(query.at(7));
    a.r01 = bytes(query.at(8));
    a.r02 = bytes(query.at(9));
    a.r03 = bytes(query.at(10));
    a.zovs = query.at(11).toLongLong();
    a.r05 = query.at(12).toLongLong();
    a.r06 = query.at(13).toLongLong();
    a.unclaimed = query.at(14).toLongLong();
    a.info = bytes(query.at(15));
    return a;
}

std::optional<std::int64_t> TServiceStore::accountCount() {
    TQuery query(connection(), "SELECT COUNT(*) FROM accounts");
    if (!query.next()) return std::nullopt;
    return query.at(0).toLongLong();
}

// Missing when no account has this nick.
TStoreResult TServiceStore::saveProfile(std::string_view nick, std::string_view info) {
    TQuery query(connection(), "UPDATE accounts SET info = ? WHERE nick = ?",
                 {text(info), text(nick)});
    if (!query.ok()) return TStoreResult::Failed;
    return query.affected() > 0 ? TStoreResult::Ok : TStoreResult::Missing;
}

// One conditional UPDATE moves `amount` from unclaimed to zovs, so no separate read is needed.
// Example: with unclaimed 50, amount 30 gives zovs + 30 and unclaimed 20, while amount 80 changes
// nothing and returns Refused. An unknown nick is also Refused.
TStoreResult TServiceStore::collectRewards(std::string_view nick, std::int64_t amount) {
    TQuery query(connection(),
                 "UPDATE accounts SET zovs = zovs + ?, unclaimed = unclaimed - ?"
                 " WHERE nick = ? AND unclaimed >= ?",
                 {QVariant::fromValue<qlonglong>(amount), QVariant::fromValue<qlonglong>(amount),
                  text(nick), QVariant::fromValue<qlonglong>(amount)});
    if (!query.ok()) return TStoreResult::Failed;
    return query.affected() > 0 ? TStoreResult::Ok : TStoreResult::Refused;
}

// Missing when either nick is unknown, and also for a transfer to oneself, since the lock query
// then finds one row. Low when the sender holds less than `amount`; Failed on an SQL error.
TStoreResult TServiceStore::transfer(std::string_view from, std::string_view to,
                                     std::int64_t amount) {
    QSqlDatabase db = connection();
    const bool postgres = isPostgres();
    TStoreResult result = TStoreResult::Failed;
    const bool done = inTransaction(db, postgres, [&](QSqlError& error) {
        // Both rows are locked in one order, so two opposite transfers cannot deadlock.
        TQuery lock(db,
                    QString("SELECT nick FROM accounts WHERE nick = ? OR nick = ? ORDER BY nick") +
                        (postgres ? " FOR UPDATE" : ""),
                    {text(from), text(to)});
        // SQLite gets no FOR UPDATE, because its BEGIN IMMEDIATE already holds the write lock for
        // the whole transaction.
        if (!lock.ok()) return error = lock.error(), false;
        int found = 0;
        while (lock.next()) ++found;
        if (found < 2) return result = TStoreResult::Missing, false;
        TQuery take(db, "UPDATE accounts SET zovs = zovs - ? WHERE nick = ? AND zovs >= ?",
                    {QVariant::fromValue<qlonglong>(amount), text(from),
                     QVariant::fromValue<qlonglong>(amount)});
        if (!take.ok()) return error = take.error(), false;
        // No row changed by the guarded UPDATE means the balance was below `amount`. With zovs 20
        // and amount 25 the result is Low, and the rollback leaves both rows unchanged.
        if (take.affected() != 1) return result = TStoreResult::Low, false;
        TQuery give(db, "UPDATE accounts SET zovs = zovs + ? WHERE nick = ?",
                    {QVariant::fromValue<qlonglong>(amount), text(to)});
        // When the receiver update changes no row, the error is empty, so the transaction is not
        // retried and the result stays Failed.
        if (!give.ok() || give.affected() != 1) return error = give.error(), false;
        return true;
    });
    return done ? TStoreResult::Ok : result;
}

// `failed` tells a failed query from a nick without stats.
std::optional<TGameStats> TServiceStore::gameStats(std::string_view nick, bool* failed) {
    TQuery query(connection(),
                 "SELECT kon, best, rating, sessions, konl, score, r1, r2 FROM game_stats"
                 " WHERE nick = ?",
                 {text(nick)});
    if (failed) *failed = !query.ok();
    if (!query.next()) return std::nullopt;
    TGameStats s;
    s.kon = query.at(0).toLongLong();
    s.best = query.at(1).toLongLong();
    s.rating = query.at(2).toDouble();
    s.sessions = query.at(3).toLongLong();
    s.konl = query.at(4).toLongLong();
    s.score = query.at(5).toLongLong();
    s.r1 = bytes(query.at(6));
    s.r2 = bytes(query.at(7));
    return s;
}

// Inserts the row or overwrites every stat of an existing one. game_stats.nick references
// accounts, so a nick without an account fails.
bool TServiceStore::saveGameStats(std::string_view nick, const TGameStats& s) {
    const auto n = [](std::int64_t v) { return QVariant::fromValue<qlonglong>(v); };
    TQuery query(connection(),
                 "INSERT INTO game_stats (nick, kon, best, rating, sessions, konl, score, r1, r2)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (nick) DO UPDATE SET"
                 " kon = excluded.kon, best = excluded.best, rating = excluded.rating,"
                 " sessions = excluded.sessions, konl = excluded.konl, score = excluded.score,"
                 " r1 = excluded.r1, r2 = excluded.r2",
                 {text(nick), n(s.kon), n(s.best), s.rating, n(s.sessions), n(s.konl), n(s.score),
                  text(s.r1), text(s.r2)});
    return query.ok();
}

// Competition place: one more than the count of strictly higher ratings, so ties share a place.
// With ratings 9, 7, 7, 5, a rating of 7 gets place 2 and a rating of 5 gets place 4.
std::optional<std::int64_t> TServiceStore::ratingPlace(double rating) {
    TQuery query(connection(), "SELECT COUNT(*) FROM game_stats WHERE rating > ?", {rating});
    if (!query.next()) return std::nullopt;
    return 1 + query.at(0).toLongLong();
}

// The nick breaks rating ties, so the ten rows come in a fixed order. Only stats with a matching
// account are listed.
std::optional<std::vector<TTopRated>> TServiceStore::ratingTopTen() {
    TQuery query(connection(),
                 "SELECT a.nick, a.city, a.country1, a.country2, a.sex, g.rating FROM game_stats g"
                 " JOIN accounts a ON a.nick = g.nick ORDER BY g.rating DESC, a.nick LIMIT 10");
    if (!query.ok()) return std::nullopt;
    std::vector<TTopRated> top;
    while (query.next())
        top.push_back({bytes(query.at(0)), bytes(query.at(1)), bytes(query.at(2)),
                       bytes(query.at(3)), bytes(query.at(4)), query.at(5).toDouble()});
    return top;
}

namespace {

// Rows of SELECT id, score, nick, country, city, r07, r08, r09, r10, place.
std::vector<TStoredRecord> readRecords(TQuery& query) {
    // The column order must match kRecordColumns and recordList's SELECT, which puts 0 in the
    // place column.
    std::vector<TStoredRecord> records;
    while (query.next()) {
        TStoredRecord r;
        r.id = query.at(0).toLongLong();
        r.score = query.at(1).toLongLong();
        r.nick = bytes(query.at(2));
        r.country = bytes(query.at(3));
        r.city = bytes(query.at(4));
        r.r07 = bytes(query.at(5));
        r.r08 = bytes(query.at(6));
        r.r09 = bytes(query.at(7));
        r.r10 = bytes(query.at(8));
        r.place = query.at(9).toLongLong();
        records.push_back(std::move(r));
    }
    return records;
}

// The place column counts higher scores within the same table, so tied records get the same place,
// as in ratingPlace.
const QString kRecordColumns =
    "r.id, r.score, r.nick, r.country, r.city, r.r07, r.r08, r.r09, r.r10,"
    " 1 + (SELECT COUNT(*) FROM records h WHERE h.gid = r.gid AND h.score > r.score)";

QString recordOrder(int table) {
    // Equal scores: the earlier result first; in the chat, the later message first.
    return table == TServiceStore::kChatTable ? " ORDER BY r.score DESC, r.id DESC"
                                              : " ORDER BY r.score DESC, r.id ASC";
}

} // namespace

std::optional<std::int64_t> TServiceStore::recordCount(int table) {
    TQuery query(connection(), "SELECT COUNT(*) FROM records WHERE gid = ?", {table});
    if (!query.next()) return std::nullopt;
    return query.at(0).toLongLong();
}

std::optional<std::vector<TStoredRecord>> TServiceStore::recordList(int table, int limit) {
    // The list starts at the best score, so every higher score of the table is in front of a
    // row and its place is counted here instead of by the database.
    TQuery query(connection(),
                 "SELECT r.id, r.score, r.nick, r.country, r.city, r.r07, r.r08, r.r09, r.r10, 0"
                 " FROM records r WHERE r.gid = ?" +
                     recordOrder(table) + " LIMIT ?",
                 {table, limit});
    if (!query.ok()) return std::nullopt;
    std::vector<TStoredRecord> records = readRecords(query);
    // Example: scores 90, 80, 80, 70 get places 1, 2, 2, 4.
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].place = i > 0 && records[i].score == records[i - 1].score
                               ? records[i - 1].place
                               : static_cast<std::int64_t>(i) + 1;
    return records;
}

std::optional<std::vector<TStoredRecord>>
TServiceStore::recordSearch(int table, std::string_view nick, std::string_view city, int limit) {
    // Each row's place comes from the correlated subquery, because the matching rows are scattered
    // through the table and their places cannot be counted from their order. Nick and city must
    // both match exactly.
    TQuery query(connection(),
                 "SELECT " + kRecordColumns +
                     " FROM records r WHERE r.gid = ? AND r.nick = ? AND r.city = ?" +
                     recordOrder(table) + " LIMIT ?",
                 {table, text(nick), text(city), limit});
    if (!query.ok()) return std::nullopt;
    return readRecords(query);
}

// Stores one result or chat message and returns it with its place, and for the chat table with its
// number. Returns nullopt when any step fails, which rolls back the whole transaction.
std::optional<TStoredRecord>
TServiceStore::saveRecord(int table, TStoredRecord record, std::string_view rewardTo,
                          const std::function<std::int64_t(std::int64_t)>& reward) {
    QSqlDatabase db = connection();
    const bool postgres = isPostgres();
    const bool done = inTransaction(db, postgres, [&](QSqlError& error) {
        if (postgres) {
            // One writer per table at a time, so places and chat numbers stay in step.
            TQuery lock(db, "SELECT pg_advisory_xact_lock(582608, ?)", {table});
            if (!lock.ok()) return error = lock.error(), false;
        }
        if (table == kChatTable) {
            TQuery newest(db, "SELECT MAX(score) FROM records WHERE gid = ?", {table});
            if (!newest.ok()) return error = newest.error(), false;
            // In the chat table the score is the message number: one past the current highest, or
            // 1 for the first message.
            record.score =
                newest.next() && !newest.at(0).isNull() ? newest.at(0).toLongLong() + 1 : 1;
        }
        TQuery insert(db,
                      "INSERT INTO records (gid, score, nick, country, city, r07, r08, r09, r10)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {table, QVariant::fromValue<qlonglong>(record.score), text(record.nick),
                       text(record.country), text(record.city), text(record.r07), text(record.r08),
                       text(record.r09), text(record.r10)});
        if (!insert.ok()) return error = insert.error(), false;
        TQuery place(db, "SELECT COUNT(*) FROM records WHERE gid = ? AND score > ?",
                     {table, QVariant::fromValue<qlonglong>(record.score)});
        if (!place.next()) return error = place.error(), false;
        // The place counts strictly higher scores after the insert, so a result equal to an older
        // one shares its place.
        record.place = 1 + place.at(0).toLongLong();
        // `reward` maps the place to an amount and runs inside the transaction once per attempt,
        // so a retried transaction calls it again. Nothing is granted without a `rewardTo` nick
        // and a callback.
        const std::int64_t granted = rewardTo.empty() || !reward ? 0 : reward(record.place);
        if (granted > 0) {
            TQuery grant(db, "UPDATE accounts SET unclaimed = unclaimed + ? WHERE nick = ?",
                         {QVariant::fromValue<qlonglong>(granted), text(rewardTo)});
            // A `rewardTo` without an account changes no row, which rolls back the record as well.
            if (!grant.ok() || grant.affected() != 1) return error = grant.error(), false;
        }
        return true;
    });
    if (!done) return std::nullopt;
    return record;
}

std::optional<TServiceStats> TServiceStore::serviceStats(int game) {
    TQuery query(connection(),
                 "SELECT stat1, stat2, stat3, stat4, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11,"
                 " x12 FROM service_stats WHERE gid = ?",
                 {game});
    // nullopt only when the query fails; a game with no row yet gives a default TServiceStats.
    if (!query.ok()) return std::nullopt;
    TServiceStats stats;
    if (!query.next()) return stats;
    stats.stat1 = query.at(0).toLongLong();
    stats.stat2 = query.at(1).toLongLong();
    stats.stat3 = query.at(2).toLongLong();
    stats.stat4 = bytes(query.at(3));
    // x1..x12 sit in result columns 4..15.
    for (int k = 0; k < 12; ++k) stats.statX[k] = query.at(4 + k).toLongLong();
    return stats;
}

// Adds each counter of `add` to the game's row, creating the row on first use; stat4 is replaced
// only when setLastLike is set. The statement binds 17 values in this order: gid, stat1..stat3,
// stat4, then x1..x12. Example: a stored stat1 of 5 plus an add.stat1 of 2 leaves 7.
bool TServiceStore::addServiceStats(int game, const TServiceStats& add, bool setLastLike) {
    QString sql = "INSERT INTO service_stats (gid, stat1, stat2, stat3, stat4";
    for (int k = 1; k <= 12; ++k) sql += QString(", x%1").arg(k);
    sql += ") VALUES (?, ?, ?, ?, ?";
    for (int k = 1; k <= 12; ++k) sql += ", ?";
    sql += ") ON CONFLICT (gid) DO UPDATE SET stat1 = service_stats.stat1 + excluded.stat1,"
           " stat2 = service_stats.stat2 + excluded.stat2,"
           " stat3 = service_stats.stat3 + excluded.stat3";
    if (setLastLike) sql += ", stat4 = excluded.stat4";
    for (int k = 1; k <= 12; ++k) sql += QString(", x%1 = service_stats.x%1 + excluded.x%1").arg(k);
    QSqlQuery query(connection());
    if (!query.prepare(sql)) return false;
    query.addBindValue(game);
    query.addBindValue(QVariant::fromValue<qlonglong>(add.stat1));
    query.addBindValue(QVariant::fromValue<qlonglong>(add.stat2));
    query.addBindValue(QVariant::fromValue<qlonglong>(add.stat3));
    // Without setLastLike the inserted stat4 is "#", the column default, and the conflict branch
    // leaves the stored stat4 alone.
    query.addBindValue(text(setLastLike ? add.stat4 : std::string("#")));
    for (int k = 0; k < 12; ++k) query.addBindValue(QVariant::fromValue<qlonglong>(add.statX[k]));
    return query.exec();
}

// The JPEG goes in as a QByteArray, so it is stored as a blob without text conversion. Saving
// again replaces the stored picture.
bool TServiceStore::saveAvatar(std::string_view nick, const std::string& jpeg) {
    TQuery query(connection(),
                 "INSERT INTO avatars (nick, jpeg) VALUES (?, ?) ON CONFLICT (nick) DO UPDATE"
                 " SET jpeg = excluded.jpeg",
                 {text(nick), QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()))});
    return query.ok();
}

// `failed` tells a failed query from a nick without an avatar.
std::optional<std::string> TServiceStore::avatar(std::string_view nick, bool* failed) {
    TQuery query(connection(), "SELECT jpeg FROM avatars WHERE nick = ?", {text(nick)});
    if (failed) *failed = !query.ok();
    if (!query.next()) return std::nullopt;
    return query.at(0).toByteArray().toStdString();
}

namespace {

// The column order must match readSeat.
const QString kSeatColumns = "nick, score, kon, rating, country, city, sex, ip, seen";

TTourSeat readSeat(const TQuery& query) {
    TTourSeat seat;
    seat.nick = bytes(query.at(0));
    seat.score = query.at(1).toLongLong();
    seat.kon = query.at(2).toLongLong();
    seat.rating = query.at(3).toDouble();
    seat.country = bytes(query.at(4));
    seat.city = bytes(query.at(5));
    seat.sex = bytes(query.at(6));
    seat.ip = bytes(query.at(7));
    seat.seen = bytes(query.at(8));
    return seat;
}

// The result is spliced into SQL text, and only these three column names can come out; any order
// other than Rating or Games sorts by score.
QString orderColumn(TTourOrder order) {
    switch (order) {
    case TTourOrder::Rating:
        return "rating";
    case TTourOrder::Games:
        return "kon";
    default:
        return "score";
    }
}

} // namespace

// Every seat row is returned, free ones with an empty nick, ordered by table and then seat.
std::optional<std::vector<TTourSeat>> TServiceStore::tourSeats() {
    TQuery query(connection(), "SELECT " + kSeatColumns + " FROM tour_seats ORDER BY num, seat");
    if (!query.ok()) return std::nullopt;
    std::vector<TTourSeat> seats;
    while (query.next()) seats.push_back(readSeat(query));
    return seats;
}

// nullopt both for a seat that does not exist and for a failed query.
std::optional<TTourSeat> TServiceStore::tourSeat(int table, int seat) {
    TQuery query(connection(),
                 "SELECT " + kSeatColumns + " FROM tour_seats WHERE num = ? AND seat = ?",
                 {table, seat});
    if (!query.next()) return std::nullopt;
    return readSeat(query);
}

// Refused when p.nick already holds any seat. Taken when the seat is held or does not exist,
// because the UPDATE only matches a row whose nick is empty.
TStoreResult TServiceStore::takeTourSeat(int table, int seat, const TTourSeat& p) {
    QSqlDatabase db = connection();
    const bool postgres = isPostgres();
    TStoreResult result = TStoreResult::Failed;
    const bool done = inTransaction(db, postgres, [&](QSqlError& error) {
        if (postgres) {
            // Seats are taken one at a time, so nobody ends up holding two.
            TQuery lock(db, "SELECT pg_advisory_xact_lock(582609)");
            if (!lock.ok()) return error = lock.error(), false;
        }
        TQuery held(db, "SELECT 1 FROM tour_seats WHERE nick = ?", {text(p.nick)});
        if (!held.ok()) return error = held.error(), false;
        if (held.next()) return result = TStoreResult::Refused, false;
        TQuery take(db,
                    "UPDATE tour_seats SET nick = ?, score = ?, kon = ?, rating = ?, country = ?,"
                    " city = ?, sex = ?, ip = ?, seen = ? WHERE num = ? AND seat = ? AND nick = ''",
                    {text(p.nick), QVariant::fromValue<qlonglong>(p.score),
                     QVariant::fromValue<qlonglong>(p.kon), p.rating, text(p.country), text(p.city),
                     text(p.sex), text(p.ip), text(p.seen), table, seat});
        if (!take.ok()) return error = take.error(), false;
        if (take.affected() != 1) return result = TStoreResult::Taken, false;
        return true;
    });
    return done ? TStoreResult::Ok : result;
}

// Frees the seat only when `nick` holds it; Missing when the seat is free or held by someone else.
// The row goes back to the seeded empty values.
TStoreResult TServiceStore::leaveTourSeat(int table, int seat, std::string_view nick) {
    TQuery query(connection(),
                 "UPDATE tour_seats SET nick = '', score = 0, kon = 0, rating = 0, country = '',"
                 " city = '', sex = '', ip = '', seen = '' WHERE num = ? AND seat = ? AND nick = ?",
                 {table, seat, text(nick)});
    if (!query.ok()) return TStoreResult::Failed;
    return query.affected() == 1 ? TStoreResult::Ok : TStoreResult::Missing;
}

// Frees the seat whoever holds it; returns true even when no such seat exists.
bool TServiceStore::clearTourSeat(int table, int seat) {
    TQuery query(connection(),
                 "UPDATE tour_seats SET nick = '', score = 0, kon = 0, rating = 0, country = '',"
                 " city = '', sex = '', ip = '', seen = '' WHERE num = ? AND seat = ?",
                 {table, seat});
    return query.ok();
}

// A player without a tour_players row gets a standing with only the nick set; nullopt only on a
// failed query.
std::optional<TTourStanding> TServiceStore::tourStanding(std::string_view nick) {
    TQuery query(connection(), "SELECT score, kon, rating FROM tour_players WHERE nick = ?",
                 {text(nick)});
    if (!query.ok()) return std::nullopt;
    TTourStanding standing;
    standing.nick = std::string(nick);
    if (query.next()) {
        standing.score = query.at(0).toLongLong();
        standing.kon = query.at(1).toLongLong();
        standing.rating = query.at(2).toDouble();
    }
    return standing;
}

// The country shown is country2, and the nick breaks ties in the order. Ties in the chosen column
// share a place, as in recordList: values 12, 9, 9, 4 give places 1, 2, 2, 4.
std::optional<std::vector<TTourStanding>> TServiceStore::tourTopTen(TTourOrder order) {
    const QString column = orderColumn(order);
    TQuery query(connection(),
                 "SELECT a.nick, a.city, a.country2, a.sex, t.score, t.kon, t.rating FROM"
                 " tour_players t JOIN accounts a ON a.nick = t.nick ORDER BY t." +
                     column + " DESC, a.nick LIMIT 10");
    if (!query.ok()) return std::nullopt;
    std::vector<TTourStanding> top;
    while (query.next()) {
        TTourStanding s;
        s.nick = bytes(query.at(0));
        s.city = bytes(query.at(1));
        s.country = bytes(query.at(2));
        s.sex = bytes(query.at(3));
        s.score = query.at(4).toLongLong();
        s.kon = query.at(5).toLongLong();
        s.rating = query.at(6).toDouble();
        top.push_back(std::move(s));
    }
    const auto value = [order](const TTourStanding& s) {
        return order == TTourOrder::Rating
                   ? s.rating
                   : static_cast<double>(order == TTourOrder::Games ? s.kon : s.score);
    };
    for (std::size_t i = 0; i < top.size(); ++i)
        top[i].place = i > 0 && value(top[i]) == value(top[i - 1])
                           ? top[i - 1].place
                           : static_cast<std::int64_t>(i) + 1;
    return top;
}

// One more than the count of players strictly above `value` in the chosen column.
std::optional<std::int64_t> TServiceStore::tourPlace(TTourOrder order, double value) {
    TQuery query(connection(),
                 "SELECT COUNT(*) FROM tour_players WHERE " + orderColumn(order) + " > ?", {value});
    if (!query.next()) return std::nullopt;
    return 1 + query.at(0).toLongLong();
}

// Records one finished game at `table` in one transaction. Each player gets a tour_players row if
// missing and then their points, and the table's seats are freed. A failure anywhere, such as a
// nick without an account, rolls all of it back.
bool TServiceStore::finishTourGame(int table, const std::vector<TTourGameResult>& results) {
    QSqlDatabase db = connection();
    return inTransaction(db, isPostgres(), [&](QSqlError& error) {
        for (const TTourGameResult& r : results) {
            TQuery add(db,
                       "INSERT INTO tour_players (nick) SELECT ? WHERE NOT EXISTS"
                       " (SELECT 1 FROM tour_players WHERE nick = ?)",
                       {text(r.nick), text(r.nick)});
            if (!add.ok()) return error = add.error(), false;
            const QVariant gained = QVariant::fromValue<qlonglong>(r.points);
            // SQL evaluates every right side with the row's old values, so rating is the new total
            // over the new game count. Example: score 30, kon 2 and 12 points give score 42, kon 3
            // and rating 14.
            TQuery count(db,
                         "UPDATE tour_players SET score = score + ?, kon = kon + 1,"
                         " rating = CAST(score + ? AS DOUBLE PRECISION) / (kon + 1)"
                         " WHERE nick = ?",
                         {gained, gained, text(r.nick)});
            if (!count.ok()) return error = count.error(), false;
        }
        // Every seat of the table is emptied, not only those of the listed players.
        TQuery free(db,
                    "UPDATE tour_seats SET nick = '', score = 0, kon = 0, rating = 0, country = '',"
                    " city = '', sex = '', ip = '', seen = '' WHERE num = ?",
                    {table});
        if (!free.ok()) return error = free.error(), false;
        return true;
    });
}

} // namespace vantor::service
