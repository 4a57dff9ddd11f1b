// Request bodies of the game service: any bytes, in either style, are read without a crash;
// what is read has no empty or repeated key and at most the allowed number of fields, and
// telling the request apart never fails on it.
#include "service/request_body.h"
#include "service/request_routes.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor::service;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const TBodyStyle style : {TBodyStyle::Text, TBodyStyle::List}) {
        const auto body = parseRequestBody(bytes, style);
        if (!body) continue;
        if (body->fields.size() > kMaxBodyFields) std::abort();
        std::set<std::string> keys;
        for (const auto& [key, value] : body->fields)
            if (key.empty() || !keys.insert(key).second) std::abort();
        for (const TEndpoint endpoint : {TEndpoint::Acc, TEndpoint::Records, TEndpoint::Stat}) {
            const TRouteMatch match = routeRequest(endpoint, *body);
            if (match.outcome == TRouteOutcome::Found && body->fields.empty()) std::abort();
        }
    }
    return 0;
}
