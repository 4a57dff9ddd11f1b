/*
 * Builds a bounded GET for the echo page and accepts the reply only when its trimmed body is a
 * single IPv4 or IPv6 address in text form. fetchEchoAddress joins the two and turns every failure
 * into an empty string.
 */
#include "online/address_echo.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace vantor::online {

THttpRequest addressEchoRequest(std::string url, std::chrono::milliseconds deadline) {
    THttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.deadline = deadline;
    request.maxBytes = kMaxEchoBytes;
    return request;
}

std::optional<std::string> echoedAddress(std::string_view body) {
    // The size is checked before trimming, so surrounding blanks count toward the limit.
    if (body.size() > kMaxEchoBytes) return std::nullopt;
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = body.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    const std::string text(body.substr(first, body.find_last_not_of(blanks) - first + 1));
    // inet_pton reads up to the first NUL; a NUL inside would hide whatever follows it.
    if (text.find('\0') != std::string::npos) return std::nullopt;
    in_addr v4{};
    in6_addr v6{};
    // inet_pton returns 1 only when the whole string is one address, so any trailing word fails.
    // The text is returned as it came, not normalised.
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1)
        return text;
    return std::nullopt;
}

std::string fetchEchoAddress(THttpTransport& http, std::string_view url,
                             std::chrono::milliseconds deadline) {
    // An empty URL sends nothing.
    if (url.empty()) return {};
    const THttpReply reply = http.send(addressEchoRequest(std::string(url), deadline));
    if (!reply.ok()) return {};
    return echoedAddress(reply.body).value_or(std::string());
}

} // namespace vantor::online
