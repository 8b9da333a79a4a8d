// The model's tables against the hand copy of the layouts.

#include "layout_reference.h"
#include "model/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace kvamel::model;

namespace {

// Gives the word that the hand copy uses for a kind, so the two can be compared as text. A new
// kind needs a case here, or it comes out as "?".
std::string_view kind_name(control_kind kind) {
    switch (kind) {
    case control_kind::frame: return "frame";
    case control_kind::command_button: return "button";
    case control_kind::input_field: return "field";
    case control_kind::caption_label: return "label";
    case control_kind::result_label: return "result";
    case control_kind::badge: return "badge";
    }
    return "?";
}

TEST(layout_reference, every_window_has_the_copied_caption_size_and_controls) {
    // Equal counts, together with a lookup of each copied name, leave no room for an extra window
    // as long as the copied names differ. The control counts below do the same within a window.
    ASSERT_EQ(layouts().size(), std::size(reference::windows));
    for (const reference::expected_window& w : reference::windows) {
        const window_layout* layout = find_layout(w.name);
        ASSERT_NE(layout, nullptr) << w.name;
        EXPECT_STREQ(layout->caption, w.caption);
        EXPECT_EQ(layout->width, w.width) << w.name;
        EXPECT_EQ(layout->height, w.height) << w.name;
        EXPECT_EQ(layout->controls.size(), w.controls.size()) << w.name;
        for (const reference::expected_control& e : w.controls) {
            const control* c = find_control(*layout, e.name);
            ASSERT_NE(c, nullptr) << w.name << '/' << e.name;
            const std::string where = std::string(w.name) + '/' + e.name;
            EXPECT_EQ(kind_name(c->kind), e.kind) << where;
            // A null parent is compared as "", because a string_view must not be built from a null
            // pointer.
            EXPECT_EQ(std::string_view(c->parent ? c->parent : ""), e.parent) << where;
            // A null caption in the copy leaves the caption unchecked; kind, parent and box are
            // still compared.
            if (e.caption != nullptr) {
                EXPECT_STREQ(c->caption, e.caption) << where;
            }
            EXPECT_EQ((box{c->left, c->top, c->width, c->height}), (box{e.left, e.top, e.width, e.height})) << where;
        }
    }
}

}  // namespace
