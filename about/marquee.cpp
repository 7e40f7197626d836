#include "about/marquee.h"

#include <cmath>

namespace crumvex {

namespace {

constexpr double step = 1.0;
constexpr double edgeTolerance = 1e-07;

}  // namespace

Text marqueeLeft() {
    return "左";
}
Text marqueeRight() {
    return "右";
}

int nextMarqueePosition(int left, int labelWidth, int bandWidth, Text& direction) {
    // The left-edge test comes first and decides alone.
    if (left == 0) {
        direction = marqueeRight();
    } else if (std::fabs(double(left) + double(labelWidth) - double(bandWidth)) <= edgeTolerance) {
        direction = marqueeLeft();
    }
    const double next = direction == marqueeLeft() ? left - step : left + step;
    return int(next);  // truncated toward zero
}

}  // namespace crumvex
