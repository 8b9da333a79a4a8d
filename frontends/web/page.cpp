#include "page.h"

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <set>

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
EM_JS(int, page_result_fits, (const char* window, const char* label, const char* text),
      { return Module.page.resultFits(UTF8ToString(window), UTF8ToString(label), UTF8ToString(text)); });
EM_JS(void, page_write_result, (const char* window, const char* label, const char* whole, const char* shown),
      { Module.page.writeResult(UTF8ToString(window), UTF8ToString(label), UTF8ToString(whole), UTF8ToString(shown)); });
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

void add_colour(std::string& out, colour c)
{
    if (c == no_colour) {
        out += "null";
    } else if (is_system_colour(c)) {
        out += "{\"system\":" + std::to_string(system_index(c)) + "}";
    } else {
        const rgb value = fixed_rgb(c);
        out += "{\"rgb\":[" + std::to_string(value.red) + "," + std::to_string(value.green) + ","
               + std::to_string(value.blue) + "]}";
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

std::set<const window_layout*>& drawn()
{
    static std::set<const window_layout*> windows;
    return windows;
}

void press(const window_layout& layout, const calculator& calculator, std::string_view button)
{
    // Asked at the first press, not at start: the browser is slow to tell.
    static const bool separator_known = (use_browser_separator(), true);
    (void)separator_known;
    const auto read = [&](std::string_view field) {
        return taken(page_field_text(layout.name, std::string(field).c_str()));
    };
    const auto write = [&](std::string_view label, std::string_view text) {
        const std::string name(label);
        const std::string shown = shown_result(text, [&](std::string_view candidate) {
            return page_result_fits(layout.name, name.c_str(), std::string(candidate).c_str()) != 0;
        });
        page_write_result(layout.name, name.c_str(), std::string(text).c_str(), shown.c_str());
    };
    if (const auto fault = model::press(layout, calculator, read, write))
        page_report(layout.name, std::string(button).c_str(), fault->message.c_str());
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
    out += ",\"width\":" + std::to_string(to_pixels(layout.width));
    out += ",\"height\":" + std::to_string(to_pixels(layout.height));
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
        out += ",\"tab\":" + std::to_string(c->tab);
        out += ",\"box\":[" + std::to_string(to_pixels(c->left)) + "," + std::to_string(to_pixels(c->top)) + ","
               + std::to_string(to_pixels(c->width)) + "," + std::to_string(to_pixels(c->height)) + "]";
        out += ",\"back\":";
        add_colour(out, c->colours_font.back);
        out += ",\"text\":";
        add_colour(out, c->colours_font.text);
        out += ",\"badgeFont\":";
        out += c->colours_font.font == font_kind::badge ? "true" : "false";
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
    if (drawn().insert(&layout).second) {
        page_draw(describe(layout).c_str());
        fit_fonts(layout);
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
