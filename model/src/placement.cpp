/*
 * Works out the size of the window for workings and where it opens beside a calculator. Right,
 * left and below are tried in that order, and the first place wholly on the screen wins.
 */
#include "model/placement.h"

#include <algorithm>
#include <array>

namespace kvamel::model {

extent working_size(int character_width, int line_height) {
    return {character_width * working_columns, line_height * working_rows};
}

point place_working(const rectangle& calculator, extent size, const std::optional<rectangle>& screen, int dpi) {
    // Rounded to the nearest pixel, as Windows scales its metrics.
    const int gap = (working_gap * dpi + 48) / 96;
    const std::array<point, 3> candidates{{
        {calculator.left + calculator.width + gap, calculator.top},
        {calculator.left - gap - size.width, calculator.top},
        {calculator.left, calculator.top + calculator.height + gap},
    }};
    // Without a screen rectangle there is nothing to test or clamp against, so the right side
    // stands.
    if (!screen) return candidates[0];
    const rectangle& room = *screen;
    const auto fits = [&](point p) {
        return p.x >= room.left && p.y >= room.top && p.x + size.width <= room.left + room.width &&
               p.y + size.height <= room.top + room.height;
    };
    const auto found = std::find_if(candidates.begin(), candidates.end(), fits);
    point at = found != candidates.end() ? *found : candidates[0];
    // std::clamp needs low <= high, hence the std::max: a window 900 wide in a room of 800 starts
    // at the room's left edge.
    at.x = std::clamp(at.x, room.left, std::max(room.left, room.left + room.width - size.width));
    at.y = std::clamp(at.y, room.top, std::max(room.top, room.top + room.height - size.height));
    return at;
}

}  // namespace kvamel::model
