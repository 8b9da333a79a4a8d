#pragma once

// Where the working's window goes and how large it is, for every front end:
// the front end gives the rectangles and the font's metrics, in its own
// pixels, and moves and sizes its window as told.

#include <optional>

namespace kvamel::model {

struct rectangle {
    int left = 0, top = 0, width = 0, height = 0;
};
struct point {
    int x = 0, y = 0;
    bool operator==(const point&) const = default;
};
struct extent {
    int width = 0, height = 0;
    bool operator==(const extent&) const = default;
};

// Room for the longest working line of the formulas, in characters and lines.
inline constexpr int working_columns = 56, working_rows = 12;
// Between the calculator window and its working, in pixels at 96 dpi.
inline constexpr int working_gap = 8;
// Superscript exponents read better a little larger than the window font.
inline constexpr double working_font_scale = 1.25;

// The text's size in the working's window, from the width of one character
// and the height of one line of its font.
extent working_size(int character_width, int line_height);

// Where the working's window of `size` (with its frame) goes beside its
// calculator window (with its frame): to the right, else to the left, else
// below, whichever lies wholly on the screen's free area; where none does, to
// the right as far as the screen allows. Without a known screen, to the
// right. `dpi` scales the gap.
point place_working(const rectangle& calculator, extent size, const std::optional<rectangle>& screen, int dpi = 96);

}  // namespace kvamel::model
