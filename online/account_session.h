#pragma once
// What the account window and the start-up do with the service, without a window: log in,
// create an account, read what the account window shows, and log in at start-up from the user
// file. Each step changes the run's TAccount only by what the service answered.

#include "online/account.h"
#include "online/account_rules.h"
#include "online/service_client.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vantor::online {

// Logs in with `nick` and `password`; on success the account is LoggedIn (Rating stays when it
// was already on) and holds the service's record. On failure the account is left as it was.
bool logIn(TServiceClient& service, TAccount& account, std::string_view nick,
           std::string_view password);

// Signing out: no account, no balance.
void signOut(TAccount& account);

// Creates the account `user` (Nick, Pw, City, Country1, Country2, Sex, EMail), registered
// `today` ("dd.mm.yyyy"). Saved: the account is LoggedIn, or Rating with `playForRating`, and
// holds the service's record. NickTaken or Failed: no account, with no registration date.
TUserSave createAccount(TServiceClient& service, TAccount& account, TZovUser user,
                        bool playForRating, std::string_view today);

// Reads what the account window shows of a logged-in account: this game's record with its
// world rating place, the number of members, the profile and the rating top ten.
void readAccountDetails(TServiceClient& service, TAccount& account);

// The start-up login: the user file of `sharedFolder`, its password unscrambled and cleaned,
// and the login. True when the account is logged in.
bool startupLogIn(TServiceClient& service, TAccount& account,
                  const std::filesystem::path& sharedFolder);

// A registration date of the system's short form.
std::string registrationDate(int year, int month, int day);

} // namespace vantor::online
