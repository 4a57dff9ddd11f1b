#include "online/service_address.h"

#include <algorithm>
#include <cctype>

namespace vantor::online {

std::string serviceRoot(std::string_view address) {
    const std::size_t mark = address.find("://");
    if (mark == std::string_view::npos) return {};
    std::string scheme(address.substr(0, mark));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return {};
    const std::string_view rest = address.substr(mark + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.front() == ':') return {};
    for (const char c : authority) {
        const auto b = static_cast<unsigned char>(c);
        // Blanks, control bytes, non-ASCII bytes, a backslash or an "@" (user info) anywhere in
        // the authority make the whole address unusable.
        if (b <= ' ' || b >= 0x7f || c == '\\' || c == '@') return {};
    }
    return scheme + "://" + std::string(authority);
}

std::string serviceUrl(std::string_view address, std::string_view path) {
    std::string root = serviceRoot(address);
    if (root.empty()) return {};
    return root + std::string(path);
}

} // namespace vantor::online
