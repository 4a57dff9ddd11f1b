// Account settlement over whatever the service replied: the record read from any reply can be
// pre-charged and settled, and the games-in-cycle count stays within a cycle.
#include "records/statistics.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    vantor::TZovGame record;
    vantor::online::parseZovGameReply(reply, record);
    const vantor::TZovGame charged = vantor::preChargedRecord(record);
    if (charged.KonL != 0 || charged.Score != 0 || charged.Kon < 1) std::abort();
    vantor::settleAccountRecord(record, record.KonL, record.Score, record.Best);
    if (record.KonL < 0 || record.KonL >= vantor::kGamesPerCycle) std::abort();
    return 0;
}
