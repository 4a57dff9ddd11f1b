// The service's storage and passwords in-process: the database option, the schema kept across
// restarts and refused when newer than the program, and the password vault.
#include "service/app/password_vault.h"
#include "service/app/service_store.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace vantor::service {
namespace {

TEST(DatabaseOption, ReadsSqliteAndPostgresqlAddresses) {
    std::string error;
    const auto fallback = parseDatabaseOption("", "/srv/data", &error);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->kind, TDatabaseTarget::TKind::Sqlite);
    EXPECT_EQ(fallback->sqlitePath, "/srv/data/service.sqlite");
    EXPECT_EQ(parseDatabaseOption("sqlite:/tmp/x.db", "/d", &error)->sqlitePath, "/tmp/x.db");
    const auto full =
        parseDatabaseOption("postgresql://ann:p%40ss+1@db.local:5433/zov", "/d", &error);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->kind, TDatabaseTarget::TKind::Postgres);
    EXPECT_EQ(full->user, "ann");
    EXPECT_EQ(full->password, "p@ss+1");
    EXPECT_EQ(full->host, "db.local");
    EXPECT_EQ(full->port, 5433);
    EXPECT_EQ(full->name, "zov");
    // An empty host leaves it all to libpq's environment (PGHOST, its socket, ...).
    const auto local = parseDatabaseOption("postgresql:///zov", "/d", &error);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->host, "");
    EXPECT_EQ(local->port, 0);
    EXPECT_EQ(local->name, "zov");
    for (const char* bad : {"mysql://x/y", "sqlite:", "postgresql://h:99999/db",
                            "postgresql://h:x/db", "postgresql://h/db?sslmode=require"})
        EXPECT_FALSE(parseDatabaseOption(bad, "/d", &error)) << bad;
}

std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor-store-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test_service_store";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

TEST(ServiceStore, KeepsItsDataAcrossRestartsAndRefusesANewerSchema) {
    app();
    const std::filesystem::path folder = freshFolder();
    TDatabaseTarget target;
    target.sqlitePath = (folder / "service.sqlite").string();
    std::string error;
    {
        auto store = TServiceStore::open(target, &error);
        ASSERT_TRUE(store) << error;
        TAccount account;
        account.nick = "Keeper";
        account.pwHash = "hash";
        account.city = "\xCC\xEE\xF1\xEA\xE2\xE0"; // code page 1251 in, the same bytes out
        EXPECT_EQ(store->createAccount(account), TStoreResult::Ok);
        EXPECT_EQ(store->createAccount(account), TStoreResult::Taken);
    }
    {
        auto store = TServiceStore::open(target, &error);
        ASSERT_TRUE(store) << error;
        const auto account = store->account("Keeper");
        ASSERT_TRUE(account);
        EXPECT_EQ(account->city, "\xCC\xEE\xF1\xEA\xE2\xE0");
        EXPECT_EQ(store->tourSeats()->size(), 40u);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
        db.setDatabaseName(QString::fromStdString(target.sqlitePath));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("UPDATE schema_version SET version = 99");
        db.close();
    }
    QSqlDatabase::removeDatabase("newer");
    EXPECT_FALSE(TServiceStore::open(target, &error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

TEST(PasswordVault, StoresHashesAndRemembersOnlyWhatWasChecked) {
    TPasswordVault vault;
    const std::string hash = vault.hash("secret1");
    ASSERT_FALSE(hash.empty());
    EXPECT_EQ(hash.find("secret1"), std::string::npos);
    EXPECT_NE(vault.hash("secret1"), hash); // salted
    EXPECT_FALSE(vault.verify("Ann", "secret2", hash));
    EXPECT_TRUE(vault.verify("Ann", "secret1", hash));
    EXPECT_TRUE(vault.verify("Ann", "secret1", hash));  // remembered
    EXPECT_FALSE(vault.verify("Ann", "secret2", hash)); // a remembered login opens no other
    EXPECT_FALSE(vault.verify("Ann", "secret1", vault.hash("other12"))); // a changed password
    EXPECT_FALSE(vault.verify("Ann", "secret1", ""));
    EXPECT_FALSE(vault.verify("Ann", "secret1", "not a hash"));
}

} // namespace
} // namespace vantor::service
