/*
 * Each function takes the service client and the run's TAccount and writes into the account only
 * what came back. logIn takes the service's record for the typed nick and password. createAccount
 * saves a new record and reads it back. readAccountDetails fills in the window's extras, and
 * startupLogIn chains the user file to logIn.
 */
#include "online/account_session.h"

#include <cstdio>

namespace vantor::online {

bool logIn(TServiceClient& service, TAccount& account, std::string_view nick,
           std::string_view password) {
    TZovUser user;
    user.Nick = std::string(nick);
    user.Pw = std::string(password);
    // A failed read returns before the account is touched.
    if (!service.readUser(user)) return false;
    user.PwC = scramblePassword(user.Pw);
    // The profile is kept only when the same nick logs in again; another nick starts with an empty
    // one until readAccountDetails reads it.
    user.Info = account.User.Nick == user.Nick ? account.User.Info : TInfo14{};
    account.User = std::move(user);
    if (account.State == TAccountState::None) account.State = TAccountState::LoggedIn;
    return true;
}

void signOut(TAccount& account) {
    account.State = TAccountState::None;
    // Only R04, R05 and R06 are zeroed; the nick and the rest of the record stay.
    account.User.R04 = 0;
    account.User.R05 = 0;
    account.User.R06 = 0;
}

TUserSave createAccount(TServiceClient& service, TAccount& account, TZovUser user,
                        bool playForRating, std::string_view today) {
    user.DateR = std::string(today);
    user.R01 = user.R02 = user.R03 = "xxx";
    user.R04 = user.R05 = user.R06 = 0;
    user.PwC = scramblePassword(user.Pw);
    const TUserSave result = service.saveUser(user);
    if (result != TUserSave::Saved) {
        account.State = TAccountState::None;
        // The account keeps the typed user with kNoDate, so the window can show what was tried.
        account.User = std::move(user);
        account.User.DateR = std::string(kNoDate);
        return result;
    }
    account.User = user;
    account.State = playForRating ? TAccountState::Rating : TAccountState::LoggedIn;
    // The service's own copy of what was just saved.
    TZovUser stored = user;
    if (service.readUser(stored)) {
        // The locally scrambled PwC replaces whatever the read returned; if the read fails, the
        // saved user stays.
        stored.PwC = user.PwC;
        account.User = std::move(stored);
    }
    return result;
}

void readAccountDetails(TServiceClient& service, TAccount& account) {
    if (!account.loggedIn()) return;
    const TZovUser& user = account.User;
    TZovGame game;
    // Each part is read on its own; a failed read leaves that part's earlier value.
    if (service.readGameStats(user.Nick, user.Pw, game)) {
        const std::int32_t place = service.ratingPlace(game.Rating);
        if (place >= 0) game.Place = place;
        account.Game = game;
    }
    const std::int32_t members = service.accountCount();
    if (members >= 0) account.Members = members;
    service.readProfile(user.Nick, account.User.Info);
    TTopTenList top;
    if (service.ratingTopTen(top)) account.TopTen = top;
}

bool startupLogIn(TServiceClient& service, TAccount& account,
                  const std::filesystem::path& sharedFolder) {
    const auto file = readUserFile(sharedFolder);
    if (!file) return false;
    // Set as soon as the file parses, even when the password does not undo or the login fails.
    account.UserFileUsed = true;
    const auto password = storedPassword(*file);
    if (!password) return false;
    return logIn(service, account, file->nick, *password);
}

std::string registrationDate(int year, int month, int day) {
    char text[16];
    // The remainders cap each field's width: a one-digit day or month gets a leading zero, and
    // even three minus signs keep the text at 13 characters, inside the 16-byte buffer.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day % 100, month % 100, year % 10000);
    return text;
}

} // namespace vantor::online
