/*
 * Maps a stored window size 1..5 to a client size and scale factors, lists the sizes a screen can
 * hold, and picks a card size from a scale. Size 2 scales the 760 x 500 design to the full-screen
 * client per axis, with k the smaller factor; the others take one uniform factor from the fixed
 * table. An unknown value falls back to the table's first entry.
 */
#include "ui/geometry.h"

#include "base/rounding.h"

#include <algorithm>

namespace vantor {
namespace {
// Half to even: 2.5 gives 2 and 3.5 gives 4.
int rnd(double v) {
    return static_cast<int>(roundHalfEven(v));
}

// The fixed window sizes: client area and scale. A size is offered when the screen holds the
// client area plus the 20 pixels of the window's caption.
struct TFixedSize {
    int value;
    TSize client;
    double scale;
};
constexpr TFixedSize kFixedSizes[] = {
    {1, {kDesignWidth, kDesignHeight}, 1.0},
    {3, {990, 650}, 1.3},
    {4, {1290, 850}, 1.7},
    {5, {1520, 1000}, 2.0},
};
constexpr int kCaptionHeight = 20;

const TFixedSize& fixedSize(int windowSize) {
    for (const auto& s : kFixedSizes)
        if (s.value == windowSize) return s;
    return kFixedSizes[0];
}
} // namespace

int TScale::ScaleK(double v) const {
    return rnd(v * k);
}
int TScale::ScaleX(double x, double w) const {
    // Positions scale by kx but widths by k, so the element is shifted by half the spare width.
    // Example: kx 2, k 1.5, x 10, w 100 gives 20 + 25 = 45.
    return rnd(x * kx) + rnd((kx - k) * w / 2);
}
int TScale::ScaleY(double y, double h) const {
    return rnd(y * ky) + rnd((ky - k) * h / 2);
}

TRect TScale::place(int l, int t, int r, int b) const {
    return {ScaleX(l, r - l), ScaleY(t, b - t), ScaleK(r - l), ScaleK(b - t)};
}

TSize clientSizeOf(int windowSize, TSize fullScreenClient) {
    if (windowSize == 2) return fullScreenClient;
    return fixedSize(windowSize).client;
}

TScale scaleOf(int windowSize, TSize fullScreenClient) {
    if (windowSize == 2) {
        TScale s;
        s.kx = static_cast<double>(fullScreenClient.width) / kDesignWidth;
        s.ky = static_cast<double>(fullScreenClient.height) / kDesignHeight;
        s.k = std::min(s.kx, s.ky);
        return s;
    }
    const double k = fixedSize(windowSize).scale;
    return {k, k, k};
}

std::vector<int> offeredWindowSizes(TSize screen) {
    // Sizes 1 and 2 are offered on any screen.
    std::vector<int> sizes = {1, 2};
    for (const auto& s : kFixedSizes) {
        if (s.value == 1) continue;
        // Example: on a 1366 x 768 screen, 990 x 670 fits and 1290 x 870 does not, giving {1, 2,
        // 3}.
        if (screen.width >= s.client.width && screen.height >= s.client.height + kCaptionHeight)
            sizes.push_back(s.value);
    }
    return sizes;
}

TCardSize cardSizeFor(double k, bool wideDeck) {
    if (k < 1.3) return {71, 96, 1};
    if (k < 2.0) {
        const TScale s{k, k, k};
        // Example: at k 1.7 a wide deck gives 121 x 163 from 71 x 96.
        return {s.ScaleK(wideDeck ? 71 : 61), s.ScaleK(96), 0};
    }
    return {wideDeck ? 146 : 126, 198, 2};
}

} // namespace vantor
