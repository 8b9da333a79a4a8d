#pragma once

// Making texts fit fixed boxes: shorter readings of a result, and the font
// search for captions. The front end answers whether a text fits.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::model {

struct reading {
    std::string text;
    bool exact;  // the same number, only written differently ("1E+14" for "100000000000000")
};

// The readings of a result text ("-1,2100000000000002", "1.6E+308"), best
// first: for n from its count of significant digits down to 1, the number
// rounded half-up to n significant digits on its decimal digits, trailing
// zeros dropped; a plain text stays plain where that needs no placeholder
// zeros and is not longer than E form, an E text stays in E form. Either
// separator is kept; `separator` serves a text that has none. Empty for a
// text that is not a number in these forms.
std::vector<reading> shorter_readings(std::string_view text, std::string_view separator);

// The marker of a rounded result.
inline constexpr std::string_view approx = "\u2248";

// What a result label shows: the whole text when it fits, otherwise the first
// reading that fits, "≈" before a rounded one, otherwise the shortest. The
// separator for a text without one is the result texts' own.
std::string shown_result(std::string_view text, const std::function<bool(std::string_view)>& fits);

// A font as the search sees it: a size in points or pixels and a stretch in
// percent of normal width.
struct font_choice {
    double size;
    bool pixels = false;
    int stretch = 100;
    bool operator==(const font_choice&) const = default;
};

inline constexpr double smallest_points = 6.0;
inline constexpr double smallest_pixels = 8.0;
inline constexpr int narrowest_stretch = 75;
inline constexpr int stretch_step = 5;

// One size down (half a point, or a pixel); false at the floor.
bool smaller(font_choice& font);

// Does the caption fit its box at `font`, the box's width divided by `wide`
// and its height by `tall`? Measuring at the start font in a shrunk box
// stands in, roughly, for measuring at a smaller or condensed font, which is
// far cheaper where each new font costs a font engine.
using fit_test = std::function<bool(const font_choice& font, double wide, double tall)>;

struct fitted_font {
    font_choice font;
    bool changed;  // false: the start font fits as it is
};

// The first font, from `start` on, that `fits` accepts, trying each size
// condensed in steps before going one size down; the narrowest of the
// smallest if none. Where nothing is drawn condensed (`condensed` false),
// `fits` refuses every narrower stretch: each size is then asked at normal
// width only, with the same answer and fewer questions.
fitted_font fit_font(const font_choice& start, const fit_test& fits, bool condensed = true);

// Whether `a` is smaller than `b`: a smaller size, or the same size narrower.
bool smaller_than(const font_choice& a, const font_choice& b);

// Does a result text fit its label at `font`, the box shrunk as for fit_test?
using text_fit_test = std::function<bool(std::string_view text, const font_choice& font, double wide, double tall)>;

// One font for the results of a frame that do not fit at `start`: the first
// font that fits, searched as for captions, of each such text, and the
// smallest of those shared by them all, so that a column stays even.
// The floor of the search where a text fits at no font; then the text is
// rounded at it. `start` itself when every text fits.
font_choice shared_result_font(const font_choice& start, const std::vector<std::string>& texts,
                               const text_fit_test& fits);

// The window font: the platform's default made smaller where one line of it
// would not fit a field (285 twips, less its frame of `field_frame` pixels
// and a pixel of margin on each side) or a label row (255 twips). Pixels at
// `dpi`, for a front end that lays out in device pixels; 96 otherwise.
font_choice window_font(const font_choice& platform, int field_frame,
                        const std::function<int(const font_choice&)>& line_height, int dpi = 96);

}  // namespace kvamel::model
