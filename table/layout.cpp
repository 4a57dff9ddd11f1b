/*
 * Turns the fixed design coordinates of the table into scaled rectangles for seats 1..4 and
 * computes the card geometry: hand spreading, hit testing, flight paths and memo cutting. Every
 * seat function goes through seatIndex, so a seat outside 1..4 is laid out as seat 4. Rounding
 * goes through rnd, which rounds with roundHalfEven, so every scaled value is rounded the same
 * way.
 */
#include "table/layout.h"

#include "base/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vantor {
namespace {
int rnd(double v) {
    return static_cast<int>(roundHalfEven(v));
}

// A rectangle in design units given by its left, top, right and bottom edges, handed to
// TScale::place. Entry 0 of each table below is empty because seats count from 1.
struct TDesignRect {
    int l, t, r, b;
};
constexpr TDesignRect kHands[5] = {
    {}, {30, 10, 220, 126}, {285, 10, 475, 126}, {540, 10, 730, 126}, {200, 375, 560, 491}};
constexpr TDesignRect kBubbles[5] = {
    {}, {45, 130, 205, 150}, {300, 130, 460, 150}, {555, 130, 715, 150}, {300, 352, 460, 372}};
constexpr int kPointers[5][2] = {{}, {15, 130}, {270, 130}, {530, 130}, {270, 342}};

int seatIndex(int seat) {
    return seat >= 1 && seat <= 4 ? seat : 4;
}
} // namespace

TRect handRect(const TScale& s, int seat, int cardHeight) {
    const auto& d = kHands[seatIndex(seat)];
    TRect r = s.place(d.l, d.t, d.r, d.b);
    // The design bottom is ignored: the height follows the card size, plus 15 units of headroom
    // that matches handBaseTop for the lifted cards.
    r.height = cardHeight + s.ScaleK(15);
    return r;
}

TRect bubbleRect(const TScale& s, int seat) {
    const auto& d = kBubbles[seatIndex(seat)];
    return s.place(d.l, d.t, d.r, d.b);
}

TRect pointerRect(const TScale& s, int seat) {
    const auto& p = kPointers[seatIndex(seat)];
    const int w = s.ScaleK(20), h = s.ScaleK(30);
    return {s.ScaleX(p[0], w), s.ScaleY(p[1], h), w, h};
}

TRect tableRect(const TScale& s) {
    return s.place(200, 200, 560, 350);
}
TRect roundPanelRect(const TScale& s) {
    return s.place(10, 220, 140, 280);
}
TRect memoRect(const TScale& s) {
    return s.place(10, 373, 140, 463);
}
TRect deckRect(const TScale& s) {
    return s.place(614, 180, 764, 330);
}

TRect button7Rect(const TScale& s) {
    return {rnd(580 * s.kx), rnd(360 * s.ky), rnd(175 * s.kx), s.ScaleK(30)};
}

TRect button8Rect(const TScale& s) {
    // Button 8 sits 30 design units below button 7 and is as high as it, so the two are stacked
    // with no gap.
    return {rnd(580 * s.kx), rnd(360 * s.ky + 30 * s.ky), rnd(175 * s.kx), s.ScaleK(30)};
}

TRect moveClockRect(const TScale& s, int seat) {
    const TRect bubble = bubbleRect(s, seat);
    // A square as high as the bubble, 10 scaled units to the right of it.
    return {bubble.right() + s.ScaleK(10), bubble.top, bubble.height, bubble.height};
}

int handBaseTop(const TScale& s, int seat) {
    return seat == 4 ? s.ScaleK(15) : 0;
}

int tablePlaceX(const TScale& s, int k) {
    static constexpr int ox[5] = {0, 0, 80, 160, 240};
    // Offsets of 0, 80, 160 and 240 units; a k outside 1..4 is treated as 1.
    return s.ScaleK(ox[k >= 1 && k <= 4 ? k : 1]);
}

std::array<int, 37> LayoutHandX(int width, int n, int cardWidth) {
    std::array<int, 37> left{};
    if (n <= 0) return left;
    n = std::min(n, 36);
    const double centre = static_cast<double>(rnd(width / 2.0));
    const int step = cardWidth + 3;
    const double perCard = static_cast<double>(width) / n;
    // The 3 is a gap between cards. When every card fits with its gap, the group is centred. For
    // example, width 400, n 4 and cardWidth 60 give step 63 and lefts 74, 137, 200 and 263.
    if (step <= perCard) {
        for (int i = 1; i <= n; ++i) left[i] = rnd(centre - step * n / 2.0 + (i - 1) * step);
    } else {
        const double excess = step - perCard;
        // Otherwise the cards overlap from the left edge. For example, width 300, n 10 and
        // cardWidth 60 give perCard 30, excess 33 and t = trunc(26.33) = 26, so the lefts run from
        // 0 to 234 and the last card ends at 294.
        const int t = static_cast<int>(std::trunc(perCard - excess / (n - 1)));
        for (int i = 1; i <= n; ++i) left[i] = (i - 1) * t;
    }
    return left;
}

int cardAt(const std::array<int, 37>& left, int n, int cardWidth, int x) {
    n = std::min(n, 36);
    // A later card covers the right part of an earlier one, so a strip belongs to the card whose
    // left edge comes before it. With lefts 0 and 26, x = 30 is card 2.
    for (int i = 1; i < n; ++i)
        if (x >= left[i] && x < left[i + 1]) return i;
    if (n >= 1 && x >= left[n] && x < left[n] + cardWidth) return n;
    return 0;
}

std::vector<TPoint> flightPath(TPoint from, TPoint to) {
    std::vector<TPoint> path;
    const int dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return path;
    // One point per pixel of the longer axis, which is exactly the number of points produced.
    path.reserve(static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy))));
    TPoint p = from;
    while (!(p == to)) {
        if (std::abs(dx) >= std::abs(dy)) {
            p.x += to.x >= from.x ? 1 : -1;
            // The minor coordinate comes from linear interpolation. For example, (0,0) to (3,1)
            // gives (1,0), (2,1) and (3,1). At the last step the formula gives exactly to.y, so
            // the loop ends.
            p.y = rnd(static_cast<double>(dy) * (p.x - from.x) / dx + from.y);
        } else {
            p.y += to.y >= from.y ? 1 : -1;
            p.x = rnd(static_cast<double>(dx) * (p.y - from.y) / dy + from.x);
        }
        path.push_back(p);
    }
    return path;
}

int flightWait(int speed, int step) {
    switch (speed) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return step % 2 == 0 ? 1 : 0;
    case 4:
        return step % 3 == 0 ? 1 : 0;
    default:
        return 0;
    }
}

std::string cutMemoLine(const std::string& text, int maxWidth,
                        const std::function<int(const std::string&)>& width) {
    std::string line = text;
    int cut = 0;
    // The width is measured without the "..." that is appended afterwards. Cutting stops after 12
    // characters even when the line is still too wide.
    while (cut < 12 && !line.empty() && width(line) > maxWidth) {
        // Drop one whole UTF-8 character from the end.
        std::size_t end = line.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
        line.erase(end);
        ++cut;
    }
    if (cut > 0) line += "...";
    return line;
}

} // namespace vantor
