/*
 * Converts chat text to the form that is sent and back again, and builds the record for one chat
 * line. It reads and writes the two small files that hold the seen message, the window options and
 * the last news number. On each background tick it decides which checks are due. The parsers never
 * fail: anything missing or malformed reads as 0 or off.
 */
#include "online/chat_news.h"

#include "base/atomic_file.h"
#include "base/cp1251.h"
#include "base/fields.h"
#include "base/lines.h"
#include "base/utf8.h"
#include "online/account_rules.h"

#include <limits>
#include <system_error>
#include <vector>

namespace vantor::online {

namespace {

// The files hold a few short lines; anything larger is not one of them.
constexpr std::size_t kSmallFileMax = 4096;

// Any text parseInteger rejects, and any value outside the int32 range, reads as 0.
std::int32_t numberOrZero(std::string_view text) {
    const auto value = parseInteger(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(*value);
}

} // namespace

std::string encodeChatText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t c = nextUtf8(utf8, i);
        // Every character of the account set has its place in code page 1251.
        if (c != kBrokenUtf8 && accountCharacter(c, true) && codePointToCp1251(c) >= 0)
            out.append(utf8.substr(start, i - start));
        else
            out.push_back('_');
    }
    return out;
}

// A "_" the player typed turns into a blank too, so this does not undo encodeChatText exactly.
std::string shownChatText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown)
        if (c == '_') c = ' ';
    return shown;
}

std::string chatStamp(std::string_view time, std::string_view date, std::string_view title) {
    // Each part is encoded on its own, so blanks inside the parts also become "_" and cannot be
    // told apart from the separators when reading.
    return encodeChatText(time) + "_" + encodeChatText(date) + "_" + encodeChatText(title);
}

std::int32_t nextChatNumber(std::int32_t newest) {
    // Stays at the int32 maximum instead of overflowing: 41 gives 42, and the maximum gives
    // itself.
    return newest < std::numeric_limits<std::int32_t>::max() ? newest + 1 : newest;
}

TZovRecord chatMessage(const TChatPassport& passport, std::int32_t number, std::string text,
                       std::string stamp) {
    TZovRecord r;
    r.GID = kChatRecordTable;
    r.Score = number;
    r.Nick = passport.nick;
    r.City = passport.city;
    r.Country = passport.country;
    // Only the first byte of the sex is kept, with "M" when none is given.
    r.R07 = passport.sex.empty() ? std::string("M") : passport.sex.substr(0, 1);
    r.R08 = std::string(kVersionText);
    r.R09 = std::move(stamp);
    r.R10 = std::move(text);
    return r;
}

std::int32_t newestChatNumber(const TRecordList& list) {
    // Index 1 is read as the newest record. When that entry is empty the result is 0, so the next
    // line gets number 1.
    return list[1].empty() ? 0 : list[1].Score;
}

TChatFile parseChatFile(std::string_view bytes) {
    const std::vector<std::string_view> lines = splitLines(bytes, 3);
    TChatFile file;
    // A file with no lines gives seen 0, not the struct's default of 1.
    file.seen = lines.empty() ? 0 : numberOrZero(lines[0]);
    file.lastAtBottom = lines.size() > 1 && lines[1] == "1";
    file.openOnNew = lines.size() > 2 && lines[2] == "1";
    return file;
}

std::string chatFileBytes(const TChatFile& file) {
    // Lines end in CR LF. {7, true, false} writes "7\r\n1\r\n0\r\n", which parseChatFile reads
    // back equal.
    return std::to_string(file.seen) + "\r\n" + (file.lastAtBottom ? "1" : "0") + "\r\n" +
           (file.openOnNew ? "1" : "0") + "\r\n";
}

TChatFile readChatFile(const std::filesystem::path& path) {
    std::error_code code;
    // The file is created only when the existence check itself worked and found nothing. The
    // write's result is not checked; the reads below find out.
    if (!std::filesystem::exists(path, code) && !code) writeChatFile(path, TChatFile{});
    for (int attempt = 0; attempt < 2; ++attempt)
        if (const auto bytes = readFileLimited(path, kSmallFileMax)) return parseChatFile(*bytes);
    // seen is 0 here, unlike the default of 1 used when the file is created.
    TChatFile unread;
    unread.seen = 0;
    return unread;
}

bool writeChatFile(const std::filesystem::path& path, const TChatFile& file) {
    return writeFileAtomic(path, chatFileBytes(file));
}

TChecksDue backgroundTick(TChatNews& state, bool menuShown, bool canAsk) {
    TChecksDue due;
    // Both counters advance on every tick, even when canAsk is false, so a check that came due
    // waits only for the first tick where asking is allowed. chatTicks starts at -1, so the first
    // chat check falls on tick 91 and then on every 90th tick after it.
    ++state.newsTicks;
    ++state.chatTicks;
    if (!canAsk) return due;
    if (!state.newsPending && menuShown && state.newsTicks >= kNewsCheckTicks) {
        due.news = true;
        state.newsTicks = 0;
    }
    if (!state.chatPending && state.chatTicks >= kChatCheckTicks) {
        due.chat = true;
        state.chatTicks = 0;
    }
    return due;
}

std::int32_t parseNewsFile(std::string_view bytes) {
    const std::vector<std::string_view> lines = splitLines(bytes, 1);
    return lines.empty() ? 0 : numberOrZero(lines[0]);
}

std::int32_t readNewsFile(const std::filesystem::path& path) {
    const auto bytes = readFileLimited(path, kSmallFileMax);
    return bytes ? parseNewsFile(*bytes) : 0;
}

bool writeNewsFile(const std::filesystem::path& path, std::int32_t number) {
    return writeFileAtomic(path, std::to_string(number) + "\r\n");
}

std::int32_t newsNumberOfPage(std::string_view page) {
    const std::size_t at = page.find(kNewsMarker);
    if (at == std::string_view::npos) return 0;
    // Exactly five characters after the first marker are taken: "ZovNews00123" gives 123. A first
    // marker followed by "12a45", or by fewer than five characters, gives 0 even if a later marker
    // is well formed.
    const std::string_view digits = page.substr(at + kNewsMarker.size(), 5);
    if (digits.size() < 5) return 0;
    std::int32_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace vantor::online
