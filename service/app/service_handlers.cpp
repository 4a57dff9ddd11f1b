/*
 * Turns a POST body into one of the service's short text replies. The raw-body `answer` parses the
 * body, and the other `answer` routes it to a request kind. `answerKind` handles accounts, game
 * statistics, records and service counters, and passes every other kind to `answerTournament`.
 * Each case checks its numeric fields against fixed ranges, and kinds that change an account
 * confirm the password through `passwordMatches` (store lookup, then the vault). Free text goes
 * through `replyField` or `profileField` before it reaches the store. `chatLimit_` is the one
 * piece of state kept between calls; it counts chat lines by the `peer` address.
 */
#include "service/app/service_handlers.h"

#include "base/fields.h"
#include "service/account_rules.h"
#include "service/app/password_vault.h"
#include "service/app/service_store.h"
#include "service/jpeg_size.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace vantor::service {

namespace {

constexpr std::string_view kOk = "$ok";
constexpr std::string_view kTaken = "$is";
constexpr std::string_view kRefused = "$no";
// Statistics replies are read up to a "#": the two letters after the first character decide.
constexpr std::string_view kCountedReply = "$1ok#";
constexpr std::string_view kNotCountedReply = "$0no#";

constexpr std::int64_t kMaxScore = 1'000'000'000;
constexpr std::int64_t kMaxCounter = 1'000'000;
constexpr std::size_t kMaxShortText = 40;
constexpr std::size_t kMaxRecordText = 120;
constexpr std::size_t kMaxChatText = 80;
constexpr int kListLength = 10;
constexpr std::array kRecordTables = {812, 912, 1112, TServiceStore::kChatTable};
constexpr int kAccountTable = 1112;

// A missing key, text that does not parse, or a value outside the inclusive range [low, high] all
// give nullopt. For example, "R04" = "0" with low = 1 yields nullopt.
std::optional<std::int64_t> integerField(const TRequestBody& body, std::string_view key,
                                         std::int64_t low, std::int64_t high) {
    const std::string* text = body.find(key);
    if (!text) return std::nullopt;
    const auto value = parseInteger(*text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

// A write that may find its place taken: "ok", "is" (taken) or "no".
std::string takenReply(TStoreResult result) {
    if (result == TStoreResult::Ok) return std::string(kOk);
    if (result == TStoreResult::Taken) return std::string(kTaken);
    // Every store result other than Ok and Taken, such as Missing or Low, is answered "$no" here.
    return std::string(kRefused);
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// Without a format argument, to_chars writes the shortest text that reads back as the same double,
// so 1500.5 gives "1500.5". Only a failed conversion falls back to "0".
std::string ratingText(double rating) {
    char buffer[64];
    const auto [end, code] = std::to_chars(buffer, buffer + sizeof buffer, rating);
    return code == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<double> ratingField(const TRequestBody& body, std::string_view key) {
    const std::string* text = body.find(key);
    if (!text) return std::nullopt;
    const auto value = parseRatingText(*text);
    // This is written as a negated conjunction so that NaN also fails, because both comparisons
    // are false for NaN. Infinities fail the open ±1e12 bounds.
    if (!value || !(*value > -1e12 && *value < 1e12)) return std::nullopt;
    return value;
}

// Each record becomes one blank-separated line that opens with "$" and closes with "*". A list
// reply is these lines joined end to end, so the order of fields here is the order the program
// reads them back.
std::string recordLine(const TStoredRecord& r) {
    return "$" + number(r.place) + " " + number(r.id) + " " + number(r.score) + " " + r.nick + " " +
           r.country + " " + r.city + " " + r.r07 + " " + r.r08 + " " + r.r09 + " " + r.r10 + "*";
}

std::string recordReply(const std::optional<std::vector<TStoredRecord>>& records) {
    // A store failure gives "$no". An empty list gives an empty reply, not "$no".
    if (!records) return std::string(kRefused);
    std::string reply;
    for (const TStoredRecord& r : *records) reply += recordLine(r);
    return reply;
}

// Unlike `replyField`, this keeps blanks. It turns "~" into a blank because "~" separates the
// profile fields inside the saved info, so "a~b" is stored as "a b" and cannot shift the later
// fields.
std::string profileField(std::string_view text, std::size_t maxLength) {
    std::string out(text.substr(0, maxLength));
    for (char& c : out)
        if (c == '$' || c == '~' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

// The profile's fields in the order they are sent and read back, with their longest lengths.
struct TProfileField {
    std::string_view key;
    std::size_t maxLength;
};
// The saved info is these 14 values joined by 13 "~" separators. Changing the order or count
// changes how earlier saved profiles read back.
constexpr std::array<TProfileField, 14> kProfileFields = {{{"namei", 20},
                                                           {"name2", 20},
                                                           {"about", 50},
                                                           {"telephone", 20},
                                                           {"emailo", 50},
                                                           {"website", 50},
                                                           {"skype", 50},
                                                           {"ok", 50},
                                                           {"vk", 50},
                                                           {"telegram", 50},
                                                           {"facebook", 60},
                                                           {"twitter", 50},
                                                           {"instagramm", 50},
                                                           {"youtube", 50}}};

// Passed to `saveRecord` as the reward rule: place 1 earns 25, places 2 to 10 earn 10, and any
// other place earns nothing.
std::int64_t accountReward(std::int64_t place) {
    if (place == 1) return 25;
    return place >= 2 && place <= 10 ? 10 : 0;
}

} // namespace

// The cut happens before the replacement, so `maxLength` counts bytes of the input. Besides the
// characters the header lists, "&" also becomes "_". For example, "New York" becomes "New_York".
std::string replyField(std::string_view text, std::size_t maxLength) {
    std::string out(text.substr(0, maxLength));
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == ' ' || c == '$' || c == '*' || c == '~' || c == '&')
            c = '_';
    }
    return out.empty() ? std::string("#") : out;
}

TServiceHandlers::TServiceHandlers(TServiceStore& store, TPasswordVault& passwords,
                                   TTournamentSetup tournament)
    : store_(store), passwords_(passwords), tournament_(std::move(tournament)) {}

bool TServiceHandlers::passwordMatches(std::string_view nick, std::string_view password) {
    // An unknown nick returns false before any password hash is checked, so it costs no hashing.
    const auto account = store_.account(nick);
    return account && passwords_.verify(nick, password, account->pwHash);
}

std::string TServiceHandlers::answer(TEndpoint endpoint, std::string_view body, TBodyStyle style,
                                     std::string_view peer) {
    const auto fields = parseRequestBody(body, style);
    // A body that cannot be parsed is answered with the generic failure reply. The router is never
    // consulted.
    if (!fields) return std::string(kFailureReply);
    return answer(endpoint, *fields, peer);
}

std::string TServiceHandlers::answer(TEndpoint endpoint, const TRequestBody& body,
                                     std::string_view peer) {
    const TRouteMatch match = routeRequest(endpoint, body);
    // Any outcome other than Found, for example fields that match no kind for this endpoint, gets
    // the same failure reply.
    if (match.outcome != TRouteOutcome::Found) return std::string(kFailureReply);
    return answerKind(match.kind, body, peer);
}

std::string TServiceHandlers::answerKind(TRequestKind kind, const TRequestBody& body,
                                         std::string_view peer) {
    using K = TRequestKind;
    // The nick and password are read once for every kind. Some cases ignore them, and the record
    // and tournament cases read their own keys.
    const std::string nick = body.value("nick");
    const std::string password = body.value("pw");
    switch (kind) {
    case K::UserSave: {
        // All rule checks run before the slow password hash, so a malformed signup costs no
        // hashing.
        if (!accountNickAllowed(nick) || !cityAllowed(body.value("city")) ||
            !passwordAllowed(password) || !eMailAllowed(body.value("email")))
            return std::string(kRefused);
        TAccount account;
        account.nick = nick;
        account.city = body.value("city");
        account.email = body.value("email");
        account.country1 = replyField(body.value("country1"), kMaxShortText);
        account.country2 = replyField(body.value("country2"), kMaxShortText);
        // Any sex value that does not start with "W", including an empty one, is stored as "M".
        account.sex = body.value("sex").starts_with('W') ? "W" : "M";
        account.dater = replyField(body.value("dater"), kMaxShortText);
        account.r01 = replyField(body.value("R01"), kMaxShortText);
        account.r02 = replyField(body.value("R02"), kMaxShortText);
        account.r03 = replyField(body.value("R03"), kMaxShortText);
        // The balance starts at nothing whatever the body says; the reserved numbers are kept.
        account.r05 = integerField(body, "R05", 0, kMaxScore).value_or(0);
        account.r06 = integerField(body, "R06", 0, kMaxScore).value_or(0);
        account.pwHash = passwords_.hash(password);
        // An empty hash means hashing failed, and the account is not created.
        if (account.pwHash.empty()) return std::string(kRefused);
        // A nick that is already used comes back as Taken and is answered "$is".
        return takenReply(store_.createAccount(account));
    }
    case K::UserRead: {
        const auto a = store_.account(nick);
        // Reading the full account needs the password. The reply's blank-separated order must
        // match what the program expects.
        if (!a || !passwords_.verify(nick, password, a->pwHash)) return std::string(kRefused);
        return "$" + a->city + " " + a->country1 + " " + a->country2 + " " + a->sex + " " +
               a->email + " " + a->dater + " " + a->r01 + " " + a->r02 + " " + a->r03 + " " +
               number(a->zovs) + " " + number(a->r05) + " " + number(a->r06);
    }
    case K::ZovsRead: {
        const auto a = store_.account(nick);
        // The balance can be read by nick alone, without the password.
        return a ? "$" + number(a->zovs) : std::string(kRefused);
    }
    case K::ZovsSave: {
        const auto amount = integerField(body, "R04", 0, kMaxScore);
        // The amount is checked before the password, so a bad amount fails without the cost of a
        // hash check.
        if (!amount || !passwordMatches(nick, password)) return std::string(kRefused);
        return store_.collectRewards(nick, *amount) == TStoreResult::Ok ? std::string(kOk)
                                                                        : std::string(kRefused);
    }
    case K::ZovsTransfer: {
        const std::string to = body.value("to");
        // A transfer must move at least 1. A transfer to oneself, a bad amount or a wrong password
        // all answer "$bad", while store outcomes map to "$ok", "$no", "$low" or "$fail".
        const auto amount = integerField(body, "R04", 1, kMaxScore);
        if (!amount || to == nick || !passwordMatches(nick, password)) return "$bad";
        switch (store_.transfer(nick, to, *amount)) {
        case TStoreResult::Ok:
            return std::string(kOk);
        case TStoreResult::Missing:
            return std::string(kRefused);
        case TStoreResult::Low:
            return "$low";
        default:
            return "$fail";
        }
    }
    case K::ProfileRead: {
        const auto a = store_.account(nick);
        if (!a) return std::string(kRefused);
        // An account with no saved profile answers 13 "~", which is 14 empty fields, so the reader
        // always finds the same number of separators.
        return "$" + (a->info.empty() ? std::string(kProfileFields.size() - 1, '~') : a->info);
    }
    case K::ProfileSave: {
        if (!passwordMatches(nick, password)) return std::string(kRefused);
        std::string info;
        for (const TProfileField& field : kProfileFields) {
            // Compares addresses to put a separator before every field except the first.
            if (&field != &kProfileFields.front()) info += '~';
            info += profileField(body.value(field.key), field.maxLength);
        }
        return store_.saveProfile(nick, info) == TStoreResult::Ok ? std::string(kOk)
                                                                  : std::string(kRefused);
    }
    case K::GameStatsRead: {
        if (!passwordMatches(nick, password)) return std::string(kRefused);
        bool failed = false;
        // A missing stats row becomes default values. Only a store failure, which sets `failed`,
        // is refused, so a new player reads zeros.
        const TGameStats s = store_.gameStats(nick, &failed).value_or(TGameStats{});
        if (failed) return std::string(kRefused);
        return "$" + number(s.kon) + " " + number(s.best) + " " + ratingText(s.rating) + " " +
               number(s.sessions) + " " + number(s.konl) + " " + number(s.score) + " " + s.r1 +
               " " + s.r2;
    }
    case K::GameStatsSave: {
        // Every stats key carries the `kGameToken` prefix, e.g. that prefix followed by "kon".
        const std::string g(kGameToken);
        TGameStats s;
        const auto kon = integerField(body, g + "kon", 0, kMaxScore);
        const auto best = integerField(body, g + "best", -kMaxScore, kMaxScore);
        const auto rating = ratingField(body, g + "rating");
        const auto sessions = integerField(body, g + "ses", 0, kMaxScore);
        const auto konl = integerField(body, g + "konl", 0, kMaxScore);
        const auto score = integerField(body, g + "score", -kMaxScore, kMaxScore);
        // All six numbers must be present and in range. Only `best` and `score` may be negative.
        if (!kon || !best || !rating || !sessions || !konl || !score) return std::string(kRefused);
        s.kon = *kon;
        s.best = *best;
        s.rating = *rating;
        s.sessions = *sessions;
        s.konl = *konl;
        s.score = *score;
        s.r1 = replyField(body.value(g + "R1"), kMaxShortText);
        s.r2 = replyField(body.value(g + "R2"), kMaxShortText);
        // The password is checked last, after every field has passed, so an invalid body is
        // refused without hashing.
        if (!passwordMatches(nick, password)) return std::string(kRefused);
        return store_.saveGameStats(nick, s) ? std::string(kOk) : std::string(kRefused);
    }
    case K::RatingPlace: {
        // Finding a rating's place needs neither a nick nor a password. A rating outside ±1e12 or
        // NaN is refused.
        const auto rating = ratingField(body, std::string(kGameToken) + "rating");
        const auto place = rating ? store_.ratingPlace(*rating) : std::nullopt;
        return place ? "$" + number(*place) : std::string(kRefused);
    }
    case K::AccountCount: {
        const auto count = store_.accountCount();
        return count ? "$" + number(*count) : std::string(kRefused);
    }
    case K::RatingTopTen: {
        const auto top = store_.ratingTopTen();
        if (!top) return std::string(kRefused);
        std::string reply;
        int n = 0;
        // Places are numbered from 1 in the order the store returns the entries, not taken from
        // the store.
        for (const TTopRated& t : *top)
            reply += "$" + number(++n) + " " + t.nick + " " + t.city + " " + t.country1 + " " +
                     t.country2 + " " + t.sex + " " + ratingText(t.rating) + "*";
        return reply;
    }
    case K::RecordCount: {
        // This kind reads its table from "rgid", while the other record kinds read "gid". The
        // upper bound keeps the value inside int for the cast.
        const auto table = integerField(body, "rgid", 0, std::numeric_limits<int>::max());
        const auto count = table ? store_.recordCount(static_cast<int>(*table)) : std::nullopt;
        return count ? "$" + number(*count) : std::string(kRefused);
    }
    case K::RecordList: {
        const auto table = integerField(body, "gid", 0, std::numeric_limits<int>::max());
        if (!table) return std::string(kRefused);
        return recordReply(store_.recordList(static_cast<int>(*table), kListLength));
    }
    case K::RecordSearch: {
        const auto table = integerField(body, "gid", 0, std::numeric_limits<int>::max());
        if (!table) return std::string(kRefused);
        return recordReply(
            store_.recordSearch(static_cast<int>(*table), nick, body.value("city"), kListLength));
    }
    case K::RecordSave: {
        // A refused save stores nothing and answers a "$" with no place after it.
        const std::string refused = "$";
        const auto table = integerField(body, "gid", 0, std::numeric_limits<int>::max());
        // Only the tables in `kRecordTables` accept saves. Any other number returns the bare "$".
        if (!table ||
            std::find(kRecordTables.begin(), kRecordTables.end(), *table) == kRecordTables.end())
            return refused;
        // The last value ends with the "*" that closes the record.
        TRequestBody fields = body;
        if (!fields.fields.empty() && fields.fields.back().second.ends_with('*'))
            fields.fields.back().second.pop_back();
        TStoredRecord record;
        record.nick = fields.value("nick");
        record.city = fields.value("city");
        const auto score = integerField(fields, "score", -kMaxScore, kMaxScore);
        // The nick and city are checked and stored as sent, not through `replyField`. The score
        // shares the ±1e9 bound used by the stats.
        if (!score || !passportNickAllowed(record.nick) || !cityAllowed(record.city))
            return refused;
        record.score = *score;
        record.country = replyField(fields.value("country"), kMaxShortText);
        record.r07 = replyField(fields.value("R7"), kMaxShortText);
        record.r08 = replyField(fields.value("R8"), kMaxShortText);
        record.r09 = replyField(fields.value("R9"), kMaxRecordText);
        record.r10 = replyField(fields.value("R10"), kMaxRecordText);
        if (*table == TServiceStore::kChatTable) {
            // A chat line is at most what the chat window lets a player type; one address may
            // not flood the ten lines everybody sees.
            if (fields.value("R10").size() > kMaxChatText ||
                !chatLimit_.allow(peer, TChatLimit::TClock::now()))
                return refused;
        }
        std::string rewardTo;
        // Only the account table needs the password of the record's nick. Only there is `rewardTo`
        // set, so other tables pass an empty name to the store.
        if (*table == kAccountTable) {
            if (!passwordMatches(record.nick, fields.value("pw"))) return refused;
            rewardTo = record.nick;
        }
        const auto saved =
            store_.saveRecord(static_cast<int>(*table), record, rewardTo, accountReward);
        // The reply is the place the store assigned, e.g. "$3".
        return saved ? "$" + number(saved->place) : refused;
    }
    case K::StatsRead: {
        const auto game = integerField(body, "gid", 0, std::numeric_limits<int>::max());
        const auto s = game ? store_.serviceStats(static_cast<int>(*game)) : std::nullopt;
        if (!s) return std::string(kRefused);
        std::string reply = "$" + number(s->stat1) + " " + number(s->stat2) + " " +
                            number(s->stat3) + " " + s->stat4;
        // After the three numbers and the text come all the `statX` counters in order, then a
        // fixed " 0 #*" tail.
        for (const std::int64_t x : s->statX) reply += " " + number(x);
        return reply + " 0 #*";
    }
    case K::StatsStart:
    case K::StatsCounter:
    case K::StatsResults: {
        const auto game = integerField(body, "gid", 0, std::numeric_limits<int>::max());
        // These kinds answer only counted or not counted. Any invalid field gives the not-counted
        // reply and adds nothing.
        if (!game) return std::string(kNotCountedReply);
        TServiceStats add;
        bool like = false;
        if (kind == K::StatsStart) {
            // A start adds 0 or 1 to each of the first two counters.
            const auto stat1 = integerField(body, "stat1", 0, 1);
            const auto stat2 = integerField(body, "stat2", 0, 1);
            if (!stat1 || !stat2) return std::string(kNotCountedReply);
            add.stat1 = *stat1;
            add.stat2 = *stat2;
        } else if (kind == K::StatsCounter) {
            const auto stat3 = integerField(body, "stat3", 0, 1);
            if (!stat3 || !passportNickAllowed(body.value("stat4")))
                return std::string(kNotCountedReply);
            add.stat3 = *stat3;
            add.stat4 = body.value("stat4");
            // A counter request with stat3 = 1 also counts as a like.
            like = *stat3 > 0;
        } else {
            // Counters R1 to R12 are optional. A present one must be within 0..kMaxCounter, and
            // one bad value refuses the whole request, so no partial update happens.
            for (int k = 1; k <= 12; ++k) {
                const std::string key = "R" + std::to_string(k);
                if (!body.has(key)) continue; // missing counters add nothing
                const auto value = integerField(body, key, 0, kMaxCounter);
                if (!value) return std::string(kNotCountedReply);
                add.statX[k - 1] = *value;
            }
        }
        return store_.addServiceStats(static_cast<int>(*game), add, like)
                   ? std::string(kCountedReply)
                   : std::string(kNotCountedReply);
    }
    default:
        return answerTournament(kind, body, peer);
    }
}

namespace {

// A seat as the table list and the seat read give it: "X" texts and zeros when empty.
std::string seatFields(const TTourSeat& seat) {
    if (seat.nick.empty()) return "X 0 0 0 X X X X";
    return seat.nick + " " + number(seat.score) + " " + number(seat.kon) + " " +
           ratingText(seat.rating) + " " + seat.country + " " + seat.city + " " + seat.sex + " " +
           seat.ip;
}

} // namespace

std::string TServiceHandlers::answerTournament(TRequestKind kind, const TRequestBody& body,
                                               std::string_view peer) {
    using K = TRequestKind;
    const std::string product = std::to_string(kProductId);
    // A "gid" is optional, but when present it must equal the product id.
    if (body.value("gid") != product && body.has("gid")) return std::string(kRefused);
    // Tables are numbered from 1 to `kTourTables`, taken from "num".
    const auto tableOf = [&] { return integerField(body, "num", 1, TServiceStore::kTourTables); };
    switch (kind) {
    case K::TourTableList: {
        const auto seats = store_.tourSeats();
        // Expects exactly one entry per seat of every table, ordered table by table. The index
        // below relies on that.
        if (!seats || seats->size() != static_cast<std::size_t>(TServiceStore::kTourTables *
                                                                TServiceStore::kTourSeats))
            return std::string(kRefused);
        std::string reply;
        for (int table = 1; table <= TServiceStore::kTourTables; ++table) {
            int seated = 0;
            std::string seatsText;
            for (int seat = 1; seat <= TServiceStore::kTourSeats; ++seat) {
                // Seats are stored table by table. With four seats a table, table 2 seat 3 is
                // entry (2 − 1) × 4 + 3 − 1 = 6.
                const TTourSeat& s = (*seats)[(table - 1) * TServiceStore::kTourSeats + seat - 1];
                seated += s.nick.empty() ? 0 : 1;
                seatsText += " " + seatFields(s);
            }
            // Table t is served on basePort + t. "Y" means at least one seat is free, followed by
            // the number of seated players.
            reply += "$" + number(table) + " " + tournament_.address + " " +
                     number(tournament_.basePort + table) + " " +
                     (seated < TServiceStore::kTourSeats ? "Y" : "N") + " " + number(seated) +
                     " #" + seatsText + "*";
        }
        return reply;
    }
    case K::TourServerInfo:
        // An unset `running` function counts as stopped instead of being called.
        return tournament_.running && tournament_.running() ? "$Y Tournament_server_is_running"
                                                            : "$N Tournament_server_is_stopped";
    case K::TourSeatWrite: {
        int seat = 0;
        for (int s = 1; s <= TServiceStore::kTourSeats; ++s)
            if (body.has("client4on" + std::to_string(s))) seat = seat ? -1 : s;
        const auto table = tableOf();
        // Action 0 clears the seat, 2 leaves it, and 1 takes it with the fields below.
        const auto action = integerField(body, "can", 0, 2);
        if (seat <= 0 || !table || !action) return std::string(kRefused);
        const std::string n = std::to_string(seat);
        const std::string nick = body.value("nick" + n);
        // Every seat write comes from a player with an account and its password.
        if (!passwordMatches(nick, body.value("pw"))) return std::string(kRefused);
        // Clearing needs only the password of the nick sent for that seat and passes no nick to
        // the store. Leaving passes the nick.
        if (*action == 0)
            return store_.clearTourSeat(static_cast<int>(*table), seat) ? std::string(kOk)
                                                                        : std::string(kRefused);
        if (*action == 2)
            return store_.leaveTourSeat(static_cast<int>(*table), seat, nick) == TStoreResult::Ok
                       ? std::string(kOk)
                       : std::string(kRefused);
        // The standing shown at the seat is the service's own, not what the body claims.
        const auto standing = store_.tourStanding(nick);
        if (!standing) return std::string(kRefused);
        TTourSeat player;
        player.nick = nick;
        player.score = standing->score;
        player.kon = standing->kon;
        player.rating = standing->rating;
        player.country = replyField(body.value("country" + n), kMaxShortText);
        player.city = replyField(body.value("city" + n), kMaxShortText);
        player.sex = body.value("sex" + n).starts_with('W') ? "W" : "M";
        // Both the seat read and the table list show this address.
        player.ip = replyField(body.value("ip" + n), kMaxShortText);
        // The tournament server knows the seat's player by the address the seat was taken
        // from, not by the one its copy names for itself.
        player.seen = std::string(peer);
        // A seat that is already held answers "$is".
        return takenReply(store_.takeTourSeat(static_cast<int>(*table), seat, player));
    }
    case K::TourSeatRead: {
        const auto table = tableOf();
        // Reading a seat needs only a valid table and a seat number in 1..kTourSeats. No password
        // is required.
        const auto seat = integerField(body, "seat", 1, TServiceStore::kTourSeats);
        const auto s = table && seat
                           ? store_.tourSeat(static_cast<int>(*table), static_cast<int>(*seat))
                           : std::nullopt;
        return s ? "$" + seatFields(*s) : std::string(kRefused);
    }
    case K::TourRatingRead: {
        const auto s = store_.tourStanding(body.value("nick"));
        return s ? "$" + number(s->score) + " " + number(s->kon) + " " + ratingText(s->rating)
                 : std::string(kRefused);
    }
    case K::TourTopTenScore:
    case K::TourTopTenRating:
    case K::TourTopTenGames: {
        // The three kinds share one body and differ only in which standing they rank by and show.
        const TTourOrder order = kind == K::TourTopTenScore    ? TTourOrder::Score
                                 : kind == K::TourTopTenRating ? TTourOrder::Rating
                                                               : TTourOrder::Games;
        const auto top = store_.tourTopTen(order);
        if (!top) return std::string(kRefused);
        std::string reply;
        for (const TTourStanding& s : *top) {
            // The value column is a whole number: a rating is shown rounded.
            const std::int64_t value = order == TTourOrder::Score   ? s.score
                                       : order == TTourOrder::Games ? s.kon
                                                                    : std::llround(s.rating);
            reply += "$" + number(s.place) + " " + s.nick + " " + s.city + " " + s.country + " " +
                     s.sex + " " + number(value) + "*";
        }
        return reply;
    }
    case K::TourPlaceScore:
    case K::TourPlaceRating:
    case K::TourPlaceGames: {
        const TTourOrder order = kind == K::TourPlaceScore    ? TTourOrder::Score
                                 : kind == K::TourPlaceRating ? TTourOrder::Rating
                                                              : TTourOrder::Games;
        // Each order reads its own key. All three are parsed as ratings, so a score or game count
        // is accepted as a decimal within ±1e12.
        const std::string key = order == TTourOrder::Score    ? "score1"
                                : order == TTourOrder::Rating ? "rating1"
                                                              : "kon1";
        const auto value = ratingField(body, key);
        const auto place = value ? store_.tourPlace(order, *value) : std::nullopt;
        return place ? "$" + number(*place) : std::string(kRefused);
    }
    default:
        // Any kind that neither handler takes gets the generic failure reply.
        return std::string(kFailureReply);
    }
}

std::string TServiceHandlers::uploadAvatar(std::string_view nick, std::string_view password,
                                           const std::string& jpeg) {
    const auto size = jpegSize(jpeg);
    // The picture's size is checked before the password, so a wrong picture costs no hashing. Only
    // an exact 200 × 250 JPEG is accepted.
    if (!size || size->width != 200 || size->height != 250 || !passwordMatches(nick, password))
        return "$bad";
    return store_.saveAvatar(nick, jpeg) ? std::string(kOk) : "$bad";
}

} // namespace vantor::service
