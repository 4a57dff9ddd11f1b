// The address-echo reply: only an address, and nothing long, is taken.
#include "online/address_echo.h"

#include <gtest/gtest.h>

namespace vantor::online {
namespace {

// Answers every request with the same reply and keeps what it was asked.
class TScriptedHttp final : public THttpTransport {
public:
    // The reply given at construction is returned unchanged for every request.
    explicit TScriptedHttp(THttpReply answer) : answer(std::move(answer)) {}
    THttpReply send(const THttpRequest& request) override {
        asked.push_back(request);
        return answer;
    }
    THttpReply answer;
    std::vector<THttpRequest> asked;
};

// Wraps a body as a successful 200 reply with no failure.
THttpReply okReply(std::string body) {
    return THttpReply{THttpFailure::None, 200, std::move(body)};
}

// echoedAddress trims surrounding blanks and line ends, then accepts only a whole IPv4 or IPv6
// address. An octet over 255, a missing part, a trailing dot, extra words, markup, an embedded NUL
// or a second "::" make it refuse.
TEST(AddressEcho, OnlyAnAddressIsTaken) {
    const struct {
        std::string body;
        const char* address; // nullptr: refused
    } cases[] = {
        {"203.0.113.9", "203.0.113.9"},
        {"  203.0.113.9\r\n", "203.0.113.9"},
        {"\t2001:db8::1\n", "2001:db8::1"},
        {"::ffff:203.0.113.9", "::ffff:203.0.113.9"},
        {"999.1.1.1", nullptr},
        {"203.0.113", nullptr},
        {"203.0.113.9.", nullptr},
        {"203.0.113.9 extra", nullptr},
        {"<html>203.0.113.9</html>", nullptr},
        {std::string("203.0.113.9\0evil", 16), nullptr},
        {"", nullptr},
        {"   \r\n", nullptr},
        {"2001:db8::1::2", nullptr},
        {std::string(300, ' ') + "203.0.113.9", nullptr},
        {std::string(245, ' ') + "203.0.113.9", "203.0.113.9"}, // exactly 256 bytes
    };
    for (const auto& c : cases) {
        const auto address = echoedAddress(c.body);
        if (c.address) {
            EXPECT_EQ(address, std::optional<std::string>(c.address)) << c.body;
        } else {
            EXPECT_FALSE(address.has_value()) << c.body;
        }
    }
}

TEST(AddressEcho, OneBoundedGetAndEmptyOnAnyFailure) {
    TScriptedHttp good(okReply("198.51.100.7\n"));
    // Exactly one GET is sent, to the given URL, capped at kMaxEchoBytes and kEchoDeadline.
    EXPECT_EQ(fetchEchoAddress(good, "http://zov.example/get_ip.php"), "198.51.100.7");
    ASSERT_EQ(good.asked.size(), 1u);
    EXPECT_EQ(good.asked[0].method, "GET");
    EXPECT_EQ(good.asked[0].url, "http://zov.example/get_ip.php");
    EXPECT_EQ(good.asked[0].maxBytes, kMaxEchoBytes);
    EXPECT_EQ(good.asked[0].deadline, kEchoDeadline);

    // Each transport failure, with status 0 and no body, gives an empty string.
    for (const THttpFailure failure : {THttpFailure::Network, THttpFailure::Timeout,
                                       THttpFailure::Status, THttpFailure::TooLarge}) {
        TScriptedHttp failing(THttpReply{failure, 0, {}});
        EXPECT_EQ(fetchEchoAddress(failing, "http://zov.example/get_ip.php"), "");
    }
    TScriptedHttp page(okReply("<html>hello</html>"));
    // A 200 page that is not an address is also empty.
    EXPECT_EQ(fetchEchoAddress(page, "http://zov.example/get_ip.php"), "");
    TScriptedHttp unused(okReply("198.51.100.7"));
    // An empty URL returns empty without sending any request.
    EXPECT_EQ(fetchEchoAddress(unused, ""), "");
    EXPECT_TRUE(unused.asked.empty());
}

} // namespace
} // namespace vantor::online
