// The caption font search against a caption whose width grows with size and
// stretch: it must find the first font, largest size and widest stretch
// first, that a plain walk over every font would find.

#include "model/fitting.h"

#include <gtest/gtest.h>

#include <cmath>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace kvamel::model;

namespace {

// A caption of `chars` characters, each 0.6 of the size wide at full stretch,
// one line of 1.2 sizes tall, in a box of `width` x `height`.
struct caption {
    double chars, width, height;
    double wide_at(const font_choice& f) const { return chars * 0.6 * f.size * f.stretch / 100.0; }
    bool fits(const font_choice& f, double wide, double tall) const {
        return wide_at(f) <= width / wide && 1.2 * f.size <= height / tall;
    }
};

// The same caption measured as a hinting font engine measures: each
// character's advance rounded to whole pixels, the line height too, so that
// widths grow in steps and a shrunk box guesses wrong now and then.
struct hinted_caption {
    double chars, width, height;
    bool fits(const font_choice& f, double wide, double tall) const {
        const double advance = std::round(0.6 * f.size * f.stretch / 100.0 + (int(f.size * 2) % 3 == 0 ? 0.4 : 0));
        return chars * advance <= width / wide && std::ceil(1.2 * f.size) <= height / tall;
    }
};

template <class Caption>
std::optional<font_choice> first_by_walking(const Caption& c, font_choice start) {
    for (font_choice f = start;;) {
        for (int stretch = 100; stretch >= narrowest_stretch; stretch -= stretch_step) {
            font_choice at = f;
            at.stretch = stretch;
            if (c.fits(at, 1, 1)) return at;
        }
        if (!smaller(f)) return std::nullopt;
    }
}

TEST(font_fitting, a_caption_that_fits_keeps_its_font) {
    const caption c{5, 100, 20};
    const fitted_font f =
        fit_font({9}, [&](const font_choice& font, double w, double t) { return c.fits(font, w, t); });
    EXPECT_FALSE(f.changed);
    EXPECT_EQ(f.font, (font_choice{9}));
}

TEST(font_fitting, finds_what_walking_every_font_finds) {
    int measured_fewer = 0;
    for (double width = 20; width <= 60; width += 0.7) {
        for (const double chars : {6.0, 9.0, 11.0}) {
            const caption c{chars, width, 14};
            int calls = 0;
            const fitted_font f = fit_font({9}, [&](const font_choice& font, double w, double t) {
                ++calls;
                return c.fits(font, w, t);
            });
            const std::optional<font_choice> walked = first_by_walking(c, {9});
            if (walked) {
                EXPECT_EQ(f.font, *walked) << "width " << width << ", " << chars << " characters";
                EXPECT_TRUE(c.fits(f.font, 1, 1));
            }
            EXPECT_EQ(f.changed, !c.fits({9}, 1, 1));
            measured_fewer += calls < 20;
        }
    }
    EXPECT_GT(measured_fewer, 0);  // halving, not a walk over all 6 × 7 fonts
}

TEST(font_fitting, finds_what_walking_every_font_finds_with_hinted_widths) {
    for (double width = 14; width <= 70; width += 0.5) {
        for (const double chars : {4.0, 6.0, 9.0, 11.0}) {
            const hinted_caption c{chars, width, 14};
            const fitted_font f =
                fit_font({9}, [&](const font_choice& font, double w, double t) { return c.fits(font, w, t); });
            if (const std::optional<font_choice> walked = first_by_walking(c, {9})) {
                EXPECT_EQ(f.font, *walked) << "width " << width << ", " << chars << " characters";
                EXPECT_TRUE(c.fits(f.font, 1, 1));
            }
            EXPECT_EQ(f.changed, !c.fits({9}, 1, 1));
        }
    }
}

// A caption that fits at full width half a point down, whose shrunk box
// guesses it must also condense there: the full width is still tried.
TEST(font_fitting, a_guess_too_narrow_still_tries_the_full_width) {
    const fitted_font f = fit_font({10}, [](const font_choice& font, double wide, double tall) {
        if (wide == 1 && tall == 1) return font.size <= 9.5;
        return wide <= 0.96 * tall;
    });
    EXPECT_TRUE(f.changed);
    EXPECT_EQ(f.font, (font_choice{9.5}));
}

// Where nothing is drawn condensed, the test refuses every narrower stretch:
// asked at normal width only, the search finds what the whole search finds
// against such a test, and asks less.
TEST(font_fitting, without_condensed_faces_finds_the_same_font_asking_only_at_normal_width) {
    const fit_test too_narrow_a_guess = [](const font_choice& font, double wide, double tall) {
        if (wide == 1 && tall == 1) return font.size <= 9.5;
        return wide <= 0.96 * tall;
    };
    std::vector<std::pair<std::string, fit_test>> captions{{"a guess too narrow", too_narrow_a_guess}};
    for (double width = 14; width <= 70; width += 1.5) {
        for (const double chars : {4.0, 6.0, 9.0, 11.0}) {
            const std::string name = std::to_string(chars) + " characters in " + std::to_string(width);
            captions.emplace_back(name, [c = caption{chars, width, 14}](const font_choice& f, double w, double t) {
                return c.fits(f, w, t);
            });
            captions.emplace_back("hinted " + name,
                                  [c = hinted_caption{chars, width, 14}](const font_choice& f, double w, double t) {
                                      return c.fits(f, w, t);
                                  });
        }
    }
    int asked_less = 0;
    for (const auto& entry : captions) {
        const std::string& name = entry.first;
        const fit_test& fits = entry.second;
        for (const font_choice start : {font_choice{9}, font_choice{10}, font_choice{12, true}}) {
            int whole = 0;
            int normal = 0;
            bool narrower_asked = false;
            const fitted_font searched = fit_font(start, [&](const font_choice& f, double w, double t) {
                ++whole;
                return f.stretch == 100 && fits(f, w, t);
            });
            const fitted_font walked = fit_font(
                start,
                [&](const font_choice& f, double w, double t) {
                    ++normal;
                    narrower_asked = narrower_asked || f.stretch != 100;
                    return fits(f, w, t);
                },
                false);
            EXPECT_EQ(walked.font, searched.font) << name << " from " << start.size;
            EXPECT_EQ(walked.changed, searched.changed) << name << " from " << start.size;
            EXPECT_FALSE(narrower_asked) << name << " from " << start.size;
            EXPECT_LE(normal, whole) << name << " from " << start.size;
            asked_less += normal < whole;
        }
    }
    EXPECT_GT(asked_less, 0);
}

TEST(font_fitting, the_narrowest_smallest_font_when_nothing_fits) {
    const caption c{40, 10, 14};
    const fitted_font f =
        fit_font({9}, [&](const font_choice& font, double w, double t) { return c.fits(font, w, t); });
    EXPECT_TRUE(f.changed);
    EXPECT_EQ(f.font, (font_choice{smallest_points, false, narrowest_stretch}));
}

TEST(font_fitting, sizes_step_by_half_points_or_whole_pixels_down_to_a_floor) {
    font_choice points{6.5};
    EXPECT_TRUE(smaller(points));
    EXPECT_EQ(points.size, 6.0);
    EXPECT_FALSE(smaller(points));
    EXPECT_EQ(points.size, 6.0);

    font_choice pixels{9, true};
    EXPECT_TRUE(smaller(pixels));
    EXPECT_EQ(pixels.size, 8.0);
    EXPECT_FALSE(smaller(pixels));
}

TEST(font_fitting, the_window_font_shrinks_until_one_line_fits_a_field) {
    // 285 twips is 19 pixels, less a frame of 2 and a margin of 1 at each side: 13.
    const auto line = [](const font_choice& f) { return static_cast<int>(f.size * 1.5); };
    EXPECT_EQ(window_font({8}, 2, line), (font_choice{8}));
    EXPECT_EQ(window_font({10}, 2, line), (font_choice{9}));
    // A label row is 17 pixels: a thin frame leaves the field taller than that.
    EXPECT_EQ(window_font({12}, 0, line), (font_choice{11.5}));
}

TEST(font_fitting, the_window_font_room_grows_with_the_dpi) {
    // At 144 dpi a field is 28 pixels: less a frame of 3 and a margin of 1 at each side, 20.
    const auto line = [](const font_choice& f) { return static_cast<int>(f.size * 1.5); };
    EXPECT_EQ(window_font({13}, 3, line, 144), (font_choice{13}));
    EXPECT_EQ(window_font({14}, 3, line, 144), (font_choice{13.5}));
    EXPECT_EQ(window_font({14}, 3, line), (font_choice{7.5})) << "the same frame at 96 dpi";
    // A label row there is 25 pixels, less than a frameless field leaves.
    EXPECT_EQ(window_font({18}, 0, line, 144), (font_choice{17}));
}

}  // namespace

