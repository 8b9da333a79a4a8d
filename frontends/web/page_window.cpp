// The page's windows as the window model sees them: the controller's
// interface answered by the script, and what the page does at each event.

#include "bridge.h"
#include "page.h"

#include "model/caption_fitting.h"
#include "model/spoken.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kvamel::web {

namespace {

using namespace kvamel::model;

// A colour as the script takes it: 0 none, 1 a system colour by index, 2 a
// fixed one as 0xRRGGBB.
std::pair<int, int> colour_of(colour c) {
    if (c == no_colour) return {0, 0};
    if (is_system_colour(c)) return {1, system_index(c)};
    const rgb value = fixed_rgb(c);
    return {2, (value.red << 16) | (value.green << 8) | value.blue};
}

const char* kind_name(control_kind kind) {
    switch (kind) {
    case control_kind::frame: return "frame";
    case control_kind::command_button: return "button";
    case control_kind::input_field: return "field";
    case control_kind::caption_label: return "caption";
    case control_kind::result_label: return "result";
    case control_kind::badge: return "badge";
    }
    return "caption";
}

// Names joined by a tab: how a group of controls crosses to the script.
std::string joined(const std::vector<const control*>& controls) {
    std::string names;
    for (const control* c : controls) {
        if (!names.empty()) names += '\t';
        names += c->name;
    }
    return names;
}

// The page's fonts have no condensed faces that the canvas could measure, so
// a narrower stretch never fits and the caption search goes down in size instead.
bool measurable(const font_choice& font) { return font.stretch == 100; }

// A window as the controller sees it: each call goes to the script.
class page_view final : public window_view {
public:
    explicit page_view(const window_layout& layout) : layout_(layout) {}

