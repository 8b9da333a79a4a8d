#include "page.h"

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <memory>
#include <vector>

// What the script does for the C++ half; each body calls into kvamel.js.
EM_JS(char*, page_separator, (), { return Module.page.separator(); });
EM_JS(void, page_started, (), { Module.page.started(); });
EM_JS(void, page_draw, (const char* description), { Module.page.draw(UTF8ToString(description)); });
EM_JS(void, page_raise, (const char* window), { Module.page.raise(UTF8ToString(window)); });
EM_JS(int, page_line_height, (const char* window, double size, int pixels),
      { return Module.page.lineHeight(UTF8ToString(window), size, pixels); });
EM_JS(void, page_set_window_font, (const char* window, double size, int pixels),
      { Module.page.setWindowFont(UTF8ToString(window), size, pixels); });
EM_JS(int, page_captions_fit, (const char* window, const char* names, double size, int pixels, int stretch,
                               double wide, double tall),
      { return Module.page.captionsFit(UTF8ToString(window), UTF8ToString(names), size, pixels, stretch, wide, tall); });
EM_JS(void, page_set_font, (const char* window, const char* names, double size, int pixels, int stretch),
      { Module.page.setFont(UTF8ToString(window), UTF8ToString(names), size, pixels, stretch); });
EM_JS(char*, page_field_text, (const char* window, const char* field),
      { return Module.page.fieldText(UTF8ToString(window), UTF8ToString(field)); });
EM_JS(int, page_result_fits, (const char* window, const char* label, const char* text, double size, int pixels,
                               double wide, double tall),
      { return Module.page.resultFits(UTF8ToString(window), UTF8ToString(label), UTF8ToString(text), size, pixels,
                                      wide, tall); });
EM_JS(void, page_write_result, (const char* window, const char* label, const char* shown, const char* title,
                                const char* description, int stale),
      { Module.page.writeResult(UTF8ToString(window), UTF8ToString(label), UTF8ToString(shown), UTF8ToString(title),
                                UTF8ToString(description), stale); });
EM_JS(void, page_mark, (const char* window, const char* field, const char* note),
      { Module.page.mark(UTF8ToString(window), UTF8ToString(field), UTF8ToString(note)); });
EM_JS(int, page_rgb, (const char* window, const char* control, const char* colour),
      { return Module.page.rgb(UTF8ToString(window), UTF8ToString(control), UTF8ToString(colour)); });
EM_JS(void, page_set_text_colour, (const char* window, const char* names, const char* colour),
      { Module.page.setTextColour(UTF8ToString(window), UTF8ToString(names), UTF8ToString(colour)); });
EM_JS(void, page_copy, (const char* text), { Module.page.copy(UTF8ToString(text)); });
EM_JS(void, page_fail, (const char* what), { console.error("Квамель:", UTF8ToString(what)); });
EM_JS(void, page_report, (const char* window, const char* button, const char* message),
      { Module.page.report(UTF8ToString(window), UTF8ToString(button), UTF8ToString(message)); });