namespace {

// Results in a box 40 units wide: each character 0.6 of the size at full stretch.
bool result_fits(std::string_view text, const font_choice& f, double wide, double tall) {
    return text.size() * 0.6 * f.size * f.stretch / 100.0 <= 40 / wide && 1.2 * f.size <= 14 / tall;
}

TEST(result_fitting, results_that_fit_keep_the_start_font) {
    EXPECT_EQ(shared_result_font({9}, {"4", "16", "1024"}, result_fits), (font_choice{9}));
    EXPECT_EQ(shared_result_font({9}, {}, result_fits), (font_choice{9}));
}

TEST(result_fitting, shortened_results_share_the_smallest_font_found) {
    const font_choice seven =
        fit_font({9}, [](const font_choice& f, double w, double t) { return result_fits("1234567890", f, w, t); }).font;
    const font_choice twelve = fit_font({9}, [](const font_choice& f, double w, double t) {
                                   return result_fits("123456789012", f, w, t);
                               }).font;
    ASSERT_TRUE(smaller_than(twelve, seven));
    EXPECT_EQ(shared_result_font({9}, {"1", "1234567890", "123456789012", "12"}, result_fits), twelve);
    EXPECT_EQ(shared_result_font({9}, {"123456789012", "1234567890"}, result_fits), twelve);
}

TEST(result_fitting, a_text_too_long_for_any_font_gets_the_floor) {
    EXPECT_EQ(shared_result_font({9}, {"1", std::string(40, '7')}, result_fits),
              (font_choice{smallest_points, false, narrowest_stretch}));
}

TEST(result_fitting, smaller_means_smaller_size_then_narrower) {
    EXPECT_TRUE(smaller_than({8}, {9}));
    EXPECT_TRUE(smaller_than({9, false, 80}, {9, false, 85}));
    EXPECT_FALSE(smaller_than({9, false, 100}, {8.5, false, 75}));
    EXPECT_FALSE(smaller_than({9}, {9}));
}

}  // namespace
