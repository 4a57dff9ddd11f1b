/*
 * Picks a request kind for a body on one endpoint by matching route key sets from a fixed table,
 * preferring the single match that covers all the others.
 */
#include "service/request_routes.h"

#include <algorithm>

namespace vantor::service {

const std::vector<TRoute>& requestRoutes() {
    using K = TRequestKind;
    using E = TEndpoint;
    // The table is built once, on first call; its string_views point at literals, so they never
    // dangle.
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
        {E::Tour, K::TourTableList, {"readtable410", "gid"}},
        {E::Tour, K::TourServerInfo, {"serverinforead", "gid"}},
        // A seat write names its seat in its first key: one route for each seat.
        {E::Tour, K::TourSeatWrite, {"client4on1", "gid", "num", "can"}},
        {E::Tour, K::TourSeatWrite, {"client4on2", "gid", "num", "can"}},
        {E::Tour, K::TourSeatWrite, {"client4on3", "gid", "num", "can"}},
        {E::Tour, K::TourSeatWrite, {"client4on4", "gid", "num", "can"}},
        {E::Tour, K::TourSeatRead, {"readclient92", "gid", "num", "seat"}},
        {E::Tour, K::TourRatingRead, {"readrating92", "nick"}},
        {E::Tour, K::TourTopTenScore, {"top10s92"}},
        {E::Tour, K::TourTopTenRating, {"top10r92"}},
        {E::Tour, K::TourTopTenGames, {"top10k92"}},
        {E::Tour, K::TourPlaceScore, {"places92", "score1"}},
        {E::Tour, K::TourPlaceRating, {"placer92", "rating1"}},
        {E::Tour, K::TourPlaceGames, {"placek92", "kon1"}},
    };
    return routes;
}

// Gathers every route of the endpoint whose keys are all present; keys outside a route do not stop
// it from matching.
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
    // Example: a Records body with gid, nick, city, country and score matches RecordList,
    // RecordSearch and RecordSave; only RecordSave holds the other two routes' keys, so it wins. A
    // Tour body carrying both "top10s92" and "top10r92" matches two routes that cover neither, and
    // is ambiguous. So are two seat-write keys at once.
    for (const TRoute* candidate : matches) {
        if (std::all_of(matches.begin(), matches.end(), [&](const TRoute* other) {
                return other == candidate || covers(*candidate, *other);
            }))
            return {TRouteOutcome::Found, candidate->kind};
    }
    // The kind is a placeholder unless the outcome is Found.
    return {matches.empty() ? TRouteOutcome::NoMatch : TRouteOutcome::Ambiguous,
            TRequestKind::UserSave};
}

} // namespace vantor::service