namespace kvamel::web {

namespace {

using namespace kvamel::model;

// The script hands strings over in malloc'd memory.
std::string taken(char* text)
{
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

void add_json(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[c >> 4];
            out += "0123456789abcdef"[c & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Numbers joined by commas.
void add_numbers(std::string& out, std::initializer_list<int> numbers)
{
    const char* between = "";
    for (const int n : numbers) {
        out += between;
        out += std::to_string(n);
        between = ",";
    }
}

void add_colour(std::string& out, colour c)
{
    if (c == no_colour) {
        out += "null";
    } else if (is_system_colour(c)) {
        out += "{\"system\":";
        add_numbers(out, {system_index(c)});
        out += '}';
    } else {
        const rgb value = fixed_rgb(c);
        out += "{\"rgb\":[";
        add_numbers(out, {value.red, value.green, value.blue});
        out += "]}";
    }
}

const char* kind_name(control_kind kind)
{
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
std::string joined(const std::vector<const control*>& controls)
{
    std::string names;
    for (const control* c : controls) {
        if (!names.empty())
            names += '\t';
        names += c->name;
    }
    return names;
}

// The page's fonts have no condensed faces that the canvas could measure, so
// a narrower stretch never fits and the search goes down in size instead.
bool measurable(const font_choice& font)
{
    return font.stretch == 100;
}

// What the page keeps of a calculator window between presses: the whole
// result texts, which the labels may show rounded, and the fonts in use.
struct result_state {
    std::string caption;
    bool stale = false;  // left over by a fault
    font_choice font;
};

struct window_state {
    bool drawn = false;
    font_choice font{9, false, 100};
    std::unique_ptr<result_state[]> results;  // as the layout lists them
};

window_state& state_of(const window_layout& layout)
{
    static const std::unique_ptr<window_state[]> states(new window_state[layouts().size()]);
    std::size_t i = 0;
    while (layouts()[i] != &layout)
        ++i;
    window_state& state = states[i];
    if (!state.results)
        state.results.reset(new result_state[layout.results.size()]);
    return state;
}

// A result label's state, or nullptr for a control that is none.
result_state* result_of(const window_layout& layout, std::string_view label)
{
    for (std::size_t i = 0; i < layout.results.size(); ++i)
        if (layout.results[i].label == label)
            return &state_of(layout).results[i];
    return nullptr;
}

void fit_fonts(const window_layout& layout)
{
    // The browser's interface font at the size of a desktop dialog font,
    // made smaller where a line of it would not fit a field or a label row;
    // the style sheet gives fields a 1 px frame.
    const font_choice platform{9, false, 100};
    const font_choice window_font = model::window_font(platform, 1, [&](const font_choice& f) {
        return page_line_height(layout.name, f.size, f.pixels);
    });
    page_set_window_font(layout.name, window_font.size, window_font.pixels);
    window_state& state = state_of(layout);
    state.font = window_font;
    for (std::size_t i = 0; i < layout.results.size(); ++i)
        state.results[i].font = window_font;

    std::vector<std::vector<const control*>> groups = caption_groups(layout);
    for (const control& c : layout.controls)
        if (c.kind == control_kind::command_button)
            groups.push_back({&c});
    for (const auto& group : groups) {
        const std::string names = joined(group);
        const font_choice start = group.front()->colours_font.font == font_kind::badge
                                      ? font_choice{double(badge_points), false, 100}
                                      : window_font;
        const fitted_font fitted = fit_font(start, [&](const font_choice& f, double wide, double tall) {
            return measurable(f)
                   && page_captions_fit(layout.name, names.c_str(), f.size, f.pixels, f.stretch, wide, tall) != 0;
        });
        if (fitted.changed)
            page_set_font(layout.name, names.c_str(), fitted.font.size, fitted.font.pixels, fitted.font.stretch);
    }
}

// A result's tooltip and accessible description, marked where a fault left
// it over.
std::string result_title(const result_state& r)
{
    return r.stale ? r.caption + "\n" + std::string(stale_note) : r.caption;
}

std::string result_description(const window_layout& layout, std::string_view label, const result_state& r)
{
    std::string name = result_name(layout, label);
    return r.stale ? name + ", " + std::string(stale_note) : name;
}

// The frame's results that do not fit at the window font share one smaller
// font; only what does not fit even at the floor is rounded.
void show_results(const window_layout& layout, const calculator& calculator)
{
    if (calculator.results.empty())
        return;
    const font_choice window_font = state_of(layout).font;
    const char* room = calculator.results.front();  // the results of a frame have boxes of one size
    const auto fits = [&](std::string_view text, const font_choice& f, double wide, double tall) {
        return measurable(f)
               && page_result_fits(layout.name, room, std::string(text).c_str(), f.size, f.pixels, wide, tall) != 0;
    };
    std::vector<std::string> texts;
    for (const char* label : calculator.results)
        texts.push_back(result_of(layout, label)->caption);
    // Where nothing fits, the search ends at the narrowest of the smallest;
    // the page draws that size at normal width.
    font_choice shared = shared_result_font(window_font, texts, fits);
    shared.stretch = 100;
    for (const char* label : calculator.results) {
        result_state& r = *result_of(layout, label);
        const font_choice font = fits(r.caption, window_font, 1, 1) ? window_font : shared;
        if (font != r.font) {
            page_set_font(layout.name, label, font.size, font.pixels, font.stretch);
            r.font = font;
        }
        const std::string shown = shown_result(r.caption, [&](std::string_view candidate) {
            return fits(candidate, font, 1, 1);
        });
        page_write_result(layout.name, label, shown.c_str(), result_title(r).c_str(),
                          result_description(layout, label, r).c_str(), r.stale);
    }
}

void press(const window_layout& layout, const calculator& calculator, std::string_view button)
{
    // Asked at the first press, not at start: the browser is slow to tell.
    static const bool separator_known = (use_browser_separator(), true);
    (void)separator_known;
    const field_reader read = [&](std::string_view field) {
        return taken(page_field_text(layout.name, std::string(field).c_str()));
    };
    const auto write = [&](std::string_view label, std::string_view text) {
        result_state& r = *result_of(layout, label);
        r.caption = text;
        r.stale = false;
    };
    const auto fault = model::press(layout, calculator, read, write);

    // Every field of this calculator is marked afresh, or unmarked where
    // its note is empty.
    for (const char* field : calculator.fields)
        page_mark(layout.name, field, reading_note(read(field)).c_str());
    if (fault)
        for (const std::string& label : fault->stale)
            if (result_state& r = *result_of(layout, label); !r.caption.empty())
                r.stale = true;
    show_results(layout, calculator);
    if (fault)
        page_report(layout.name, std::string(button).c_str(), fault->message.c_str());
}

// Each coloured label's text colour: the first of the scheme's colours, its
// texts before its faces, that is readable on the label's actual background.
// The style sheet pairs every label background with CanvasText, so it leads.
void choose_text_colours(const window_layout& layout)
{
    static constexpr const char* colours[] = {"CanvasText", "FieldText", "ButtonText", "HighlightText", "MarkText",
                                              "LinkText", "Canvas", "Field", "ButtonFace", "Highlight", "Mark"};
    const auto measured = [&](const char* control, const char* css) {
        const int packed = page_rgb(layout.name, control, css);
        return rgb{(packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF};
    };
    // System colours are the same for every control; measured once.
    std::vector<rgb> candidates;
    for (const control& c : layout.controls) {
        const bool label = c.kind == control_kind::caption_label || c.kind == control_kind::result_label;
        if (!label || c.colours_font.back == no_colour)
            continue;
        if (candidates.empty())
            for (const char* css : colours)
                candidates.push_back(measured("", css));
        const std::size_t chosen = readable_choice(measured(c.name, ""), candidates);
        page_set_text_colour(layout.name, c.name, colours[chosen]);
    }
}

}  // namespace

void started()
{
    page_started();
}

void fail(const char* what)
{
    page_fail(what);
}

void use_browser_separator()
{
    calc::set_decimal_separator(taken(page_separator()));
}

std::string describe(const window_layout& layout)
{
    std::string out = "{\"name\":";
    add_json(out, layout.name);
    out += ",\"caption\":";
    add_json(out, layout.caption);
    out += ",\"width\":";
    add_numbers(out, {to_pixels(layout.width)});
    out += ",\"height\":";
    add_numbers(out, {to_pixels(layout.height)});
    out += ",\"start\":";
    out += &layout == &start_layout() ? "true" : "false";
    out += ",\"controls\":[";
    bool first = true;
    for (const control* c : creation_order(layout)) {
        out += first ? "{" : ",{";
        first = false;
        out += "\"name\":";
        add_json(out, c->name);
        out += ",\"kind\":\"";
        out += kind_name(c->kind);
        out += "\",\"parent\":";
        if (c->parent == window)
            out += "null";
        else
            add_json(out, c->parent);
        out += ",\"caption\":";
        add_json(out, c->caption);
        out += ",\"box\":[";
        add_numbers(out, {to_pixels(c->left), to_pixels(c->top), to_pixels(c->width), to_pixels(c->height)});
        out += ']';
        out += ",\"back\":";
        add_colour(out, c->colours_font.back);
        out += ",\"text\":";
        add_colour(out, c->colours_font.text);
        out += ",\"badgeFont\":";
        out += c->colours_font.font == font_kind::badge ? "true" : "false";
        if (is_selectable(layout, *c))
            out += ",\"selectable\":true";
        for (const result& r : layout.results)
            if (c->name == std::string_view(r.named_by))
                out += ",\"names\":true";  // a result's caption: the page reads its formula aloud
        if (c->kind == control_kind::result_label) {
            out += ",\"description\":";
            add_json(out, result_name(layout, c->name));
        }
        out += "}";
    }
    out += "],\"focus\":[";
    first = true;
    for (const control* c : focus_chain(layout)) {
        if (!first)
            out += ",";
        first = false;
        add_json(out, c->name);
    }
    out += "],\"prompts\":[";
    first = true;
    for (const prompt& p : layout.prompts) {
        out += first ? "[" : ",[";
        first = false;
        add_json(out, p.label);
        out += ",";
        add_json(out, p.field);
        out += "]";
    }
    out += "]}";
    return out;
}

void show_window(const window_layout& layout)
{
    if (window_state& state = state_of(layout); !state.drawn) {
        state.drawn = true;
        page_draw(describe(layout).c_str());
        fit_fonts(layout);
        choose_text_colours(layout);
    }
    page_raise(layout.name);
}

void click(std::string_view window, std::string_view button)
{
    const window_layout* layout = find_layout(window);
    if (layout == nullptr)
        return;
    if (layout == &start_layout()) {
        if (const window_layout* opened = window_opened_by(button))
            show_window(*opened);
    } else if (const calculator* calculator = calculator_for(*layout, button)) {
        press(*layout, *calculator, button);
    }
}

void recolour(std::string_view window)
{
    if (const window_layout* layout = find_layout(window); layout && state_of(*layout).drawn)
        choose_text_colours(*layout);
}

void copy(std::string_view window, std::string_view control, bool all)
{
    const window_layout* layout = find_layout(window);
    if (layout == nullptr)
        return;
    const auto caption = [&](std::string_view label) {
        const result_state* r = result_of(*layout, label);
        return r ? r->caption : std::string();
    };
    std::string text;
    if (!all)
        text = caption(control);
    else if (const calculator* calculator = calculator_of(*layout, control))
        text = results_as_text(*layout, *calculator, caption);
    if (!text.empty())
        page_copy(text.c_str());
}

}  // namespace kvamel::web

// The script's way in. Nothing thrown may reach JavaScript: the model
// catches a calculation's fault, and anything else ends here.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_click(const char* window, const char* button)
{
    try {
        kvamel::web::click(window, button);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// The user's colour scheme changed.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_recolour(const char* window)
{
    try {
        kvamel::web::recolour(window);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// «Копировать» on a result, or all the results of a control's frame.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_copy(const char* window, const char* control, int all)
{
    try {
        kvamel::web::copy(window, control, all != 0);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}
