/*
 * Checks account fields byte by byte in code page 1251. kindOf sorts each byte as plain, Russian
 * or bad; judgeField adds the length limits. The password and e-mail checks add their own rules on
 * top of a Good judgement.
 */
#include "service/account_rules.h"

#include <cstdint>
#include <string_view>

namespace vantor::service {

namespace {

enum class TCharKind { Bad, Russian, Plain };

// Any byte outside these sets is Bad, including the blank, other punctuation and 0x80..0xBF apart
// from the two listed.
TCharKind kindOf(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return TCharKind::Plain;
    if (std::string_view("!(),-.@_").find(c) != std::string_view::npos) return TCharKind::Plain;
    // А..я are 0xC0..0xFF in code page 1251; Ё and ё stand apart.
    if (byte >= 0xC0 || byte == 0xA8 || byte == 0xB8) return TCharKind::Russian;
    return TCharKind::Bad;
}

} // namespace

TFieldJudgement judgeField(std::string_view text, std::size_t maxLength, bool russianAllowed) {
    // Length is counted in bytes: empty text and "a" are Bad, and "ab" can pass.
    if (text.size() < 2 || text.size() > maxLength) return TFieldJudgement::Bad;
    bool russian = false;
    for (const char c : text) {
        const TCharKind kind = kindOf(c);
        if (kind == TCharKind::Bad) return TFieldJudgement::Bad;
        if (kind == TCharKind::Russian) {
            if (!russianAllowed) return TFieldJudgement::Bad;
            russian = true;
        }
    }
    return russian ? TFieldJudgement::Acceptable : TFieldJudgement::Good;
}

bool passwordAllowed(std::string_view password) {
    // The password needs at least 4 bytes, not judgeField's 2: "abc" fails and "abcd" passes.
    return password.size() >= 4 && judgeField(password, 12, false) == TFieldJudgement::Good;
}

bool eMailAllowed(std::string_view eMail) {
    const std::size_t at = eMail.find('@');
    // "a@b" passes; "@b" fails because '@' is at 0, and "a@" fails because it is last.
    return judgeField(eMail, kMaxEMail, false) == TFieldJudgement::Good &&
           at != std::string_view::npos && at != 0 && at + 1 != eMail.size();
}

} // namespace vantor::service
