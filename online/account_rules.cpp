/*
 * Holds the account checks and conversions that need no window. Field judging walks the text as
 * UTF-8 characters. The user file is three CRLF lines with the nick in code page 1251. A stored
 * password goes through unscrambling, a byte check and cleaning, in that order.
 */
#include "online/account_rules.h"

#include "base/atomic_file.h"
#include "base/cp1251.h"
#include "base/lines.h"
#include "base/rounding.h"
#include "base/scramble.h"
#include "base/utf8.h"

#include <array>
#include <cmath>
#include <system_error>

namespace vantor::online {

namespace {

// Ё and ё lie outside the contiguous А..я block of Unicode, hence the separate tests.
bool russianLetter(char32_t c) {
    return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё';
}

// No user file of ours comes near this; anything larger is not one.
constexpr std::size_t kUserFileMaxBytes = 4096;

} // namespace

int fieldMaxLength(TAccountField field) {
    switch (field) {
    case TAccountField::Nick:
    case TAccountField::PassportNick:
    case TAccountField::Password:
        return 12;
    case TAccountField::City:
    case TAccountField::PassportCity:
        return 15;
    case TAccountField::EMail:
        return 30;
    }
    // Reached only for a value outside the enum's six members.
    return 0;
}

bool russianAllowed(TAccountField field) {
    return field == TAccountField::City || field == TAccountField::PassportNick ||
           field == TAccountField::PassportCity;
}

// A blank, and any punctuation outside "!(),-.@_", falls through to false.
bool accountCharacter(char32_t c, bool russian) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'))
        return true;
    if (c < 0x80 && std::u32string_view(U"!(),-.@_").find(c) != std::u32string_view::npos)
        return true;
    return russian && russianLetter(c);
}

// The length counts characters, not bytes: "Москва" is 6 characters in 12 bytes, so as a city it
// fits the 15 and is Acceptable. at is the character index of the first "@": "a@b" gives 1, length
// 3, Good; "@ab" gives 0, Bad.
TJudgement judgeField(TAccountField field, std::string_view utf8) {
    const bool russian = russianAllowed(field);
    int length = 0;
    bool anyRussian = false;
    std::size_t at = std::string_view::npos;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextUtf8(utf8, i);
        if (c == kBrokenUtf8 || !accountCharacter(c, russian)) return TJudgement::Bad;
        if (c == U'@' && at == std::string_view::npos) at = static_cast<std::size_t>(length);
        anyRussian = anyRussian || russianLetter(c);
        ++length;
    }
    // A password of 3 characters is Bad; a nick of 2 passes.
    const int shortest = field == TAccountField::Password ? 4 : 2;
    if (length < shortest || length > fieldMaxLength(field)) return TJudgement::Bad;
    if (field == TAccountField::EMail) {
        // The first "@" decides: one in the middle with another at an end is still no address.
        if (at == std::string_view::npos || at == 0 || utf8.back() == '@') return TJudgement::Bad;
    }
    // Russian letters only get this far in fields that allow them, since accountCharacter rejects
    // them elsewhere.
    return anyRussian ? TJudgement::Acceptable : TJudgement::Good;
}

bool canCreateAccount(bool loggedIn, TJudgement nick, TJudgement city, TJudgement password,
                      TJudgement eMail) {
    return !loggedIn && atLeastAcceptable(nick) && atLeastAcceptable(city) &&
           password == TJudgement::Good && eMail == TJudgement::Good;
}

// While logged in this is always true, whatever the fields hold.
bool canLogIn(bool loggedIn, TJudgement nick, TJudgement password) {
    return loggedIn || (atLeastAcceptable(nick) && password == TJudgement::Good);
}

// Lines after the third are ignored; the nick is turned from code page 1251 into UTF-8 and the
// scrambled password is kept as read.
std::optional<TUserFile> parseUserFile(std::string_view bytes) {
    const auto lines = splitLines(bytes, 4);
    if (lines.size() < 3 || lines[0] != kUserFileHeader) return std::nullopt;
    return TUserFile{cp1251ToUtf8(lines[1]), std::string(lines[2])};
}

