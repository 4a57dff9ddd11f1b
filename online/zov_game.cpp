/*
 * Reads the reply to an account fetch into a TZovGame. The values sit between the first "$" and
 * the next "$", or the end of the reply when there is no second one. They are split on spaces,
 * tabs and line breaks. Up to eight tokens are assigned by position: integers through
 * replyInteger, the third through parseRatingText, and the eighth converted from code page 1251 to
 * UTF-8.
 */
#include "online/zov_game.h"

#include "base/cp1251.h"
#include "base/fields.h"
#include "online/wire.h"

namespace vantor::online {
// Best and KonL are not reset here, so they keep their earlier values when their tokens are
// missing or not numbers.
bool parseZovGameReply(std::string_view reply, TZovGame& record) {
    record.Kon = 0;
    record.Score = 0;
    record.Sessions = 0;
    record.Rating = 0;
    record.R1 = 0;
    record.PlayNow = 'N';
    record.R2.assign(1, '#'); // the literal form trips a false -Wrestrict in GCC 12
    const std::size_t dollar = reply.find('$');
    if (dollar == std::string_view::npos) return false;
    std::string_view values = reply.substr(dollar + 1);
    // Example: "id$5 7 1.5$tail" leaves "5 7 1.5". With no closing "$", find gives npos and the
    // whole rest is kept.
    values = values.substr(0, values.find('$'));

    int index = 0;
    std::size_t pos = 0;
    while (pos < values.size() && index < 8) {
        while (pos < values.size() &&
               std::string_view(" \t\r\n").find(values[pos]) != std::string_view::npos)
            ++pos;
        std::size_t end = pos;
        while (end < values.size() &&
               std::string_view(" \t\r\n").find(values[end]) == std::string_view::npos)
            ++end;
        // This only happens when trailing whitespace ran to the end of the values.
        if (end == pos) break;
        const std::string_view token = values.substr(pos, end - pos);
        pos = end;
        std::int32_t* target = nullptr;
        // The index advances even when a token fails to parse, so later tokens keep their
        // positions.
        switch (index++) {
        case 0:
            target = &record.Kon;
            break;
        case 1:
            target = &record.Best;
            break;
        case 2:
            if (const auto rating = parseRatingText(token)) record.Rating = *rating;
            // continue skips the integer store below, where target would still be null.
            continue;
        case 3:
            target = &record.Sessions;
            break;
        case 4:
            target = &record.KonL;
            break;
        case 5:
            target = &record.Score;
            break;
        case 6:
            target = &record.R1;
            break;
        case 7:
            record.R2 = cp1251ToUtf8(token.substr(0, 255));
            continue;
        }
        if (const auto value = replyInteger(token)) *target = *value;
    }
    return true;
}

} // namespace vantor::online
