/*
 * Looks up windows and controls in layout tables, checks those tables, and derives from them the
 * orders in which a window's controls are created, focused and listed. The lookups compare names
 * and give null when none matches, and the rest build on them. The lists hold pointers into the
 * layout's own controls, so those controls must outlive them. layout_problems checks what the
 * others take for granted, such as prompts and results naming controls that exist.
 */
#include "model/layout.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace kvamel::model {

namespace {

// A null name matches nothing; comparing a string_view with a null pointer would read through it.
bool named(const char* name, std::string_view wanted) { return name != nullptr && wanted == name; }

bool is_label(control_kind kind) { return kind == control_kind::caption_label || kind == control_kind::badge; }

}  // namespace

const window_layout* find_layout(std::string_view name) {
    for (const window_layout* l : layouts())
        if (named(l->name, name)) return l;
    return nullptr;
}

const control* find_control(const window_layout& layout, std::string_view name) {
    for (const control& c : layout.controls)
        if (named(c.name, name)) return &c;
    return nullptr;
}

// Boxes are stored relative to the parent frame. One step up is enough because layout_problems
// reports frames inside frames. The field s of form1, at 1440, 360 in a frame at 120, 120, comes
// out at 1560, 480. A parent that is not found leaves the box as it stands.
box box_in_window(const window_layout& layout, const control& c) {
    box b{c.left, c.top, c.width, c.height};
    if (c.parent != window) {
        if (const control* frame = find_control(layout, c.parent)) {
            b.left += frame->left;
            b.top += frame->top;
        }
    }
    return b;
}

std::vector<std::string> layout_problems(const window_layout& layout) {
    std::vector<std::string> problems;
    const auto problem = [&](std::string_view what, const char* name) {
        problems.push_back(std::string(what) + ": " + (name ? name : "(none)"));
    };
    std::set<std::string_view> names;
    std::set<int> tabs;
    for (const control& c : layout.controls) {
        // insert reports false for a name already in the set, so the second holder of a name is
        // the one reported. The null test comes first because a string_view cannot be made from a
        // null pointer.
        if (c.name == nullptr || !names.insert(c.name).second) problem("a name used twice or missing", c.name);
        if (!tabs.insert(c.tab).second) problem("a tab index used twice", c.name);
        if (c.parent != window) {
            const control* parent = find_control(layout, c.parent);
            if (parent == nullptr || parent->kind != control_kind::frame)
                problem("a parent that is not a frame of the window", c.name);
        }
        if (c.kind == control_kind::frame && c.parent != window) problem("a frame inside a frame", c.name);
        if (c.caption == nullptr) problem("a control without a caption", c.name);
        if (c.width <= 0 || c.height <= 0) problem("an empty box", c.name);
        // Null means that the control opens nothing. Any other value needs a command button and a
        // name that layouts() lists.
        if (c.opens != nullptr && (c.kind != control_kind::command_button || find_layout(c.opens) == nullptr))
            problem("a button that opens no window", c.name);
        if (c.selectable && !is_label(c.kind)) problem("selectable text that is no label", c.name);
    }
    for (const prompt& p : layout.prompts) {
        const control* label = find_control(layout, p.label);
        const control* field = find_control(layout, p.field);
        if (label == nullptr || label->kind != control_kind::caption_label)
            problem("a prompt that is not a label", p.label);
        if (field == nullptr || field->kind != control_kind::input_field) problem("a prompt for no field", p.field);
    }
    for (const result& r : layout.results) {
        const control* label = find_control(layout, r.label);
        const control* naming = find_control(layout, r.named_by);
        if (label == nullptr || label->kind != control_kind::result_label)
            problem("a result that is not a result label", r.label);
        if (naming == nullptr || naming->kind != control_kind::caption_label)
            problem("a result named by no label", r.named_by);
    }
    return problems;
}

namespace {

// A stable sort by tab index, frames first where `frames_first`: a window
// has a few dozen controls, and a plain insertion sort is far less code for
// the page's WebAssembly than the library's stable sort.
void sort_by_tab(std::vector<const control*>& rows, bool frames_first) {
    // Tabs decide between two frames or two other controls; a frame against another control goes
    // first whatever its tab.
    const auto before = [frames_first](const control* a, const control* b) {
        const bool a_frame = frames_first && a->kind == control_kind::frame;
        const bool b_frame = frames_first && b->kind == control_kind::frame;
        return a_frame != b_frame ? a_frame : a->tab < b->tab;
    };
    // A row moves up while it strictly precedes the one above, so rows with equal keys keep their
    // table order.
    for (std::size_t i = 1; i < rows.size(); ++i)
        for (std::size_t j = i; j > 0 && before(rows[j], rows[j - 1]); --j) std::swap(rows[j], rows[j - 1]);
}

}  // namespace