std::optional<TUserFile> readUserFile(const std::filesystem::path& sharedFolder) {
    const auto bytes = readFileLimited(sharedFolder / kUserFileName, kUserFileMaxBytes);
    if (!bytes) return std::nullopt;
    return parseUserFile(*bytes);
}

// Header, nick and scrambled password, each ending in CRLF: the layout parseUserFile reads back.
bool writeUserFile(const std::filesystem::path& sharedFolder, const TUserFile& file) {
    std::string bytes(kUserFileHeader);
    bytes += "\r\n" + utf8ToCp1251(file.nick) + "\r\n" + file.pwc + "\r\n";
    return writeFileAtomic(sharedFolder / kUserFileName, bytes);
}

// An error from remove is ignored; the result is whether the file still exists, so a file that was
// never there counts as deleted, and so does an error while checking, since exists then returns
// false.
bool deleteUserFile(const std::filesystem::path& sharedFolder) {
    std::error_code error;
    std::filesystem::remove(sharedFolder / kUserFileName, error);
    return !std::filesystem::exists(sharedFolder / kUserFileName, error);
}

// Scrambles the code page 1251 bytes, so unscramblePassword's conversion back gives the same
// UTF-8.
std::string scramblePassword(std::string_view utf8) {
    return scramble(utf8ToCp1251(utf8));
}

std::optional<std::string> unscramblePassword(std::string_view pwc) {
    const auto bytes = unscramble(pwc);
    if (!bytes) return std::nullopt;
    for (const char c : *bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Below 0x20 and 0x7F are control bytes; 0x98 is the byte code page 1251 leaves undefined.
        if (b < 0x20 || b == 0x7F || b == 0x98) return std::nullopt;
    }
    return cp1251ToUtf8(*bytes);
}

// Example: "my pass#1" becomes "my-pass-1".
std::string cleanStoredPassword(std::string_view password) {
    std::string clean(password);
    for (char& c : clean)
        if (c == ' ' || c == '#' || c == '$') c = '-';
    return clean;
}

std::optional<std::string> storedPassword(const TUserFile& file) {
    const auto password = unscramblePassword(file.pwc);
    if (!password) return std::nullopt;
    return cleanStoredPassword(*password);
}

// Balance is checked first: balance -3 with amount 0 gives NotEnough, while balance 5 with amount
// -1 gives Empty.
TTransferRefusal transferRefusal(std::int32_t balance, std::int32_t amount) {
    if (balance < amount) return TTransferRefusal::NotEnough;
    if (amount <= 0) return TTransferRefusal::Empty;
    return TTransferRefusal::None;
}

int profileFieldMaxLength(int field) {
    // Name1, Name2, About, Telephone, EMailO, Skype, WebSite, OK, VK, Telegram, FaceBook,
    // Twitter, Instagramm, YouTube.
    static constexpr std::array<int, kProfileFieldCount + 1> lengths{0,  20, 20, 50, 20, 50, 50, 50,
                                                                     50, 50, 50, 60, 50, 50, 50};
    // Slot 0 is unused so field numbers index directly: field 3 gives 50, field 11 gives 60, field
    // 15 gives 0.
    return field >= 1 && field <= kProfileFieldCount ? lengths[static_cast<std::size_t>(field)] : 0;
}

std::string profileFieldForSaving(std::string_view text) {
    std::string clean(text);
    for (char& c : clean)
        if (c == '$' || c == '~') c = ' ';
    return clean;
}

std::string formatRating(double rating) {
    // No rating comes near this; the bound keeps the rounding inside a 64-bit count.
    if (!std::isfinite(rating) || std::fabs(rating) > 1e12) rating = 0;
    // Example: -1.25 gives -1250; magnitude 1250 splits into 1 and fraction 250, written "-1,250".
    // -0.0004 rounds to 0, which is not negative, so it shows "0,000" without a sign.
    const std::int64_t thousandths = roundHalfEven(rating * 1000.0);
    const std::int64_t magnitude = thousandths < 0 ? -thousandths : thousandths;
    const std::int64_t fraction = magnitude % 1000;
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / 1000);
    text += ',';
    text += static_cast<char>('0' + fraction / 100);
    text += static_cast<char>('0' + fraction / 10 % 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

} // namespace vantor::online
