// The working's window: its size from the font, and where it goes beside its
// calculator window on a screen.

#include "model/placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace kvamel::model;

namespace {

TEST(working_size, fifty_six_characters_by_twelve_lines) {
    EXPECT_EQ(working_size(7, 16), (extent{392, 192}));
    EXPECT_EQ(working_size(9, 20), (extent{504, 240}));
    EXPECT_DOUBLE_EQ(working_font_scale, 1.25);
}

struct placing_case {
    const char* name;
    rectangle calculator;
    extent size;
    std::optional<rectangle> screen;
    int dpi;
    point expected;
};

class placing_test : public ::testing::TestWithParam<placing_case> {};

TEST_P(placing_test, goes_where_the_screen_has_room) {
    const placing_case& c = GetParam();
    EXPECT_EQ(place_working(c.calculator, c.size, c.screen, c.dpi), c.expected);
}

const rectangle screen{0, 0, 1920, 1040};
const placing_case placing_cases[] = {
    {"to_the_right_with_a_gap_of_eight", {100, 50, 480, 420}, {400, 300}, screen, 96, {588, 50}},
    {"the_gap_grows_with_the_dpi", {100, 50, 480, 420}, {400, 300}, screen, 144, {592, 50}},
    {"the_gap_rounds_to_the_nearest_pixel", {100, 50, 480, 420}, {400, 300}, screen, 114, {590, 50}},
    {"to_the_left_where_the_right_has_no_room", {1400, 50, 480, 420}, {400, 300}, screen, 96, {992, 50}},
    {"below_where_neither_side_has_room", {200, 50, 1500, 420}, {400, 300}, screen, 96, {200, 478}},
    {"kept_on_the_screen_where_nothing_fits", {200, 500, 1500, 420}, {400, 600}, screen, 96, {1520, 440}},
    {"a_window_larger_than_the_screen_at_its_top_left", {0, 0, 1500, 420}, {2000, 1200}, screen, 96, {0, 0}},
    {"on_a_screen_not_at_the_origin", {1950, 50, 480, 420}, {400, 300}, rectangle{1920, 0, 1280, 1024}, 96, {2438, 50}},
    {"without_a_screen_to_the_right", {1400, 50, 480, 420}, {400, 300}, std::nullopt, 96, {1888, 50}},
};

INSTANTIATE_TEST_SUITE_P(windows, placing_test, ::testing::ValuesIn(placing_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
