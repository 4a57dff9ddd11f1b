#pragma once
// Which request a body is. Several requests share one endpoint and are told apart by the
// fields they carry: each route names the keys that must all be present. When a body matches
// several routes, the one whose keys include every other match's keys wins (a record save
// carries the keys of a record list too); any other overlap is ambiguous and refused.

#include "service/request_body.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vantor::service {

// The game token that prefixes the per-game fields of the account requests.
inline constexpr std::string_view kGameToken = "qvtlx9";

// The product id that the tournament's keys end with.
inline constexpr int kProductId = 92;

enum class TEndpoint { Acc, Records, Stat, Tour };

enum class TRequestKind {
    UserSave,
    UserRead,
    ZovsRead,
    ZovsSave,
    ZovsTransfer,
    ProfileRead,
    ProfileSave,
    GameStatsRead,
    GameStatsSave,
    RatingPlace,
    AccountCount,
    RatingTopTen,
    RecordCount,
    RecordList,
    RecordSearch,
    RecordSave,
    StatsRead,
    StatsStart,
    StatsCounter,
    StatsResults,
    TourTableList,
    TourServerInfo,
    TourSeatWrite,
    TourSeatRead,
    TourRatingRead,
    TourTopTenScore,
    TourTopTenRating,
    TourTopTenGames,
    TourPlaceScore,
    TourPlaceRating,
    TourPlaceGames,
};

struct TRoute {
    TEndpoint endpoint;
    TRequestKind kind;
    std::vector<std::string_view> keys;
};

const std::vector<TRoute>& requestRoutes();

enum class TRouteOutcome { Found, NoMatch, Ambiguous };

struct TRouteMatch {
    TRouteOutcome outcome = TRouteOutcome::NoMatch;
    TRequestKind kind = TRequestKind::UserSave; // meaningful only when found
};

TRouteMatch routeRequest(TEndpoint endpoint, const TRequestBody& body);

} // namespace vantor::service