// Frames come first so that a parent stands before the controls inside it. In form1 the tabs start
// 0, 23, 1, 2: the second frame is moved ahead of the first frame's controls.
std::vector<const control*> creation_order(const window_layout& layout) {
    std::vector<const control*> rows;
    for (const control& c : layout.controls) rows.push_back(&c);
    sort_by_tab(rows, true);
    return rows;
}

// Frames get no precedence here because none are in the chain. For form2 the tabs are 5, 6, 7, 8,
// 16, 17, 18, 23.
std::vector<const control*> focus_chain(const window_layout& layout) {
    std::vector<const control*> chain;
    for (const control& c : layout.controls)
        if (c.kind == control_kind::command_button || c.kind == control_kind::input_field) chain.push_back(&c);
    sort_by_tab(chain, false);
    return chain;
}

// Labels and badges of the same size and colours share a group; the font is not part of the key.
// In form1 the nine captions x2 to x10, all 255 by 255 with one look, form one group. Groups
// follow the order of the map's keys, and members keep creation order.
std::vector<std::vector<const control*>> caption_groups(const window_layout& layout) {
    std::map<std::tuple<int, int, colour, colour>, std::vector<const control*>> alike;
    for (const control* c : creation_order(layout))
        if (is_label(c->kind)) alike[{c->width, c->height, c->colours_font.back, c->colours_font.text}].push_back(c);
    std::vector<std::vector<const control*>> groups;
    for (auto& [key, members] : alike) groups.push_back(std::move(members));
    return groups;
}

std::vector<column_row> column_rows(const window_layout& layout) {
    const std::vector<const control*> ordered = creation_order(layout);
    std::vector<const control*> groups;
    for (const control* c : ordered)
        if (c->kind == control_kind::frame) groups.push_back(c);
    // The null entry stands for the window itself, so controls outside the frames form the last
    // group.
    groups.push_back(nullptr);
    // The control is dereferenced without a test, so the label of each prompt and result must
    // exist in the layout.
    const auto in = [](const control* c, const control* group) {
        return group ? c->parent && std::string_view(c->parent) == group->name : c->parent == nullptr;
    };
    const auto find = [&](const char* name) { return find_control(layout, name); };
    std::vector<const control*> paired;  // captions and values of the two-column rows
    for (const prompt& p : layout.prompts) paired.insert(paired.end(), {find(p.label), find(p.field)});
    for (const result& r : layout.results) paired.insert(paired.end(), {find(r.named_by), find(r.label)});
    // Frames are left out because they appear as the group of a row, not as a row of their own.
    const auto alone = [&](const control* c) {
        return c->kind != control_kind::frame && std::find(paired.begin(), paired.end(), c) == paired.end();
    };
    std::vector<column_row> rows;
    for (const control* group : groups) {
        for (const prompt& p : layout.prompts)
            if (in(find(p.label), group)) rows.push_back({group, find(p.label), find(p.field)});
        // Two passes over the same order: unpaired buttons and fields first, then the remaining
        // unpaired controls. In form1's first frame the button thus follows the prompt row, the
        // heading Метка2 comes next, and the results close the group.
        for (const bool focus : {true, false})
            for (const control* c : ordered)
                if (in(c, group) && alone(c) &&
                    focus == (c->kind == control_kind::command_button || c->kind == control_kind::input_field))
                    rows.push_back({group, nullptr, c});
        for (const result& r : layout.results)
            if (in(find(r.label), group)) rows.push_back({group, find(r.named_by), find(r.label)});
    }
    return rows;
}

// Blanks inside the caption stay: "         Sn" becomes "Sn", but "Введите  A1" keeps both its
// spaces. A caption of nothing but blanks comes out empty.
std::string trimmed(std::string_view caption) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!caption.empty() && blank(caption.front())) caption.remove_prefix(1);
    while (!caption.empty() && blank(caption.back())) caption.remove_suffix(1);
    return std::string(caption);
}

}  // namespace kvamel::model
