// The small files the program shares with its sibling games and the news page: the user file
// "ZovUser.zov" with its scrambled password, the chat file "ZovChatZov.ini", the news file
// "ZovNewsZov.ini" and the news page's marker. Any bytes read without a crash, and what was read
// is written back and read again the same.
#include "online/account_rules.h"
#include "online/chat_news.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vantor::online;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (const auto user = parseUserFile(bytes)) {
        // A password that unscrambles scrambles back into one that gives the same password.
        if (const auto password = unscramblePassword(user->pwc)) {
            if (unscramblePassword(scramblePassword(*password)) != password) std::abort();
            const auto stored = storedPassword(*user);
            if (!stored || stored->find_first_of(" #$") != std::string::npos) std::abort();
        }
    }

    const TChatFile chat = parseChatFile(bytes);
    if (parseChatFile(chatFileBytes(chat)) != chat) std::abort();

    const std::int32_t news = parseNewsFile(bytes);
    if (parseNewsFile(std::to_string(news) + "\r\n") != news) std::abort();
    const std::int32_t page = newsNumberOfPage(bytes);
    if (page < 0 || page > 99999) std::abort();

    // The chat's own encoding keeps to the account characters and shows blanks for "_".
    const std::string encoded = encodeChatText(bytes);
    if (encodeChatText(shownChatText(encoded)) != encoded) std::abort();
    return 0;
}
