#pragma once
// The character rules of account fields, in code page 1251: Latin letters, digits and
// "!(),-.@_"; Russian letters only where a field allows them (the city, and a passport nick);
// never a blank. A field of one character is never accepted.

#include <cstddef>
#include <string_view>

namespace vantor::service {

enum class TFieldJudgement { Bad = 1, Acceptable = 2, Good = 3 };

// Good when every character is allowed and the length is 2..maxLength; Acceptable when it is so
// only because of Russian letters that `russianAllowed` lets through; Bad otherwise.
TFieldJudgement judgeField(std::string_view text, std::size_t maxLength, bool russianAllowed);

inline constexpr std::size_t kMaxNick = 12;
inline constexpr std::size_t kMaxCity = 15;
inline constexpr std::size_t kMaxEMail = 30;

// An account nick: no Russian letters.
inline bool accountNickAllowed(std::string_view nick) {
    return judgeField(nick, kMaxNick, false) == TFieldJudgement::Good;
}
// A city: Russian letters allowed.
inline bool cityAllowed(std::string_view city) {
    return judgeField(city, kMaxCity, true) != TFieldJudgement::Bad;
}
// A nick under which a result or a chat line is written: the passport allows Russian letters.
inline bool passportNickAllowed(std::string_view nick) {
    return judgeField(nick, kMaxNick, true) != TFieldJudgement::Bad;
}
// A password: 4..12 allowed characters.
bool passwordAllowed(std::string_view password);
// An e-mail address: allowed characters, at most 30, with "@" neither first nor last.
bool eMailAllowed(std::string_view eMail);

} // namespace vantor::service
