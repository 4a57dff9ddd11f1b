// Every reader of the game service's replies over any reply: no crash, lists never longer than
// ten, texts always valid UTF-8, and what was read can be sent again without a stray field.
#include "base/utf8.h"
#include "online/service_requests.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace vantor::online;

void check(bool condition) {
    if (!condition) std::abort();
}

// A text body holds exactly one "&" between each two fields, whatever the values held.
void checkSendable(const TFormBody& body) {
    // A text body must hold exactly fields.size() - 1 ampersands, so no value may come out
    // carrying a raw '&'.
    const std::string bytes = encodeBody(body);
    check(body.style != TBodyStyle::Text ||
          std::count(bytes.begin(), bytes.end(), '&') ==
              static_cast<std::ptrdiff_t>(body.fields.size()) - 1);
    // A line end may appear only in a text body; any other style must encode to a single line.
    check(bytes.find_first_of("\r\n") == std::string::npos || body.style == TBodyStyle::Text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    using vantor::isValidUtf8;

    TZovUser user;
    // The nick set here must survive any reply unchanged, while texts read from the reply must be
    // valid UTF-8.
    user.Nick = "Ann";
    user.Pw = "pw";
    readUserReply(reply, user);
    check(user.Nick == "Ann" && isValidUtf8(user.City) && isValidUtf8(user.R03));
    checkSendable(userSaveBody(user));
    userSaveResult(reply);

    const auto zovs = readZovsReply(reply);
    check(!zovs || *zovs >= 0);
    readZovsTransferReply(reply);

    TInfo14 info;
    if (readProfileReply(reply, info)) {
        check(isValidUtf8(info.About) && isValidUtf8(info.YouTube));
        checkSendable(profileSaveBody(user.Nick, user.Pw, info));
    }

    // placeReply never returns below -1, whatever the reply.
    check(placeReply(reply) >= -1);
    readRecordCount(reply);
    readRecordSave(reply);

    TTopTenList top;
    readRatingTopTen(reply, top);
    // Index 0 of the list is never filled and stays at its default.
    check(top[0] == TZovTop10{});
    for (const TZovTop10& entry : top) check(isValidUtf8(entry.Nick) && isValidUtf8(entry.Sex));

    TRecordList records;
    resetRecordList(records, kChatRecordTable);
    readRecordList(reply, records);
    // Index 0 of the record list stays empty, and every entry keeps the table id that
    // resetRecordList gave it.
    check(records[0].empty());
    for (const TZovRecord& entry : records) {
        check(entry.GID == kChatRecordTable && isValidUtf8(entry.R10));
        TZovRecord again = entry;
        checkSendable(recordSaveBody(again, "pw"));
    }
    readTourTopTen(reply, records);

    TZovStat stat;
    readStatistics(reply, 812, stat);
    // The game id passed in is kept, and StatX[0] stays zero.
    check(stat.GID == 812 && stat.StatX[0] == 0 && isValidUtf8(stat.Stat4));

    TTableList tables;
    readTableList(reply, tables);
    check(tables[0] == TZovTable_4{});
    for (const TZovTable_4& table : tables)
        for (const TZovClient& seat : table.Seat) check(isValidUtf8(seat.Nick));

    // Only the absence of a crash is checked for these readers; their results are discarded.
    readServerInfo(reply);
    readSeatWrite(reply);
    // A write body is built only when a seat was actually read.
    if (const auto seat = readSeat(reply))
        checkSendable(seatWriteBody(1, 1, TSeatAction::Take, *seat, "pw"));
    readTourRating(reply);
    readAvatarUploadReply(reply);
    hashResult(reply);
    replyFloat(reply);
    return 0;
}
