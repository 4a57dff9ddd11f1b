#pragma once
// The answers of the service's POST endpoints: the request is told apart by its fields, judged,
// carried out on the store, and answered in the short code-page-1251 replies the program scans
// for its markers ("ok", "is", "no", "$" numbers, records ended by "*").

#include "service/chat_limit.h"
#include "service/request_body.h"
#include "service/request_routes.h"

#include <functional>
#include <string>
#include <string_view>

namespace vantor::service {

class TServiceStore;
class TPasswordVault;

// What a refused or unreadable request gets: no "ok" or "is", no number after the "$".
inline constexpr std::string_view kFailureReply = "$no";

// Where the tournament tables are served, as the table list tells the program.
struct TTournamentSetup {
    std::string address = "127.0.0.1";
    int basePort = 25700; // table t on basePort + t
    // Whether the tournament server listens on those ports now; asked from any thread.
    std::function<bool()> running;
};

class TServiceHandlers {
public:
    TServiceHandlers(TServiceStore& store, TPasswordVault& passwords,
                     TTournamentSetup tournament = {});

    // The reply to a POST body of `endpoint` (raw bytes, in the given style). `peer` is the
    // address the request came from: a tournament seat is held for that address, and
    // the chat counts the lines of each address.
    std::string answer(TEndpoint endpoint, std::string_view body, TBodyStyle style,
                       std::string_view peer = {});
    std::string answer(TEndpoint endpoint, const TRequestBody& body, std::string_view peer = {});

    // An avatar upload: "$ok", or "$bad" for a wrong password or anything but a JPEG picture
    // of 200 x 250.
    std::string uploadAvatar(std::string_view nick, std::string_view password,
                             const std::string& jpeg);

private:
    // True when the nick names an account and the password is its own.
    bool passwordMatches(std::string_view nick, std::string_view password);
    std::string answerKind(TRequestKind kind, const TRequestBody& body, std::string_view peer);
    std::string answerTournament(TRequestKind kind, const TRequestBody& body,
                                 std::string_view peer);

    TServiceStore& store_;
    TPasswordVault& passwords_;
    TTournamentSetup tournament_;
    TChatLimit chatLimit_;
};

// A text field made safe for the blank-separated replies: blanks, "$", "*", "~" and control
// characters become "_", the text is cut to `maxLength`, and an empty text becomes "#".
std::string replyField(std::string_view text, std::size_t maxLength);

} // namespace vantor::service
