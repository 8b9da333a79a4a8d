/*
 * Checks how the model tells system colours from fixed ones, unpacks a fixed colour, measures
 * contrast and picks a text colour. The last two are linked: readable_choice returns an index into
 * the candidates, and the expected indexes follow from the contrast of each candidate with the
 * first argument. The tests share no state.
 */
#include "model/colours.h"

#include <gtest/gtest.h>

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
    // The lowest byte is red: 0x99, then 0x66 for green and 0x33 for blue.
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

}  // namespace

namespace {

TEST(colours, the_first_readable_text_colour_is_chosen_else_the_most_readable) {
    const rgb white{255, 255, 255}, black{0, 0, 0}, grey{0x97, 0x97, 0x97}, dark{0x22, 0x20, 0x20};
    // White on the darker scheme's light tone is 2.9:1; its window colour reads.
    const rgb darker_scheme[] = {white, white, dark};
    EXPECT_EQ(readable_choice(grey, darker_scheme), 2u);
    const rgb paired_first[] = {black, dark};
    EXPECT_EQ(readable_choice(white, paired_first), 0u);
    // White reaches about 2.9:1 on the grey and the other two less than 2:1, so the fallback takes
    // index 0.
    const rgb none_reads[] = {white, {0xb0, 0xb0, 0xb0}, {0x70, 0x70, 0x70}};
    EXPECT_EQ(readable_choice(grey, none_reads), 0u);
    const rgb best_of_poor[] = {{0xb0, 0xb0, 0xb0}, white, {0x80, 0x80, 0x80}};
    EXPECT_EQ(readable_choice(grey, best_of_poor), 1u);
    // An empty list also gives 0, so the result alone does not prove that a candidate exists.
    EXPECT_EQ(readable_choice(grey, {}), 0u);
}

}  // namespace
