#include "online/zov_game.h"

#include "base/fields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace vantor::online {
namespace {

std::string percentEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

std::optional<std::int32_t> int32Token(std::string_view token) {
    const auto value = parseInteger(token);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

THttpRequest formPost(std::string_view url, std::string body) {
    THttpRequest request;
    request.method = "POST";
    request.url = std::string(url);
    request.body = std::move(body);
    request.contentType = "application/x-www-form-urlencoded";
    request.headers = {{"Accept", "text/html, */*"}};
    return request;
}

} // namespace

std::string zovGameFetchBody(std::string_view nick, std::string_view password,
                             std::string_view gameId) {
    return "nick=" + percentEncoded(nick) + "&pw=" + percentEncoded(password) + "&" +
           std::string(gameId) + "best=0";
}

std::string accountRatingText(double rating) {
    if (!std::isfinite(rating) || std::fabs(rating) < 0.00001) return "0";
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, rating, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string zovGameStoreBody(std::string_view nick, std::string_view password,
                             const TZovGame& record, std::string_view gameId) {
    const std::string id(gameId);
    std::string body = "nick=" + percentEncoded(nick) + "&pw=" + percentEncoded(password);
    body += "&" + id + "kon=" + std::to_string(record.Kon);
    body += "&" + id + "best=" + std::to_string(record.Best);
    body += "&" + id + "rating=" + accountRatingText(record.Rating);
    body += "&" + id + "ses=" + std::to_string(record.Sessions);
    body += "&" + id + "konl=" + std::to_string(record.KonL);
    body += "&" + id + "score=" + std::to_string(record.Score);
    body += "&" + id + "R1=" + std::to_string(record.R1);
    body += "&" + id + "R2=" + percentEncoded(record.R2);
    return body;
}

bool parseZovGameReply(std::string_view reply, TZovGame& record) {
    record.Kon = 0;
    record.Score = 0;
    record.Sessions = 0;
    record.Rating = 0;
    record.R1 = 0;
    record.PlayNow = 'N';
    record.R2 = "#";
    const std::size_t dollar = reply.find('$');
    if (dollar == std::string_view::npos) return false;
    std::string_view values = reply.substr(dollar + 1);
    values = values.substr(0, values.find('$'));

    int index = 0;
    std::size_t pos = 0;
    while (pos < values.size() && index < 8) {
        while (pos < values.size() &&
               std::string_view(" \t\r\n").find(values[pos]) != std::string_view::npos)
            ++pos;
        std::size_t end = pos;
        while (end < values.size() &&
               std::string_view(" \t\r\n").find(values[end]) == std::string_view::npos)
            ++end;
        if (end == pos) break;
        const std::string_view token = values.substr(pos, end - pos);
        pos = end;
        std::int32_t* target = nullptr;
        switch (index++) {
        case 0:
            target = &record.Kon;
            break;
        case 1:
            target = &record.Best;
            break;
        case 2:
            if (const auto rating = parseRatingText(token)) record.Rating = *rating;
            continue;
        case 3:
            target = &record.Sessions;
            break;
        case 4:
            target = &record.KonL;
            break;
        case 5:
            target = &record.Score;
            break;
        case 6:
            target = &record.R1;
            break;
        case 7:
            record.R2 = std::string(token.substr(0, 255));
            continue;
        }
        if (const auto value = int32Token(token)) *target = *value;
    }
    return true;
}

bool zovGameStoreReplyOk(std::string_view reply) {
    return reply.find("ok") != std::string_view::npos;
}

bool fetchZovGame(THttpTransport& http, std::string_view url, std::string_view nick,
                  std::string_view password, TZovGame& record) {
    const THttpReply reply = http.send(formPost(url, zovGameFetchBody(nick, password)));
    parseZovGameReply(reply.ok() ? std::string_view(reply.body) : std::string_view(), record);
    return reply.ok();
}

bool storeZovGame(THttpTransport& http, std::string_view url, std::string_view nick,
                  std::string_view password, const TZovGame& record) {
    const THttpReply reply = http.send(formPost(url, zovGameStoreBody(nick, password, record)));
    return reply.ok() && zovGameStoreReplyOk(reply.body);
}

} // namespace vantor::online