    std::string field_text(std::string_view field) override {
        return taken(page_field_text(layout_.name, std::string(field).c_str()));
    }
    bool result_fits(std::string_view label, std::string_view text, const font_choice& f, double wide,
                     double tall) override {
        return page_result_fits(layout_.name, std::string(label).c_str(), std::string(text).c_str(), f.size, f.pixels,
                                wide, tall) != 0;
    }
    void show_result(std::string_view label, const result_view& r) override {
        const std::string name(label);
        page_set_font(layout_.name, name.c_str(), r.font.size, r.font.pixels, r.font.stretch);
        page_write_result(layout_.name, name.c_str(), r.shown.c_str(), r.tooltip.c_str(), r.description.c_str(),
                          r.stale, r.has_working);
    }
    void mark_field(std::string_view field, std::string_view note) override {
        page_mark(layout_.name, std::string(field).c_str(), std::string(note).c_str());
    }
    void show_note(std::string_view field, std::string_view note) override {
        page_show_note(layout_.name, std::string(field).c_str(), std::string(note).c_str());
    }
    void show_message(std::string_view button, std::string_view title, std::string_view text) override {
        page_report(layout_.name, std::string(button).c_str(), std::string(title).c_str(), std::string(text).c_str());
    }
    void put_on_clipboard(std::string_view text) override { page_copy(std::string(text).c_str()); }
    void show_working(std::string_view title, std::string_view text) override {
        page_working(layout_.name, std::string(title).c_str(), std::string(text).c_str());
    }
    void announce(std::string_view text) override { page_announce(std::string(text).c_str()); }
    // The page's fonts have no condensed faces that the canvas could measure.
    bool draws_condensed() const override { return false; }

private:
    const window_layout& layout_;
};

struct window_state {
    explicit window_state(const window_layout& layout) : view(layout), controller(layout, view) {}
    page_view view;
    window_controller controller;
};

window_state& state_of(const window_layout& layout) {
    static std::vector<std::unique_ptr<window_state>> states(layouts().size());
    std::size_t i = 0;
    while (layouts()[i] != &layout) ++i;
    if (!states[i]) states[i] = std::make_unique<window_state>(layout);
    return *states[i];
}

void fit_fonts(const window_layout& layout) {
    // The browser's interface font at the size of a desktop dialog font,
    // made smaller where a line of it would not fit a field or a label row;
    // the style sheet gives fields a 1 px frame.
    // In one column the rows grow with their text, so no box bounds the
    // font: one readable on a phone held at arm's length.
    const font_choice platform{9, false, 100};
    const bool narrow = page_narrow() != 0;
    const font_choice window_font =
        narrow ? font_choice{16, true, 100} : model::window_font(platform, 1, [&](const font_choice& f) {
            return page_line_height(layout.name, f.size, f.pixels);
        });
    page_set_window_font(layout.name, window_font.size, window_font.pixels);

    // The script measures each caption at its element, a group at a time.
    class captions final : public caption_view {
    public:
        explicit captions(const window_layout& layout) : layout_(layout) {}
        bool captions_fit(const caption_question& q, const font_choice& f, double wide, double tall) override {
            return measurable(f) && page_captions_fit(layout_.name, joined(q.controls).c_str(), f.size, f.pixels,
                                                      f.stretch, wide, tall) != 0;
        }
        void use_font(const caption_question& q, const font_choice& f, bool changed) override {
            if (changed) page_set_font(layout_.name, joined(q.controls).c_str(), f.size, f.pixels, f.stretch);
        }
        bool draws_condensed() const override { return false; }

    private:
        const window_layout& layout_;
    } view(layout);
    fit_captions(layout, window_font, {double(badge_points), false, 100}, view);
    state_of(layout).controller.set_window_font(window_font, !narrow);
}

// Each coloured label's text colour: the first of the scheme's colours, its
// texts before its faces, that is readable on the label's actual background.
// The style sheet pairs every label background with CanvasText, so it leads.
void choose_text_colours(const window_layout& layout) {
    static constexpr const char* colours[] = {"CanvasText", "FieldText", "ButtonText", "HighlightText",
                                              "MarkText",   "LinkText",  "Canvas",     "Field",
                                              "ButtonFace", "Highlight", "Mark"};
    const auto measured = [&](const char* control, const char* css) {
        const int packed = page_rgb(layout.name, control, css);
        return rgb{(packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF};
    };
    // System colours are the same for every control; measured once.
    std::vector<rgb> candidates;
    for (const control& c : layout.controls) {
        const bool label = c.kind == control_kind::caption_label || c.kind == control_kind::result_label;
        if (!label || c.colours_font.back == no_colour) continue;
        if (candidates.empty())
            for (const char* css : colours) candidates.push_back(measured("", css));
        const std::size_t chosen = readable_choice(measured(c.name, ""), candidates);
        page_set_text_colour(layout.name, c.name, colours[chosen]);
    }
}

}  // namespace

void describe(const window_layout& layout) {
    page_describe_window(layout.name, layout.caption, to_pixels(layout.width), to_pixels(layout.height),
                         &layout == &start_layout(), button_caption_air, badge_points);
    for (const control* c : creation_order(layout)) {
        const auto [back_kind, back] = colour_of(c->colours_font.back);
        const auto [text_kind, text] = colour_of(c->colours_font.text);
        const std::string description =
            c->kind == control_kind::result_label ? spoken_result_name(layout, c->name) : std::string();
        // A caption said otherwise than it reads: the page draws it for the
        // eye and gives screen readers the words.
        const std::string spoken = spoken_caption(layout, c->name);
        const bool in_words = c->kind == control_kind::caption_label && spoken != trimmed(c->caption);
        page_describe_control(c->name, kind_name(c->kind), c->parent, c->caption, to_pixels(c->left), to_pixels(c->top),
                              to_pixels(c->width), to_pixels(c->height), back_kind, back, text_kind, text,
                              c->colours_font.font == font_kind::badge, c->selectable,
                              in_words ? spoken.c_str() : nullptr,
                              c->kind == control_kind::result_label ? description.c_str() : nullptr);
    }
    for (const control* c : focus_chain(layout)) page_describe_focus(c->name);
    for (const prompt& p : layout.prompts) page_describe_prompt(p.label, p.field);
    for (const column_row& r : column_rows(layout))
        page_describe_row(r.caption ? r.caption->name : nullptr, r.value->name);
}

namespace {

// Before the first window: the page goes to one column where the widest
// window would not fit.
void arrange_page() {
    int widest = 0;
    for (const window_layout* l : layouts()) widest = std::max(widest, to_pixels(l->width));
    page_arrange(std::string(back_command).c_str(), widest);
}

}  // namespace

namespace {

// The page's side of the application controller: a window is drawn once,
// when the controller has it made, and brought up at every opening.
class page_application : public application_view {
public:
    void make_window(const window_layout& layout) override {
        static const bool arranged = (arrange_page(), true);
        (void)arranged;
        describe(layout);
        page_draw();
        fit_fonts(layout);
        choose_text_colours(layout);
    }
    void open_window(const window_layout& layout) override { page_raise(layout.name); }
};

application_controller& application() {
    static page_application view;
    static application_controller controller(view);
    return controller;
}

bool drawn(const window_layout& layout) { return application().is_made(layout); }

}  // namespace

void show_window(const window_layout& layout) { application().open(layout); }

void click(std::string_view window, std::string_view button) {
    const window_layout* layout = find_layout(window);
    if (layout == nullptr || application().press(*layout, button)) return;
    if (calculator_for(*layout, button) != nullptr) {
        // Asked at the first press, not at start: the browser is slow to tell.
        static const bool separator_known = (use_browser_separator(), true);
        (void)separator_known;
        state_of(*layout).controller.press(button);
    }
}

void edited(const window_layout& layout, std::string_view field) { state_of(layout).controller.field_edited(field); }

void relayout(std::string_view window) {
    if (const window_layout* layout = find_layout(window); layout && drawn(*layout)) fit_fonts(*layout);
}

void recolour(std::string_view window) {
    if (const window_layout* layout = find_layout(window); layout && drawn(*layout)) choose_text_colours(*layout);
}

void result_menu(std::string_view window, std::string_view label, bool touch) {
    const window_layout* layout = find_layout(window);
    if (layout == nullptr) return;
    const menu_screen screen = touch ? menu_screen::touch : menu_screen::desktop;
    for (const menu_item& item : state_of(*layout).controller.menu_of(label, screen))
        page_menu_item(static_cast<int>(item.command), std::string(item.text).c_str(),
                       std::string(item.shortcut).c_str(), item.enabled);
}

void choose(std::string_view window, std::string_view label, int command) {
    const window_layout* layout = find_layout(window);
    if (layout == nullptr) return;
    for (const menu_item& item : state_of(*layout).controller.menu_of(label))
        if (static_cast<int>(item.command) == command) state_of(*layout).controller.choose(label, item.command);
}

bool key(std::string_view window, std::string_view focused, const key_press& pressed) {
    const window_layout* layout = find_layout(window);
    return layout != nullptr && state_of(*layout).controller.key(pressed, focused);
}

}  // namespace kvamel::web
