#include "model/colours.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kvamel::model;

namespace {

TEST(colours, system_colours_carry_their_index) {
    EXPECT_TRUE(is_system_colour(active_border));
    EXPECT_EQ(system_index(active_border), 10);
    EXPECT_EQ(system_index(inactive_caption_text), 19);
    EXPECT_FALSE(is_system_colour(red));
    EXPECT_FALSE(is_system_colour(no_colour));
}

TEST(colours, fixed_colours_are_blue_green_red_from_the_top) {
    EXPECT_EQ(fixed_rgb(red), (rgb{255, 0, 0}));
    EXPECT_EQ(fixed_rgb(0x00336699), (rgb{0x99, 0x66, 0x33}));
}

TEST(colours, contrast_ratios_are_those_of_wcag) {
    EXPECT_DOUBLE_EQ(contrast_ratio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(contrast_ratio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(contrast_ratio({120, 30, 200}, {120, 30, 200}), 1.0);
    // White on #979797 is the unreadable prompt of a darker scheme.
    EXPECT_NEAR(contrast_ratio({255, 255, 255}, {0x97, 0x97, 0x97}), 2.92, 0.01);
    EXPECT_NEAR(contrast_ratio({255, 0, 0}, {255, 255, 255}), 4.0, 0.01);
}

TEST(colours, readable_text_takes_the_first_readable_candidate_else_the_clearest) {
    const rgb black{0, 0, 0}, white{255, 255, 255}, grey{0x97, 0x97, 0x97}, dark_grey{0x40, 0x40, 0x40};
    const rgb light_blue{191, 205, 219};
    struct row {
        const char* what;
        rgb back;
        std::vector<rgb> candidates;
        rgb expected;
    } rows[] = {
        {"the preferred one when readable", white, {dark_grey, black}, dark_grey},
        {"passes over an unreadable first", black, {black, dark_grey, light_blue, white}, light_blue},
        {"the clearest when none is readable", grey, {grey, white, dark_grey}, dark_grey},
        {"a single candidate whatever it is", black, {black}, black},
    };
    for (const row& r : rows) EXPECT_EQ(readable_text(r.back, r.candidates), r.expected) << r.what;
}

}  // namespace
