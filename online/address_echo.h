#pragma once
// The service's address-echo page: one GET whose reply is this machine's address as the
// internet sees it. The page answers with the address alone, so anything else is not trusted.

#include "online/http.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::online {

inline constexpr std::size_t kMaxEchoBytes = 256;
inline constexpr std::chrono::milliseconds kEchoDeadline{3000};

THttpRequest addressEchoRequest(std::string url,
                                std::chrono::milliseconds deadline = kEchoDeadline);

// The reply trimmed of blanks and line ends, when that is one IPv4 address in dotted form or one
// IPv6 address and the reply is at most 256 bytes; nullopt for anything else.
std::optional<std::string> echoedAddress(std::string_view body);

// One bounded GET of the echo page; empty when it fails or does not answer with an address.
std::string fetchEchoAddress(THttpTransport& http, std::string_view url,
                             std::chrono::milliseconds deadline = kEchoDeadline);

} // namespace vantor::online
