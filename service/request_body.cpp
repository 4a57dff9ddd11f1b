/*
 * Splits a body on "&" into fields in order, percent-decoding keys and values only for list-style
 * bodies; find() scans fields linearly.
 */
#include "service/request_body.h"

namespace vantor::service {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

const std::string* TRequestBody::find(std::string_view key) const {
    for (const auto& [name, text] : fields)
        if (name == key) return &text;
    return nullptr;
}

std::string TRequestBody::value(std::string_view key) const {
    const std::string* text = find(key);
    return text ? *text : std::string();
}

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // Example: "%41" gives 4 * 16 + 1 = 65, the byte 'A'.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<TRequestBody> parseRequestBody(std::string_view bytes, TBodyStyle style) {
    TRequestBody body;
    std::size_t start = 0;
    // `<=` lets a last piece follow the final "&"; an empty body gives one empty piece, so zero
    // fields and not nullopt.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('&', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view piece = bytes.substr(start, end - start);
        start = end + 1;
        // A list ends with a line break, and "&&" leaves nothing between: neither is a field.
        while (!piece.empty() && (piece.back() == '\r' || piece.back() == '\n'))
            piece.remove_suffix(1);
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        std::string_view key = piece.substr(0, equals);
        // A piece without "=" becomes a key with an empty value.
        std::string_view text =
            equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        std::string name = style == TBodyStyle::List ? percentDecode(key) : std::string(key);
        // Duplicates are judged after decoding, so in a list body "a%62" and "ab" count as the
        // same key.
        if (name.empty() || body.has(name)) return std::nullopt;
        if (body.fields.size() == kMaxBodyFields) return std::nullopt;
        body.fields.emplace_back(std::move(name), style == TBodyStyle::List ? percentDecode(text)
                                                                            : std::string(text));
    }
    return body;
}

} // namespace vantor::service
