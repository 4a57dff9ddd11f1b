#include "service/request_routes.h"

#include <algorithm>

namespace vantor::service {

const std::vector<TRoute>& requestRoutes() {
    using K = TRequestKind;
    using E = TEndpoint;
    static const std::vector<TRoute> routes = {
        {E::Acc, K::UserSave, {"nick", "pw", "city", "country1", "country2", "sex", "email"}},
        {E::Acc, K::UserRead, {"nick", "pw", "label0"}},
        {E::Acc, K::ZovsRead, {"nick", "labelzovread"}},
        {E::Acc, K::ZovsSave, {"nick", "labelzovsave", "R04"}},
        {E::Acc, K::ZovsTransfer, {"nick", "labelzovtransfer", "to", "R04"}},
        {E::Acc, K::ProfileRead, {"nick", "labelinforead"}},
        {E::Acc, K::ProfileSave, {"nick", "labelinfosave"}},
        {E::Acc, K::GameStatsRead, {"nick", "pw", "qvtlx9best"}},
        {E::Acc,
         K::GameStatsSave,
         {"nick", "pw", "qvtlx9kon", "qvtlx9best", "qvtlx9rating", "qvtlx9ses", "qvtlx9konl",
          "qvtlx9score"}},
        {E::Acc, K::RatingPlace, {"qvtlx9rating"}},
        {E::Acc, K::AccountCount, {"label1"}},
        {E::Acc, K::RatingTopTen, {"qvtlx9kon"}},
        {E::Records, K::RecordCount, {"rgid"}},
        {E::Records, K::RecordList, {"gid"}},
        {E::Records, K::RecordSearch, {"gid", "nick", "city"}},
        {E::Records, K::RecordSave, {"gid", "nick", "city", "country", "score"}},
        {E::Stat, K::StatsRead, {"gid"}},
        {E::Stat, K::StatsStart, {"gid", "stat1", "stat2"}},
        {E::Stat, K::StatsCounter, {"gid", "stat3", "stat4"}},
        {E::Stat, K::StatsResults, {"gid", "R1", "R2", "R3", "R4"}},
    };
    return routes;
}

TRouteMatch routeRequest(TEndpoint endpoint, const TRequestBody& body) {
    std::vector<const TRoute*> matches;
    for (const TRoute& route : requestRoutes()) {
        if (route.endpoint != endpoint) continue;
        if (std::all_of(route.keys.begin(), route.keys.end(),
                        [&](std::string_view key) { return body.has(key); }))
            matches.push_back(&route);
    }
    const auto covers = [](const TRoute& wide, const TRoute& narrow) {
        return std::all_of(narrow.keys.begin(), narrow.keys.end(), [&](std::string_view key) {
            return std::find(wide.keys.begin(), wide.keys.end(), key) != wide.keys.end();
        });
    };
    for (const TRoute* candidate : matches) {
        if (std::all_of(matches.begin(), matches.end(), [&](const TRoute* other) {
                return other == candidate || covers(*candidate, *other);
            }))
            return {TRouteOutcome::Found, candidate->kind};
    }
    return {matches.empty() ? TRouteOutcome::NoMatch : TRouteOutcome::Ambiguous,
            TRequestKind::UserSave};
}

std::optional<TEndpoint> endpointOfPath(std::string_view path) {
    if (path == "/acc") return TEndpoint::Acc;
    if (path == "/records") return TEndpoint::Records;
    if (path == "/stat") return TEndpoint::Stat;
    return std::nullopt;
}

} // namespace vantor::service
