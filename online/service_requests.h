#pragma once
// Every request of the game service as a body builder and a reply reader, without any transport:
// TServiceClient (online/service_client.h) sends them. Readers take the whole reply as the service
// sent it (code page 1251) and never fail on what it holds: they return the request's failure
// value or leave the reset values.

#include "online/http.h"
#include "online/service_records.h"
#include "online/wire.h"
#include "online/zov_game.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::online {

// ---- accounts ----

enum class TUserSave { Saved = 0, NickTaken = 1, Failed = 2 };

TFormBody userSaveBody(const TZovUser& user);
TUserSave userSaveResult(std::string_view reply);

// Login with user.Nick and user.Pw.
TFormBody userReadBody(const TZovUser& user);
// Sets the values a login starts from: the nick and password kept, "#" texts, no date, no Zovs.
void resetForUserRead(TZovUser& user);
// After the reset, fills the account from the reply; false when the service refused ("no") or
// sent no values at all.
bool readUserReply(std::string_view reply, TZovUser& user);

TFormBody zovsReadBody(std::string_view nick);
std::optional<std::int32_t> readZovsReply(std::string_view reply);

TFormBody zovsSaveBody(std::string_view nick, std::string_view password, std::int32_t amount);

enum class TZovsTransfer { Done, NoRecipient, LowBalance, Refused, Failed };
TFormBody zovsTransferBody(std::string_view sender, std::string_view password,
                           std::string_view recipient, std::int32_t amount);
TZovsTransfer readZovsTransferReply(std::string_view reply);

TFormBody profileReadBody(std::string_view nick);
// False, and `info` untouched, when the service refused or sent no profile.
bool readProfileReply(std::string_view reply, TInfo14& info);

// "$" and "~" would break the profile's reply, so the fields carry blanks in their places.
TFormBody profileSaveBody(std::string_view nick, std::string_view password, const TInfo14& info);

// The account's record of this game; its reply is read by parseZovGameReply (online/zov_game.h).
TFormBody gameStatsReadBody(std::string_view nick, std::string_view password);
TFormBody gameStatsSaveBody(std::string_view nick, std::string_view password,
                            const TZovGame& record);

TFormBody ratingPlaceBody(double rating);
TFormBody accountCountBody();
// The number after the last "$", or -1.
std::int32_t placeReply(std::string_view reply);

TFormBody ratingTopTenBody();
void resetTopTen(TTopTenList& list);
void readRatingTopTen(std::string_view reply, TTopTenList& list);

// Replies that succeed when they hold the letters "ok".
bool okReply(std::string_view reply);

// ---- record tables ----

TFormBody recordCountBody(std::int32_t table);
std::optional<std::int32_t> readRecordCount(std::string_view reply);

TFormBody recordListBody(std::int32_t table);
TFormBody recordSearchBody(std::int32_t table, std::string_view nick, std::string_view city);
void resetRecordList(TRecordList& list, std::int32_t table);
void readRecordList(std::string_view reply, TRecordList& list);

// The entry's GID is the table. The account table takes the account's password right after the
// nick; the version text always goes as R8, and the last value ends with "*".
TFormBody recordSaveBody(const TZovRecord& record, std::string_view password);
// The new entry's place; nullopt when refused.
std::optional<std::int32_t> readRecordSave(std::string_view reply);

// ---- statistics ----

TFormBody statisticsReadBody(std::int32_t game = kServiceGameNumber);
// Resets `stat` for `game` and fills it from the first record of the reply.
void readStatistics(std::string_view reply, std::int32_t game, TZovStat& stat);

TFormBody statisticsStartBody(bool firstStart);
TFormBody statisticsCounterBody(std::int32_t likes, std::string_view nick);
// R[1..12]; R[0] is not sent.
TFormBody statisticsResultsBody(const std::array<std::int32_t, 13>& results);

// ---- tournament ----

inline constexpr std::size_t kTableSeats = 4;

enum class TSeatAction { Clear = 0, Take = 1, Leave = 2 };
enum class TSeatWrite { Done = 0, Failed = 1, Taken = 2 };
// Selector of the tournament top ten and place: 's' score, 'r' rating, 'k' games.
enum class TTourOrder : char { Score = 's', Rating = 'r', Games = 'k' };

TFormBody tableListBody();
void resetTableList(TTableList& list);
void readTableList(std::string_view reply, TTableList& list);

TFormBody serverInfoBody();
std::optional<TTourServerInfo> readServerInfo(std::string_view reply);

TFormBody seatWriteBody(std::int32_t table, std::int32_t seat, TSeatAction action,
                        const TZovClient& client, std::string_view password);
TSeatWrite readSeatWrite(std::string_view reply);

TFormBody seatReadBody(std::int32_t table, std::int32_t seat);
std::optional<TZovClient> readSeat(std::string_view reply);

TFormBody tourRatingBody(std::string_view nick);
std::optional<TTourRating> readTourRating(std::string_view reply);

TFormBody tourTopTenBody(TTourOrder order);
void readTourTopTen(std::string_view reply, TRecordList& list);

TFormBody tourPlaceBody(TTourOrder order, std::int32_t value);

// ---- avatars ----

inline constexpr std::size_t kMaxAvatarBytes = 256 * 1024;

// `folder` + nick + ".jpg", the nick form-encoded.
std::string avatarUrl(std::string_view folder, std::string_view nick);
// A JPEG starts with the bytes FF D8 FF; anything else is no picture.
bool looksLikeJpeg(std::string_view bytes);

// The multipart upload of `jpeg` as NICK.jpg with the account's nick and password.
THttpRequest avatarUploadRequest(std::string url, std::string_view nick, std::string_view password,
                                 std::string_view jpeg);

enum class TAvatarUpload { Done, Refused, Failed };
TAvatarUpload readAvatarUploadReply(std::string_view reply);

} // namespace vantor::online
