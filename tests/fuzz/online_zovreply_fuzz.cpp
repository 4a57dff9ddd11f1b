// Account fetch reply parser: any reply gives a record whose store body can be built, and that
// body carries no line end and no "&" beyond those between its ten fields.
#include "online/service_requests.h"
#include "online/zov_game.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    vantor::online::TZovGame record;
    vantor::online::parseZovGameReply(reply, record);
    // At most 255 characters of code page 1251, each at most three bytes of UTF-8.
    if (record.PlayNow != 'N' || record.R2.size() > 3 * 255) std::abort();
    const std::string body =
        vantor::online::encodeBody(vantor::online::gameStatsSaveBody("nick", "pw", record));
    if (body.find_first_of("\r\n") != std::string::npos) std::abort();
    if (std::count(body.begin(), body.end(), '&') != 9) std::abort();
    return 0;
}
