/*
 * Builds the form body of each game-service request and reads the service's text replies into the
 * records of service_records.h. Bodies come in two styles, Text and FieldList, and are built by
 * chaining add calls, with some field names composed from the game token or the product id.
 * Replies are read by 1-based field number through setText, setLetter and setInteger, which leave
 * a target unchanged when its field is missing or unreadable. The reset functions therefore set
 * defaults ("#", "X", 0) that survive a short reply. List readers put the n-th record into entry
 * n, starting at 1, and the avatar upload is assembled by hand as a multipart body.
 */
#include "online/service_requests.h"

#include "base/cp1251.h"
#include "base/fields.h"

namespace vantor::online {
namespace {

TFormBody textBody() {
    return TFormBody{TBodyStyle::Text, {}};
}
TFormBody fieldList() {
    return TFormBody{TBodyStyle::FieldList, {}};
}

// The game token written straight before a field name.
std::string game(std::string_view name) {
    // The token and the name are joined with no separator: game("best") is kGameIdentifier
    // immediately followed by "best".
    return std::string(kGameIdentifier) + std::string(name);
}

// A tournament selector: the name, then the product id.
std::string product(std::string_view name) {
    // With kProductId 92, product("readclient") gives "readclient92".
    return std::string(name) + std::to_string(kProductId);
}

void setText(std::string& target, const std::vector<std::string_view>& fields, std::size_t n) {
    // When textField gives nothing, the target keeps its value.
    if (auto value = textField(fields, n)) target = std::move(*value);
}

// The first character of field n, for the one-letter fields.
void setLetter(std::string& target, const std::vector<std::string_view>& fields, std::size_t n) {
    // n is 1-based, so field n is fields[n - 1], and n of 0 or past the end leaves the target
    // alone. The cut is made on the wire bytes before conversion, where one code page 1251 byte is
    // one whole character; cutting the UTF-8 text could split a Cyrillic letter.
    if (n >= 1 && n <= fields.size() && !fields[n - 1].empty())
        target = cp1251ToUtf8(fields[n - 1].substr(0, 1));
}

// A field that is not a whole number keeps its value.
void setInteger(std::int32_t& target, const std::vector<std::string_view>& fields, std::size_t n) {
    if (n < 1 || n > fields.size()) return;
    // The bounds test comes first, so fields[n - 1] is read only for 1 <= n <= fields.size().
    if (const auto value = replyInteger(fields[n - 1])) target = *value;
}

std::string withBlanksFor(std::string text, std::string_view characters) {
    // Replacement is done byte by byte. Both characters profileSaveBody passes are ASCII, and
    // every byte of a multi-byte UTF-8 character is 0x80 or above, so no such character is ever
    // hit.
    for (char& c : text)
        if (characters.find(c) != std::string_view::npos) c = ' ';
    return text;
}

// The word after the last "$", without the line end a service may add.
std::string_view lastWord(std::string_view reply) {
    // rfind takes the last "$", so "a$b$ok\r\n" gives "ok" after trimming. A reply with no "$"
    // gives an empty word, which every caller maps to Failed.
    const std::size_t dollar = reply.rfind('$');
    if (dollar == std::string_view::npos) return {};
    return trim(reply.substr(dollar + 1));
}

} // namespace

// ---- accounts ----

TFormBody userSaveBody(const TZovUser& user) {
    // Sex goes out as its first byte only; every other field is sent as held.
    return textBody()
        .add("nick", user.Nick)
        .add("pw", user.Pw)
        .add("city", user.City)
        .add("country1", user.Country1)
        .add("country2", user.Country2)
        .add("sex", user.Sex.substr(0, 1))
        .add("email", user.EMail)
        .add("dater", user.DateR)
        .add("R01", user.R01)
        .add("R02", user.R02)
        .add("R03", user.R03)
        .add("R04", user.R04)
        .add("R05", user.R05)
        .add("R06", user.R06);
}

TUserSave userSaveResult(std::string_view reply) {
    // "is" is tested before "ok", so a reply holding both markers reads as NickTaken.
    if (hasMarker(reply, "is")) return TUserSave::NickTaken;
    if (hasMarker(reply, "ok")) return TUserSave::Saved;
    return TUserSave::Failed;
}

TFormBody userReadBody(const TZovUser& user) {
    // Only Nick and Pw are sent, which is why resetForUserRead leaves those two fields alone.
    return fieldList().add("nick", user.Nick).add("pw", user.Pw).add("label0", "0");
}

void resetForUserRead(TZovUser& user) {
    // "#" marks a text the reply did not supply. Nick, Pw, PwC and Info are not touched.
    user.City = user.Country1 = user.Country2 = user.Sex = user.EMail = "#";
    user.R01 = user.R02 = user.R03 = "#";
    user.DateR = std::string(kNoDate);
    user.R04 = user.R05 = user.R06 = 0;
}

bool readUserReply(std::string_view reply, TZovUser& user) {
    // The reset is repeated here, so a caller that parses a reply directly gets the same starting
    // state as TServiceClient::readUser.
    resetForUserRead(user);
    if (refusedReply(reply)) return false;
    const auto fields = fieldGroup(reply, ' ');
    // A reply with no values at all is no login, whatever else it says.
    if (!fields) return false;
    // The values are space-separated and taken by position: fields 1..9 are City to R03, and
    // 10..12 are the three integers.
    setText(user.City, *fields, 1);
    setText(user.Country1, *fields, 2);
    setText(user.Country2, *fields, 3);
    setLetter(user.Sex, *fields, 4);
    setText(user.EMail, *fields, 5);
    setText(user.DateR, *fields, 6);
    setText(user.R01, *fields, 7);
    setText(user.R02, *fields, 8);
    setText(user.R03, *fields, 9);
    setInteger(user.R04, *fields, 10);
    setInteger(user.R05, *fields, 11);
    setInteger(user.R06, *fields, 12);
    return true;
}

TFormBody zovsReadBody(std::string_view nick) {
    return fieldList().add("nick", std::string(nick)).add("labelzovread", "0");
}

std::optional<std::int32_t> readZovsReply(std::string_view reply) {
    if (refusedReply(reply)) return std::nullopt;
    // This reader uses TDollar::First, whereas placeReply, readRecordCount and readRecordSave use
    // TDollar::Last.
    return dollarNumber(reply, TDollar::First);
}

TFormBody zovsSaveBody(std::string_view nick, std::string_view password, std::int32_t amount) {
    return textBody()
        .add("nick", std::string(nick))
        .add("pw", std::string(password))
        .add("labelzovsave", "0")
        .add("R04", amount);
}

TFormBody zovsTransferBody(std::string_view sender, std::string_view password,
                           std::string_view recipient, std::int32_t amount) {
    return textBody()
        .add("nick", std::string(sender))
        .add("pw", std::string(password))
        .add("labelzovtransfer", "0")
        .add("to", std::string(recipient))
        .add("R04", amount);
}

TZovsTransfer readZovsTransferReply(std::string_view reply) {
    // "ok", "no", "low" and "bad" map to the four outcomes; any other word, including the empty
    // word from a reply without "$", is Failed.
    const std::string_view word = lastWord(reply);
    if (word == "ok") return TZovsTransfer::Done;
    if (word == "no") return TZovsTransfer::NoRecipient;
    if (word == "low") return TZovsTransfer::LowBalance;
    if (word == "bad") return TZovsTransfer::Refused;
    return TZovsTransfer::Failed;
}

TFormBody profileReadBody(std::string_view nick) {
    return fieldList().add("nick", std::string(nick)).add("labelinforead", "0");
}

bool readProfileReply(std::string_view reply, TInfo14& info) {
    if (refusedReply(reply)) return false;
    // Profile fields are split on '~' rather than on blanks, so blanks inside About or a name stay
    // within one field.
    const auto fields = fieldGroup(reply, '~');
    if (!fields) return false;
    // The reply's order differs from TInfo14: it carries WebSite sixth and Skype seventh. This
    // table maps reply field n to order[n - 1].
    std::string* const order[] = {&info.Name1,      &info.Name2,    &info.About,    &info.Telephone,
                                  &info.EMailO,     &info.WebSite,  &info.Skype,    &info.OK,
                                  &info.VK,         &info.Telegram, &info.FaceBook, &info.Twitter,
                                  &info.Instagramm, &info.YouTube};
    for (std::size_t n = 1; n <= std::size(order); ++n)
        *order[n - 1] = textField(*fields, n).value_or(std::string());
    return true;
}

TFormBody profileSaveBody(std::string_view nick, std::string_view password, const TInfo14& info) {
    // readProfileReply splits on '~', so a '~' inside a saved text would shift every later field
    // when read back. '$' is blanked too, being the character the reply readers here search for.
    const auto clean = [](const std::string& text) { return withBlanksFor(text, "$~"); };
    return textBody()
        .add("nick", std::string(nick))
        .add("pw", std::string(password))
        .add("labelinfosave", "0")
        .add("namei", clean(info.Name1))
        .add("name2", clean(info.Name2))
        .add("about", clean(info.About))
        .add("telephone", clean(info.Telephone))
        .add("emailo", clean(info.EMailO))
        .add("website", clean(info.WebSite))
        .add("skype", clean(info.Skype))
        .add("ok", clean(info.OK))
        .add("vk", clean(info.VK))
        .add("telegram", clean(info.Telegram))
        .add("facebook", clean(info.FaceBook))
        .add("twitter", clean(info.Twitter))
        .add("instagramm", clean(info.Instagramm))
        .add("youtube", clean(info.YouTube));
}

TFormBody gameStatsReadBody(std::string_view nick, std::string_view password) {
    return fieldList()
        .add("nick", std::string(nick))
        .add("pw", std::string(password))
        .add(game("best"), "0");
}

TFormBody gameStatsSaveBody(std::string_view nick, std::string_view password,
                            const TZovGame& record) {
    return textBody()
        .add("nick", std::string(nick))
        .add("pw", std::string(password))
        .add(game("kon"), record.Kon)
        .add(game("best"), record.Best)
        .add(game("rating"), ratingText(record.Rating))
        .add(game("ses"), record.Sessions)
        .add(game("konl"), record.KonL)
        .add(game("score"), record.Score)
        .add(game("R1"), record.R1)
        .add(game("R2"), record.R2);
}

TFormBody ratingPlaceBody(double rating) {
    return textBody().add(game("rating"), ratingText(rating));
}

TFormBody accountCountBody() {
    return textBody().add("label1", "0");
}

std::int32_t placeReply(std::string_view reply) {
    // A reply with no number gives -1, the same value TServiceClient returns for an unreachable
    // service.
    return dollarNumber(reply, TDollar::Last).value_or(-1);
}

TFormBody ratingTopTenBody() {
    return fieldList().add(game("kon"), "0");
}

void resetTopTen(TTopTenList& list) {
    list.fill(TZovTop10{});
}

void readRatingTopTen(std::string_view reply, TTopTenList& list) {
    resetTopTen(list);
    // n starts at 0 and is pre-incremented, so the first record lands in list[1] and list[0] is
    // never written.
    std::size_t n = 0;
    for (const auto& fields : recordList(reply, kListCapacity)) {
        TZovTop10& entry = list[++n];
        // Field 1 is not read. Fields 2..6 hold nick, city, the two country forms and sex, and
        // field 7 holds the rating.
        setText(entry.Nick, fields, 2);
        setText(entry.City, fields, 3);
        // Field 4 is an older form of the country; field 5 replaces it where present.
        setText(entry.Country, fields, 4);
        setText(entry.Country, fields, 5);
        setLetter(entry.Sex, fields, 6);
        // Field 7 is fields[6]. A rating that replyFloat cannot read leaves the 0 from the reset.
        if (fields.size() >= 7)
            if (const auto rating = replyFloat(fields[6])) entry.Rating = *rating;
    }
}

bool okReply(std::string_view reply) {
    return hasMarker(reply, "ok");
}

// ---- record tables ----

TFormBody recordCountBody(std::int32_t table) {
    // Count requests send the table as "rgid", while list and save requests send it as "gid".
    return fieldList().add("rgid", table);
}

std::optional<std::int32_t> readRecordCount(std::string_view reply) {
    return dollarNumber(reply, TDollar::Last);
}

TFormBody recordListBody(std::int32_t table) {
    return fieldList().add("gid", table);
}

TFormBody recordSearchBody(std::int32_t table, std::string_view nick, std::string_view city) {
    return textBody()
        .add("gid", table)
        .add("nick", std::string(nick))
        .add("city", std::string(city));
}

void resetRecordList(TRecordList& list, std::int32_t table) {
    TZovRecord empty;
    empty.GID = table;
    list.fill(empty);
}

void readRecordList(std::string_view reply, TRecordList& list) {
    // There is no reset here: entries past the last record keep what the list held, which is why
    // TServiceClient calls resetRecordList first.
    std::size_t n = 0;
    for (const auto& fields : recordList(reply, kListCapacity)) {
        TZovRecord& entry = list[++n];
        // Field 2 is skipped; Place comes from field 1 and Score from field 3.
        setInteger(entry.Place, fields, 1);
        setInteger(entry.Score, fields, 3);
        setText(entry.Nick, fields, 4);
        setText(entry.Country, fields, 5);
        setText(entry.City, fields, 6);
        setText(entry.R07, fields, 7);
        setText(entry.R08, fields, 8);
        setText(entry.R09, fields, 9);
        setText(entry.R10, fields, 10);
    }
}

TFormBody recordSaveBody(const TZovRecord& record, std::string_view password) {
    TFormBody body = textBody();
    body.add("gid", record.GID).add("nick", record.Nick);
    // Only the account table (812 + 300 = 1112) receives the password; for any other table no "pw"
    // field is sent.
    if (record.GID == kAccountRecordTable) body.add("pw", std::string(password));
    // R8 always carries kVersionText, whatever record.R08 holds. R10 gets a "*" appended, so the
    // default "#*" goes out as "#**".
    return body.add("city", record.City)
        .add("country", record.Country)
        .add("score", record.Score)
        .add("R7", record.R07)
        .add("R8", std::string(kVersionText))
        .add("R9", record.R09)
        .add("R10", record.R10 + "*");
}

std::optional<std::int32_t> readRecordSave(std::string_view reply) {
    return dollarNumber(reply, TDollar::Last);
}

// ---- statistics ----

TFormBody statisticsReadBody(std::int32_t gameNumber) {
    return fieldList().add("gid", gameNumber);
}

void readStatistics(std::string_view reply, std::int32_t gameNumber, TZovStat& stat) {
    // The whole record is reset first, so no value from an earlier read survives a reply that
    // lacks it.
    stat = TZovStat{};
    stat.GID = gameNumber;
    // Only the first record counts. Fields 1..3 fill Stat1..Stat3, field 4 fills Stat4, 5..16 fill
    // StatX[1..12], 17 fills StatY and 18 fills StatZ; StatX[0] stays 0.
    const auto records = recordList(reply, 1);
    if (records.empty()) return;
    const auto& words = records.front();
    setInteger(stat.Stat1, words, 1);
    setInteger(stat.Stat2, words, 2);
    setInteger(stat.Stat3, words, 3);
    setText(stat.Stat4, words, 4);
    // k = 1 reads field 5 into StatX[1], and k = 12 reads field 16 into StatX[12].
    for (std::size_t k = 1; k <= 12; ++k) setInteger(stat.StatX[k], words, 4 + k);
    setInteger(stat.StatY, words, 17);
    setText(stat.StatZ, words, 18);
}

TFormBody statisticsStartBody(bool firstStart) {
    // stat1 is always 1, and stat2 is 1 only on a first start.
    return textBody()
        .add("gid", kServiceGameNumber)
        .add("stat1", 1)
        .add("stat2", firstStart ? 1 : 0);
}

TFormBody statisticsCounterBody(std::int32_t likes, std::string_view nick) {
    return textBody()
        .add("gid", kServiceGameNumber)
        .add("stat3", likes)
        .add("stat4", std::string(nick));
}

TFormBody statisticsResultsBody(const std::array<std::int32_t, 13>& results) {
    TFormBody body = textBody();
    body.add("gid", kServiceGameNumber);
    // results[1..12] go out as R1..R12; results[0] is never sent.
    for (std::size_t k = 1; k <= 12; ++k) body.add("R" + std::to_string(k), results[k]);
    return body;
}

// ---- tournament ----

TFormBody tableListBody() {
    // The product id 92 is sent both as the selector's value and as gid.
    return fieldList().add("readtable410", kProductId).add("gid", kProductId);
}

void resetTableList(TTableList& list) {
    list.fill(TZovTable_4{});
}

void readTableList(std::string_view reply, TTableList& list) {
    resetTableList(list);
    std::size_t n = 0;
    for (const auto& fields : recordList(reply, kListCapacity)) {
        TZovTable_4& table = list[++n];
        setText(table.IP, fields, 2);
        setInteger(table.Port, fields, 3);
        setText(table.Free, fields, 4);
        setInteger(table.R1, fields, 5);
        setText(table.R2, fields, 6);
        // Fields 2..6 describe the table, and each seat then takes eight fields: Nick, Score, Kon,
        // Rating, Country, City, Sex, IP. Seat 1 starts at field 7 and seat 2 at 7 + (2 - 1) * 8 =
        // 15.
        for (std::size_t s = 1; s <= kTableSeats; ++s) {
            const std::size_t first = 7 + (s - 1) * 8;
            TZovClient& seat = table.Seat[s];
            setText(seat.Nick, fields, first);
            setInteger(seat.Score, fields, first + 1);
            setInteger(seat.Kon, fields, first + 2);
            setInteger(seat.Rating, fields, first + 3);
            setText(seat.Country, fields, first + 4);
            setText(seat.City, fields, first + 5);
            setText(seat.Sex, fields, first + 6);
            setText(seat.IP, fields, first + 7);
        }
    }
}

TFormBody serverInfoBody() {
    return fieldList().add("serverinforead", "0").add("gid", kProductId);
}

std::optional<TTourServerInfo> readServerInfo(std::string_view reply) {
    const auto fields = fieldGroup(reply, ' ');
    if (!fields) return std::nullopt;
    TTourServerInfo info;
    // The server counts as running only when field 1 starts with 'Y'; an empty first field reads
    // as not running.
    info.running = !fields->front().empty() && fields->front().front() == 'Y';
    setText(info.message, *fields, 2);
    // Fields are split on blanks, so the message arrives with "_" between its words; they are
    // turned back into blanks here.
    for (char& c : info.message)
        if (c == '_') c = ' ';
    return info;
}

TFormBody seatWriteBody(std::int32_t table, std::int32_t seat, TSeatAction action,
                        const TZovClient& client, std::string_view password) {
    const std::string s = std::to_string(seat);
    // Per-seat names carry the seat number: for seat 3 the keys are "nick3", "score3" and so on,
    // and the selector is "client" + kTableSeats + "on3". The action is sent as its integer value.
    return textBody()
        .add("client" + std::to_string(kTableSeats) + "on" + s, "0")
        .add("gid", kProductId)
        .add("num", table)
        .add("can", static_cast<std::int32_t>(action))
        .add("nick" + s, client.Nick)
        .add("pw", std::string(password))
        .add("score" + s, client.Score)
        .add("kon" + s, client.Kon)
        .add("rating" + s, client.Rating)
        .add("country" + s, client.Country)
        .add("city" + s, client.City)
        .add("sex" + s, client.Sex.substr(0, 1))
        .add("ip" + s, client.IP);
}

TSeatWrite readSeatWrite(std::string_view reply) {
    // "ok" is tested before "is", the reverse of userSaveResult, so a reply with both markers
    // reads as Done.
    if (hasMarker(reply, "ok")) return TSeatWrite::Done;
    if (hasMarker(reply, "is")) return TSeatWrite::Taken;
    return TSeatWrite::Failed;
}

TFormBody seatReadBody(std::int32_t table, std::int32_t seat) {
    return textBody()
        .add(product("readclient"), "0")
        .add("gid", kProductId)
        .add("num", table)
        .add("seat", seat);
}

std::optional<TZovClient> readSeat(std::string_view reply) {
    // Eight space-separated values in seat order, with Sex cut to its first character. Values
    // missing from the reply keep the empty-seat "X" and 0.
    const auto fields = fieldGroup(reply, ' ');
    if (!fields) return std::nullopt;
    TZovClient client;
    setText(client.Nick, *fields, 1);
    setInteger(client.Score, *fields, 2);
    setInteger(client.Kon, *fields, 3);
    setInteger(client.Rating, *fields, 4);
    setText(client.Country, *fields, 5);
    setText(client.City, *fields, 6);
    setLetter(client.Sex, *fields, 7);
    setText(client.IP, *fields, 8);
    return client;
}

TFormBody tourRatingBody(std::string_view nick) {
    return textBody().add(product("readrating"), "0").add("nick", std::string(nick));
}

std::optional<TTourRating> readTourRating(std::string_view reply) {
    const auto fields = fieldGroup(reply, ' ');
    if (!fields) return std::nullopt;
    TTourRating rating;
    // Three space-separated integers: score, games and rating. Any that cannot be read stay 0.
    setInteger(rating.score, *fields, 1);
    setInteger(rating.games, *fields, 2);
    setInteger(rating.rating, *fields, 3);
    return rating;
}

TFormBody tourTopTenBody(TTourOrder order) {
    // For an order whose value is the character c, the selector is "top10", then c, then "92". The
    // "nick" field always holds "z".
    return fieldList()
        .add(product(std::string("top10") + static_cast<char>(order)), "0")
        .add("nick", "z");
}

void readTourTopTen(std::string_view reply, TRecordList& list) {
    resetRecordList(list, 0);
    std::size_t n = 0;
    for (const auto& fields : recordList(reply, kListCapacity)) {
        TZovRecord& entry = list[++n];
        // Tournament lists use their own layout: place in field 1, then nick, city, country, R07,
        // and score in field 6.
        setInteger(entry.Place, fields, 1);
        setText(entry.Nick, fields, 2);
        setText(entry.City, fields, 3);
        setText(entry.Country, fields, 4);
        setText(entry.R07, fields, 5);
        setInteger(entry.Score, fields, 6);
    }
}

TFormBody tourPlaceBody(TTourOrder order, std::int32_t value) {
    // Rating and Games each have their own value field; any other order sends its value as
    // "score1".
    const char* key = order == TTourOrder::Rating  ? "rating1"
                      : order == TTourOrder::Games ? "kon1"
                                                   : "score1";
    return textBody()
        .add(product(std::string("place") + static_cast<char>(order)), "0")
        .add(key, value);
}

// ---- avatars ----

std::string avatarUrl(std::string_view folder, std::string_view nick) {
    // The nick is converted to code page 1251 before percent-encoding, so the URL carries the 1251
    // bytes. Nick "Bob" with folder ".../avatars/" gives ".../avatars/Bob.jpg".
    return std::string(folder) + percentEncoded(utf8ToCp1251(nick)) + ".jpg";
}

bool looksLikeJpeg(std::string_view bytes) {
    // FF D8 is the JPEG start-of-image marker, and the following FF begins the next marker;
    // nothing beyond these three bytes is checked.
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 &&
           static_cast<unsigned char>(bytes[2]) == 0xFF;
}

THttpRequest avatarUploadRequest(std::string url, std::string_view nick, std::string_view password,
                                 std::string_view jpeg) {
    const std::string nickBytes = utf8ToCp1251(nick);
    const std::string passwordBytes = utf8ToCp1251(password);
    // A boundary that occurs in none of the parts.
    std::string boundary = "ZovAvatarBoundary";
    // Tries the bare name first, then the name with the suffixes 0, 1, 2 and so on, until neither
    // the JPEG bytes nor the converted nick or password contains it. A boundary found inside a
    // part would end that part early.
    for (int n = 0; jpeg.find(boundary) != std::string_view::npos ||
                    nickBytes.find(boundary) != std::string::npos ||
                    passwordBytes.find(boundary) != std::string::npos;
         ++n)
        boundary = "ZovAvatarBoundary" + std::to_string(n);

    // Each part header is "--", the boundary and its Content-Disposition with any extra header
    // text from `head`, closed by a blank line.
    const auto part = [&](std::string_view name, std::string_view head) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + std::string(name) +
               "\"" + std::string(head) + "\r\n\r\n";
    };
    // The file name is the nick; its quotes and line ends would break the part's header.
    std::string fileName = nickBytes;
    for (char& c : fileName)
        if (c == '"' || c == '\r' || c == '\n' || c == '\\') c = '_';

    THttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.contentType = "multipart/form-data; boundary=" + boundary;
    // The parts go in the order nick, pw, avatar, each followed by CRLF; "--" + boundary + "--"
    // closes the body.
    request.body =
        part("nick", "") + nickBytes + "\r\n" + part("pw", "") + passwordBytes + "\r\n" +
        part("avatar", "; filename=\"" + fileName + ".jpg\"\r\nContent-Type: image/jpeg") +
        std::string(jpeg) + "\r\n--" + boundary + "--\r\n";
    return request;
}

TAvatarUpload readAvatarUploadReply(std::string_view reply) {
    // "ok" is Done and "bad" is Refused; any other word, including an empty one, is Failed.
    const std::string_view word = lastWord(reply);
    if (word == "ok") return TAvatarUpload::Done;
    if (word == "bad") return TAvatarUpload::Refused;
    return TAvatarUpload::Failed;
}

} // namespace vantor::online
