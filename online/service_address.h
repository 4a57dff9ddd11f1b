#pragma once
// Addresses on the maker's web server, built from the service address the settings hold.

#include <string>
#include <string_view>

namespace vantor::online {

// "scheme://host[:port]" of an absolute http or https address; empty for anything else, so a
// damaged setting gives no request instead of a request somewhere unexpected.
std::string serviceRoot(std::string_view address);

// The root of `address` followed by `path` (which starts with "/"); empty when there is no root.
std::string serviceUrl(std::string_view address, std::string_view path);

} // namespace vantor::online
