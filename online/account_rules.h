#pragma once
// The rules of the account, profile and passport windows that need no window: how a typed field
// is judged, the user file that remembers the account for the next start, the password's
// scrambled form, the transfers refused before any request, and how a rating is shown.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::online {

// ---- fields ----

enum class TJudgement : std::uint8_t { Bad = 1, Acceptable = 2, Good = 3 };
enum class TAccountField : std::uint8_t { Nick, City, Password, EMail, PassportNick, PassportCity };

// The most characters a field takes.
int fieldMaxLength(TAccountField field);
// Whether Russian letters may stand in the field (they make it Acceptable instead of Good).
bool russianAllowed(TAccountField field);

// Latin letters, digits and "!(),-.@_" always; Russian letters (А-Я, а-я, Ё, ё) when allowed.
// Never a blank.
bool accountCharacter(char32_t c, bool russianAllowed);

// Good: every character allowed, the length in range (never one character), and for an e-mail
// address an "@" that is neither first nor last. Acceptable: so, with Russian letters where the
// field allows them. Bad: anything else, broken UTF-8 included.
TJudgement judgeField(TAccountField field, std::string_view utf8);

inline bool atLeastAcceptable(TJudgement j) {
    return j != TJudgement::Bad;
}

// "Create an account": not logged in, nick and city at least acceptable, password and e-mail
// good.
bool canCreateAccount(bool loggedIn, TJudgement nick, TJudgement city, TJudgement password,
                      TJudgement eMail);
// "Login to account" (or "Sign out" while logged in).
bool canLogIn(bool loggedIn, TJudgement nick, TJudgement password);

// ---- the user file ----

inline constexpr std::string_view kUserFileName = "ZovUser.zov";
inline constexpr std::string_view kUserFileHeader = "Zov User File";

struct TUserFile {
    std::string nick; // UTF-8
    std::string pwc;  // the password's scrambled form (see scramblePassword)
};

// The user file's bytes; nullopt when there are fewer than three lines or the first line is not
// the header.
std::optional<TUserFile> parseUserFile(std::string_view bytes);
// The user file in the shared folder; nullopt when it is missing, unreadable, oversized or its
// first line is not the header.
std::optional<TUserFile> readUserFile(const std::filesystem::path& sharedFolder);
// Three lines in code page 1251, replacing any older file atomically.
bool writeUserFile(const std::filesystem::path& sharedFolder, const TUserFile& file);
// True when no user file is left.
bool deleteUserFile(const std::filesystem::path& sharedFolder);

// ---- the password ----

// The password as the user file keeps it: only letters, digits, "-" and "_", so it survives any
// text editor, but undone by anyone who has the program. It keeps the password from a casual
// look only.
std::string scramblePassword(std::string_view utf8);
// The password back (UTF-8); nullopt when `pwc` is no scrambled text, or when it unscrambles
// into something no password is: a control character or a byte code page 1251 leaves undefined
// (a damaged or hand-edited file).
std::optional<std::string> unscramblePassword(std::string_view pwc);
// A remembered password as the start-up login sends it: blanks, "#" and "$" (which the reply
// scanning or the service cannot carry) become "-".
std::string cleanStoredPassword(std::string_view password);

// The password kept in the user file, unscrambled and cleaned; nullopt when it does not undo.
std::optional<std::string> storedPassword(const TUserFile& file);

// ---- Zovs ----

enum class TTransferRefusal : std::uint8_t { None, NotEnough, Empty };
// The transfers refused before any request: more than the balance, or nothing (a negative
// amount is nothing to transfer either).
TTransferRefusal transferRefusal(std::int32_t balance, std::int32_t amount);

// ---- profile ----

// The longest text of each profile field, in the record's order (Name1 .. YouTube).
inline constexpr int kProfileFieldCount = 14;
int profileFieldMaxLength(int field); // field 1..14; 0 for another number
// "$" and "~" would break the service's reply, so they are sent as blanks.
std::string profileFieldForSaving(std::string_view text);

// ---- rating ----

// Three decimals with a decimal comma, rounded halves to even ("12,500", "0,000"); never "-0,000".
std::string formatRating(double rating);

} // namespace vantor::online
