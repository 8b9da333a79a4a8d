// The layout tables: sound as data, and the orders and groups the front ends
// build them in.

#include "model/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace kvamel::model;

namespace {

// Turning the pointers into strings lets a whole order be compared with a list of literals in one
// expectation, and a failure then prints the control names instead of addresses.
std::vector<std::string> names(const std::vector<const control*>& controls) {
    std::vector<std::string> out;
    for (const control* c : controls) out.emplace_back(c->name);
    return out;
}

// Comparing with an empty list, rather than asking whether the result is empty, makes a failure
// print the problems that were found.
TEST(layouts, are_sound) {
    for (const window_layout* l : layouts()) EXPECT_EQ(layout_problems(*l), std::vector<std::string>{}) << l->name;
}

// The comparison is by address, so a lookup must return the very table the accessor gives, not an
// equal copy. A name that belongs to no window gives null.
TEST(layouts, are_found_by_name) {
    EXPECT_EQ(find_layout("Форма3"), &start_layout());
    EXPECT_EQ(find_layout("form1"), &powers_layout());
    EXPECT_EQ(find_layout("form2"), &progressions_layout());
    EXPECT_EQ(find_layout("form3"), nullptr);
}

// One fault of each kind that the check must name.
constexpr control broken_controls[] = {
    {0, "Рамка1", control_kind::frame, window, "Рамка", 0, 0, 100, 100},
    {1, "s", control_kind::input_field, "Рамка1", "", 0, 0, 10, 10},
    {1, "Метка1", control_kind::caption_label, "s", "Введите", 0, 0, 10, 10},
    {2, "s", control_kind::caption_label, "Рамка2", "", 0, 0, 10, 10},
    {3, "rez1", control_kind::result_label, window, "", 0, 0, 0, 10},
    {4, "Комманда1", control_kind::command_button, window, "", 0, 0, 10, 10, plain, "form9"},
    {5, "Комманда2", control_kind::command_button, window, "", 0, 0, 10, 10, plain, nullptr, true},
};
// The first name must be a caption label and the second an input field. Here rez1 is a result
// label and Метка1 a label, so this one entry yields two problems.
constexpr prompt broken_prompts[] = {{"rez1", "Метка1"}};
// Both halves are wrong again: s exists but is no result label, and no control is called nowhere.
constexpr result broken_results[] = {{"s", "nowhere"}};
constexpr window_layout broken{"broken", "", 100, 100, broken_controls, broken_prompts, broken_results};

TEST(layouts, problems_are_each_named) {
    // The whole list is compared, so the order counts too: problems by control in table order,
    // then those of the prompts, then those of the results. A duplicate is reported at its second
    // holder: tab index 1 is first used by s, so Метка1 is named. One control can appear twice, as
    // Метка1 does for its tab index and its parent.
    const std::vector<std::string> expected = {
        "a tab index used twice: Метка1",
        "a parent that is not a frame of the window: Метка1",
        "a name used twice or missing: s",
        "a parent that is not a frame of the window: s",
        "an empty box: rez1",
        "a button that opens no window: Комманда1",
        "selectable text that is no label: Комманда2",
        "a prompt that is not a label: rez1",
        "a prompt for no field: Метка1",
        "a result that is not a result label: s",
        "a result named by no label: nowhere",
    };
    EXPECT_EQ(layout_problems(broken), expected);
}

// A control may name a frame as its parent, so with the frames first that parent already exists
// when the control is made.
TEST(layouts, frames_are_made_first_then_tab_order) {
    const auto order = names(creation_order(progressions_layout()));
    // This stops the test before the indexing below could read past the end of a short list.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "Рамка1");
    EXPECT_EQ(order[1], "Рамка2");
    EXPECT_EQ(order[2], "Метка1");
    EXPECT_EQ(order.back(), "Метка16");

    const auto form1 = names(creation_order(powers_layout()));
    EXPECT_EQ(form1[0], "степень");
    EXPECT_EQ(form1[1], "Рамка1");
    EXPECT_EQ(form1[2], "s");
}

// Out of order, with two frames, and a tab index used twice that keeps its
// table order.
constexpr control shuffled_controls[] = {
    {5, "Метка2", control_kind::caption_label, "Рамка2", "", 0, 0, 10, 10},
    {4, "Рамка2", control_kind::frame, window, "", 0, 0, 100, 100},
    {1, "Комманда1", control_kind::command_button, window, "", 0, 0, 10, 10},
    {3, "s2", control_kind::input_field, "Рамка2", "", 0, 0, 10, 10},
    {0, "s1", control_kind::input_field, window, "", 0, 0, 10, 10},
    {3, "Метка1", control_kind::caption_label, window, "", 0, 0, 10, 10},
    {2, "Рамка1", control_kind::frame, window, "", 0, 0, 100, 100},
};
// The prompts and results are left out, as the two orders tested with this table need only its
// controls.
constexpr window_layout shuffled{"shuffled", "", 100, 100, shuffled_controls};

TEST(layouts, orders_are_stable_by_tab_index) {
    // The frames have tab indexes 2 and 4 and still come before s1 with 0. Then s2 and Метка1
    // share index 3, and s2 goes first because its row is earlier in the table; a sort that is not
    // stable could swap them.
    EXPECT_EQ(names(creation_order(shuffled)),
              (std::vector<std::string>{"Рамка1", "Рамка2", "s1", "Комманда1", "s2", "Метка1", "Метка2"}));
    // The labels and frames drop out, which leaves tab indexes 0, 1 and 3.
    EXPECT_EQ(names(focus_chain(shuffled)), (std::vector<std::string>{"s1", "Комманда1", "s2"}));
    // Every window: its frames by tab index, then the rest by tab index.
    for (const window_layout* l : layouts()) {
        // The expected order is built without sorting: each tab value is counted up and the table
        // scanned for it, so equal indexes keep their table order. A control with a tab index
        // outside 0 to 99 would be missing here and fail the comparison, so raise the bound if a
        // window needs more.
        std::vector<std::string> frames, rest;
        for (int tab = 0; tab < 100; ++tab)
            for (const control& c : l->controls)
                if (c.tab == tab) (c.kind == control_kind::frame ? frames : rest).emplace_back(c.name);
        frames.insert(frames.end(), rest.begin(), rest.end());
        EXPECT_EQ(names(creation_order(*l)), frames) << l->name;
    }
}

// The chain runs on across frames: in the powers window s stands in степень and st1 in Рамка1, yet
// both are in one list. Labels have tab indexes as well but take no focus.
TEST(layouts, focus_goes_through_fields_and_buttons_in_tab_order) {
    EXPECT_EQ(names(focus_chain(start_layout())), (std::vector<std::string>{"Комманда1", "Комманда2"}));
    EXPECT_EQ(names(focus_chain(powers_layout())),
              (std::vector<std::string>{"s", "Комманда1", "st1", "st2", "Комманда2"}));
    EXPECT_EQ(names(focus_chain(progressions_layout())),
              (std::vector<std::string>{"s", "s1", "s2", "Комманда1", "s4", "s5", "s6", "Комманда2"}));
}

TEST(layouts, captions_of_one_box_and_colour_share_a_font) {
    const auto groups = caption_groups(powers_layout());
    std::vector<std::vector<std::string>> named;
    // Each group becomes a list of names, so the search below matches only a whole group in the
    // same order. One label more or fewer fails it, while groups beyond the four expected ones are
    // allowed.
    for (const auto& g : groups) named.push_back(names(g));
    const std::vector<std::string> powers{"x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9", "x10"};
    const std::vector<std::string> short_formulas{"yp1", "Метка5", "Метка8", "Метка9", "Метка12", "Метка13"};
    const std::vector<std::string> long_formulas{"Метка6", "Метка7", "Метка10", "Метка11", "Метка14", "Метка15"};
    const std::vector<std::string> prompts_ab{"Метка3", "Метка4"};
    for (const auto& expected : {powers, short_formulas, long_formulas, prompts_ab})
        EXPECT_NE(std::find(named.begin(), named.end(), expected), named.end()) << expected.front();
    // Labels only: no result, field, frame or button takes part.
    for (const auto& g : groups)
        for (const control* c : g)
            EXPECT_TRUE(c->kind == control_kind::caption_label || c->kind == control_kind::badge) << c->name;
}

// A column row as "frame: caption | value", "" for none.
std::vector<std::string> rows_of(const window_layout& layout) {
    // A row's frame and caption may be null, but its value is read unchecked, so every row must
    // have one. The blank after a caption is added with it, which is why a button's row reads
    // "Рамка1: | Комманда1" with a single blank.
    std::vector<std::string> out;
    for (const column_row& r : column_rows(layout))
        out.push_back(std::string(r.frame ? r.frame->name : "") + ": " +
                      (r.caption ? std::string(r.caption->name) + " " : "") + "| " + r.value->name);
    return out;
}

TEST(layouts, a_column_stands_frames_in_tab_order_prompts_then_buttons_then_results_in_writing_order) {
    // No control here has a frame. A label that captions nothing stands in the value's place, with
    // no caption of its own.
    EXPECT_EQ(rows_of(start_layout()), (std::vector<std::string>{": | Комманда1", ": | Комманда2", ": | Метка1",
                                                                 ": | Метка2", ": | Метка3", ": | Метка4"}));
    // Метка16 belongs to no frame, so it follows the rows of both frames.
    EXPECT_EQ(rows_of(progressions_layout()),
              (std::vector<std::string>{"Рамка1: Метка1 | s", "Рамка1: Метка2 | s1", "Рамка1: Метка3 | s2",
                                        "Рамка1: | Комманда1", "Рамка1: Метка4 | rez1", "Рамка1: Метка5 | rez2",
                                        "Рамка2: Метка6 | s4", "Рамка2: Метка7 | s5", "Рамка2: Метка8 | s6",
                                        "Рамка2: | Комманда2", "Рамка2: Метка9 | rez3", "Рамка2: Метка10 | rez4",
                                        ": | Метка16"}));
    const std::vector<std::string> powers = rows_of(powers_layout());
    const std::vector<std::string> head{"степень: Метка1 | s", "степень: | Комманда1", "степень: | Метка2",
                                        "степень: x2 | rez2", "степень: x3 | rez3"};
    // Only the first five rows are compared. Row 3 holds x2, so the nine powers up to x10 end at
    // row 11 and Рамка1 begins at row 12, the first index checked below.
    EXPECT_EQ(std::vector<std::string>(powers.begin(), powers.begin() + head.size()), head);
    // The formulas in the order they are written, not as their columns stand.
    EXPECT_EQ(powers[12], "Рамка1: Метка3 | st1");
    // From here r1, r2 and so on follow one another, with number n at row 14 + n: r2 at 16 and r7
    // at 21.
    EXPECT_EQ(powers[15], "Рамка1: yp1 | r1");
    EXPECT_EQ(powers[16], "Рамка1: Метка5 | r2");
    EXPECT_EQ(powers[21], "Рамка1: Метка6 | r7");
    EXPECT_EQ(powers.back(), ": | Метка16");
}

TEST(layouts, a_column_holds_every_control_but_the_frames_once) {
    for (const window_layout* l : layouts()) {
        // A multiset keeps repeats, so a control placed in two rows makes the comparison fail; a
        // plain set would hide it.
        std::multiset<std::string> placed;
        for (const column_row& r : column_rows(*l)) {
            if (r.caption) placed.insert(r.caption->name);
            placed.insert(r.value->name);
            if (r.frame) {
                // The string_view makes this a comparison of characters, not of addresses.
                EXPECT_EQ(std::string_view(r.frame->name), r.value->parent) << r.value->name;
            }
        }
        std::multiset<std::string> expected;
        for (const control& c : l->controls)
            if (c.kind != control_kind::frame) expected.insert(c.name);
        EXPECT_EQ(placed, expected) << l->name;
    }
}

TEST(layouts, boxes_in_the_window_add_the_frame_offset) {
    const window_layout& form1 = powers_layout();
    // The table holds positions relative to the parent, so the frame's left and top are added
    // while width and height stay as they are. Метка16 stands in the window itself and has no
    // offset to add.
    EXPECT_EQ(box_in_window(form1, *find_control(form1, "rez10")), (box{4320, 1800, 1335, 255}));
    EXPECT_EQ(box_in_window(form1, *find_control(form1, "st2")), (box{3360, 2640, 1095, 285}));
    EXPECT_EQ(box_in_window(form1, *find_control(form1, "Метка16")), (box{5280, 5400, 1695, 375}));
}

TEST(layouts, twips_become_pixels_at_any_density) {
    EXPECT_EQ(to_pixels(1335), 89);
    EXPECT_EQ(to_pixels(1335, 96), 89);
    // A twip is 1/1440 inch, so 1335 × 144 / 1440 is 133.5 and the half pixel is dropped. At 96
    // dpi, which is also the default, the result is exactly 89.
    EXPECT_EQ(to_pixels(1335, 144), 133);
    EXPECT_EQ(to_pixels(1440, 120), 120);
}

TEST(layouts, captions_are_trimmed_of_blanks) {
    EXPECT_EQ(trimmed(" x2"), "x2");
    EXPECT_EQ(trimmed("         Sn"), "Sn");
    // Only the ends are trimmed; the two blanks inside the caption stay.
    EXPECT_EQ(trimmed("Введите  A1 "), "Введите  A1");
    EXPECT_EQ(trimmed("   "), "");
}

TEST(layouts, the_start_window_shows_the_contact_address_and_site) {
    const control* note = find_control(start_layout(), "Метка3");
    // A missing label ends the test here, before its caption is read through a null pointer.
    ASSERT_NE(note, nullptr);
    const std::string caption = note->caption;
    EXPECT_NE(caption.find(KVAMEL_CONTACT_EMAIL), std::string::npos);
    EXPECT_NE(caption.find(KVAMEL_WEBSITE_URL), std::string::npos);
}

}  // namespace
