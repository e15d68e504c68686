/*
 * Turns the pixel where a finger landed into the pixel it acts on. fingerTarget scans the window's
 * pixels in a disc around the landing point, asks controlAt which control holds each, and keeps
 * the nearest hit. The landing point comes back unchanged unless one small control wins outright.
 */
#include "screens/finger_reach.h"

#include "platform/drawing/window_size.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace plix {

namespace {

// Outline corners are pixels, hence the + 1: corners at x = 10 and x = 29 span 20 columns, which
// is not small for a side of 20. One short dimension is enough. The outline must not be empty.
bool small(const ControlArea& control, int side) {
    const auto outline = control.outline();
    const auto [left, right] = std::minmax_element(outline.begin(), outline.end(),
                                                   [](Point a, Point b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(outline.begin(), outline.end(),
                                                   [](Point a, Point b) { return a.y < b.y; });
    return right->x - left->x + 1 < side || bottom->y - top->y + 1 < side;
}

// The first control whose press area holds the pixel, or controls.size().
std::size_t controlAt(std::span<const ControlArea> controls, int x, int y) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].press().contains(x, y)) {
            return i;
        }
    }
    return controls.size();
}

} // namespace

Point fingerTarget(std::span<const ControlArea> controls, Point at, int reach) {
    const std::size_t none = controls.size();
    if (reach <= 0 || controlAt(controls, at.x, at.y) != none) {
        return at;
    }
    // The pixels within reach, in the window, looked at one by one: a few hundred at most.
    long long nearest = LLONG_MAX;
    std::size_t nearestControl = none;
    bool tied = false;
    Point nearestPixel = at;
    const long long reachSquared = static_cast<long long>(reach) * reach;
    for (int y = std::max(at.y - reach, 0); y <= std::min(at.y + reach, ClientHeight - 1); ++y) {
        for (int x = std::max(at.x - reach, 0); x <= std::min(at.x + reach, ClientWidth - 1); ++x) {
            const long long dx = x - at.x;
            const long long dy = y - at.y;
            const long long distance = dx * dx + dy * dy;
            // Equal distances pass on purpose, so that a second control just as near is noticed
            // below.
            if (distance > reachSquared || distance > nearest) {
                continue;
            }
            const std::size_t control = controlAt(controls, x, y);
            if (control == none) {
                continue;
            }
            if (distance < nearest) {
                nearest = distance;
                nearestControl = control;
                nearestPixel = {x, y};
                tied = false;
            } else if (control != nearestControl) {
                // The same control at an equal distance changes nothing, so its topmost, then
                // leftmost pixel stays.
                tied = true;
            }
        }
    }
    // Size is tested only on the winner, so a nearer large control keeps a small one behind it
    // from being chosen.
    if (nearestControl == none || tied || !small(controls[nearestControl], 2 * reach)) {
        return at;
    }
    return nearestPixel;
}

} // namespace plix
