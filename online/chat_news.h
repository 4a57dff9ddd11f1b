#pragma once
// The players' chat and the maker's news: how a chat line travels (every character outside the
// account set, which code page 1251 holds whole, as "_"), how the news page numbers its news, and
// the two small files in the shared folder that remember what the player has already seen. The
// maker's games installed side by side read and write the same files.

#include "online/service_records.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantor::online {

inline constexpr std::string_view kChatFileName = "ZovChatZov.ini";
inline constexpr std::string_view kNewsFileName = "ZovNewsZov.ini";
// The longest chat line, in characters, as typed and as sent.
inline constexpr std::size_t kChatTextMax = 80;
// The news page names its current news by this marker and five digits right after it.
inline constexpr std::string_view kNewsMarker = "ZovNews";

// ---- the text of a chat line ----

// A text as the chat sends it (UTF-8 in and out, like every text of the program's records; the
// wire carries it in code page 1251): every character outside the account set (Latin and
// Russian letters, digits, "!(),-.@_"), blanks included, becomes "_".
std::string encodeChatText(std::string_view utf8);
// A chat field as the window shows it: every "_" is a blank again.
std::string shownChatText(std::string_view text);
// R09 of a chat line: the local time, "_", the local date, "_", the game's title, encoded.
std::string chatStamp(std::string_view time, std::string_view date, std::string_view title);
// The number a new line takes after the newest one the service holds.
std::int32_t nextChatNumber(std::int32_t newest);

// Who writes a chat line: the player's passport.
struct TChatPassport {
    std::string nick, city, country, sex;
};
// The record of table 100 that carries one chat line; `text` and `stamp` are encoded already.
// Texts are UTF-8, as in every record the program holds.
TZovRecord chatMessage(const TChatPassport& passport, std::int32_t number, std::string text,
                       std::string stamp);

// The newest message number of a list read from the chat table (newest first): the first
// record's number, 0 for an empty list.
std::int32_t newestChatNumber(const TRecordList& list);

// ---- the chat file ----

struct TChatFile {
    std::int32_t seen = 1;     // the newest message the player has seen
    bool lastAtBottom = false; // "Last message at the bottom"
    bool openOnNew = false;    // "Open this window when a new message"
    bool operator==(const TChatFile&) const = default;
};

// The three lines: a first line that is not a number reads as 0, lines 2 and 3 are on exactly
// when they read "1".
TChatFile parseChatFile(std::string_view bytes);
std::string chatFileBytes(const TChatFile& file);
// Reads the file, creating it with the defaults first when it is missing. A file that cannot be
// read is tried once more, then counts as nothing seen (options off).
TChatFile readChatFile(const std::filesystem::path& path);
bool writeChatFile(const std::filesystem::path& path, const TChatFile& file);

// ---- what the run knows ----

// The chat and the news as the main window last checked them.
struct TChatNews {
    std::int32_t newest = 0; // the newest message number on the service (0: not known)
    TChatFile file;          // the number seen and the two options, as last read or written
    bool chatPending = false;
    std::int32_t newsNumber = 0; // the page's number as last read
    bool newsPending = false;
    // Ticks of the background checks since the last check of each.
    int newsTicks = 0;
    int chatTicks = -1; // the first chat check comes a tick later than the next ones
};

// Which checks one tick of the background checks (every 10 s) runs: the news every third tick
// while the menu shows and no news is pending, the chat every 90th while none is pending. A
// check that is due while a request is still waiting (`canAsk` false) runs at a later tick.
struct TChecksDue {
    bool news = false;
    bool chat = false;
};
TChecksDue backgroundTick(TChatNews& state, bool menuShown, bool canAsk);
inline constexpr int kNewsCheckTicks = 3;
inline constexpr int kChatCheckTicks = 90;

// ---- the news ----

// The number of the news opened last; 0 for a missing or unreadable file or a line that is not
// a number.
std::int32_t parseNewsFile(std::string_view bytes);
std::int32_t readNewsFile(const std::filesystem::path& path);
bool writeNewsFile(const std::filesystem::path& path, std::int32_t number);
// The news number of the page: the five characters after the first marker as a decimal number;
// 0 without the marker or when they are not five digits.
std::int32_t newsNumberOfPage(std::string_view page);

} // namespace vantor::online
