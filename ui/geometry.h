#pragma once
// The main window's design space and its five window sizes: the client size and the scale of
// each, which sizes a screen can offer, and the card size that follows from the scale. Pure
// arithmetic, shared by the table, the picture loaders and the options window.

#include <vector>

namespace vantor {

constexpr int kDesignWidth = 760;
constexpr int kDesignHeight = 500;

struct TSize {
    int width = 0, height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Scale factors of a window size; round() is half to even throughout.
struct TScale {
    double kx = 1.0, ky = 1.0, k = 1.0;

    int ScaleK(double v) const;
    int ScaleX(double x, double w) const;
    int ScaleY(double y, double h) const;
    // An element of design rectangle (L, T, R, B).
    TRect place(int l, int t, int r, int b) const;
};

// Window sizes as stored: 1 small, 2 full screen, 3 average 1, 4 average 2, 5 large.
// `fullScreenClient` is the client area the window gets when aligned to the screen.
TSize clientSizeOf(int windowSize, TSize fullScreenClient);
TScale scaleOf(int windowSize, TSize fullScreenClient);

// The sizes the options list offers on a screen, in list order (values 1..5).
std::vector<int> offeredWindowSizes(TSize screen);

// Card size and drawing mode: 1 stored bitmaps with a drawn border, 0 stretched pictures,
// 2 large pictures.
struct TCardSize {
    int width = 0, height = 0, mode = 1;
};
TCardSize cardSizeFor(double k, bool wideDeck);

} // namespace vantor
