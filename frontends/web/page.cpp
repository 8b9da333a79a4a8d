#include "page.h"

#include "model/working.h"

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the script does for the C++ half; each body calls into kvamel.js.
// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(char*, page_separator, (), { return Module.page.separator(); });
EM_JS(void, page_started, (const char* copy, const char* copy_all, const char* shortcut, int control, int shift,
                          int key),
      { Module.page.started(UTF8ToString(copy), UTF8ToString(copy_all), UTF8ToString(shortcut), control, shift, key); });
// A window's description reaches the script one typed call at a time.
EM_JS(void, page_describe_window,
      (const char* name, const char* caption, int width, int height, int start, int button_air, int badge_points), {
          Module.page.described = {name : UTF8ToString(name), caption : UTF8ToString(caption), width, height,
                                   start : !!start, buttonAir : button_air, badgePoints : badge_points,
                                   controls : [], focus : [], prompts : [], rows : []};
      });
EM_JS(void, page_describe_control,
      (const char* name, const char* kind, const char* parent, const char* caption, int left, int top, int width,
       int height, int back_kind, int back, int text_kind, int text, int badge_font, int selectable, int names,
       const char* description),
      {
          const colour = (kind, value) => kind == 0 ? null
                                          : kind == 1 ? {system : value}
                                                      : {rgb : [ (value >> 16) & 255, (value >> 8) & 255, value & 255 ]};
          const c = {name : UTF8ToString(name), kind : UTF8ToString(kind), parent : parent ? UTF8ToString(parent) : null,
                     caption : UTF8ToString(caption), box : [ left, top, width, height ], back : colour(back_kind, back),
                     text : colour(text_kind, text), badgeFont : !!badge_font};
          if (selectable) c.selectable = true;
          if (names) c.names = true;
          if (description) c.description = UTF8ToString(description);
          Module.page.described.controls.push(c);
      });
EM_JS(void, page_describe_focus, (const char* name), { Module.page.described.focus.push(UTF8ToString(name)); });
EM_JS(void, page_describe_prompt, (const char* label, const char* field),
      { Module.page.described.prompts.push([ UTF8ToString(label), UTF8ToString(field) ]); });
EM_JS(void, page_describe_row, (const char* caption, const char* value),
      { Module.page.described.rows.push([ caption ? UTF8ToString(caption) : null, UTF8ToString(value) ]); });
EM_JS(void, page_arrange, (const char* back, int widest), { Module.page.arrange(UTF8ToString(back), widest); });
EM_JS(int, page_narrow, (), { return Module.page.narrow(); });
EM_JS(void, page_draw, (), {
    Module.page.draw(Module.page.described);
    delete Module.page.described;
});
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
                                const char* description, int stale, int worked),
      { Module.page.writeResult(UTF8ToString(window), UTF8ToString(label), UTF8ToString(shown), UTF8ToString(title),
                                UTF8ToString(description), stale, worked); });
EM_JS(void, page_working_texts, (const char* command, int control, int shift, int key),
      { Module.page.workingTexts(UTF8ToString(command), control, shift, key); });
EM_JS(void, page_working, (const char* window, const char* title, const char* text),
      { Module.page.working(UTF8ToString(window), UTF8ToString(title), UTF8ToString(text)); });
// One item of a result's menu, into the list the script asked for.
EM_JS(void, page_menu_item, (int command, const char* text, const char* shortcut, int enabled),
      { Module.page.menu.push({command, text : UTF8ToString(text), shortcut : UTF8ToString(shortcut), enabled : !!enabled}); });
EM_JS(int, page_working_fits, (const char* window, const char* line),
      { return Module.page.workingFits(UTF8ToString(window), UTF8ToString(line)); });
EM_JS(void, page_working_lines, (const char* window, const char* text),
      { Module.page.workingLines(UTF8ToString(window), UTF8ToString(text)); });
EM_JS(void, page_mark, (const char* window, const char* field, const char* note),
      { Module.page.mark(UTF8ToString(window), UTF8ToString(field), UTF8ToString(note)); });
EM_JS(int, page_rgb, (const char* window, const char* control, const char* colour),
      { return Module.page.rgb(UTF8ToString(window), UTF8ToString(control), UTF8ToString(colour)); });
EM_JS(void, page_set_text_colour, (const char* window, const char* names, const char* colour),
      { Module.page.setTextColour(UTF8ToString(window), UTF8ToString(names), UTF8ToString(colour)); });
EM_JS(void, page_show_note, (const char* window, const char* field, const char* note),
      {
          Module.page.showNote(UTF8ToString(window), UTF8ToString(field), UTF8ToString(note));
      });
EM_JS(void, page_copy, (const char* text), { Module.page.copy(UTF8ToString(text)); });
EM_JS(void, page_fail, (const char* what), { console.error("Квамель:", UTF8ToString(what)); });
EM_JS(void, page_report, (const char* window, const char* button, const char* title, const char* message),
      { Module.page.report(UTF8ToString(window), UTF8ToString(button), UTF8ToString(title), UTF8ToString(message)); });

// clang-format on

namespace kvamel::web {

using namespace kvamel::model;

std::string taken(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

void started() {
    // The menus' texts and shortcut are the model's.
    const shortcut& copy_all = copy_all_shortcut;
    page_working_texts(std::string(working_command).c_str(), working_shortcut.control, working_shortcut.shift,
                       working_shortcut.key);
    page_started(std::string(copy_command).c_str(), std::string(copy_all_command).c_str(),
                 std::string(copy_all.text).c_str(), copy_all.control, copy_all.shift, copy_all.key);
}

void fail(const char* what) { page_fail(what); }

void use_browser_separator() { calc::set_decimal_separator(taken(page_separator())); }

}  // namespace kvamel::web

// The script's way in. Nothing thrown may reach JavaScript: the model
// catches a calculation's fault, and anything else ends here.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_click(const char* window, const char* button) {
    try {
        kvamel::web::click(window, button);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// The user's colour scheme changed.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_recolour(const char* window) {
    try {
        kvamel::web::recolour(window);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// The page changed between its desktop and its one column, or the column's
// width changed.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_relayout(const char* window) {
    try {
        kvamel::web::relayout(window);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// «Копировать» on a result, or all the results of a control's frame.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_copy(const char* window, const char* control, int all) {
    try {
        kvamel::web::copy(window, control, all != 0);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// «Показать решение» on a result, or the workings of a control's frame.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_working(const char* window, const char* control, int all) {
    try {
        kvamel::web::show_working(window, control, all != 0);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// A result's menu, item by item: what it can do now.
// On a touch screen, without the shortcuts' texts.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_result_menu(const char* window, const char* label, int touch) {
    try {
        kvamel::web::result_menu(window, label, touch != 0);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// An item of a result's menu chosen.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_choose(const char* window, const char* label, int command) {
    try {
        kvamel::web::choose(window, label, command);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// A key pressed in a window: its letter (0 for another key) and modifiers.
// 1 where it was one of the controller's shortcuts, done.
extern "C" EMSCRIPTEN_KEEPALIVE int kvamel_key(const char* window, const char* focused, int letter, int control,
                                               int shift, int alt) {
    try {
        kvamel::model::key_press pressed;
        pressed.key = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter) : '\0';
        pressed.control = control != 0;
        pressed.shift = shift != 0;
        pressed.alt = alt != 0;
        return kvamel::web::key(window, focused, pressed) ? 1 : 0;
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
        return 0;
    }
}

// Whether a shown note goes at this act of the user: 0 a key, 1 a click,
// 2 a tap.
extern "C" EMSCRIPTEN_KEEPALIVE int kvamel_note_goes(int act) {
    return kvamel::model::note_goes_at(static_cast<kvamel::model::user_act>(act)) ? 1 : 0;
}

// A working's text with the model's break marks, broken where the
// popover's width needs it and only there.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_wrap_working(const char* window, const char* marked) {
    try {
        const std::string wrapped = kvamel::model::wrapped_working(marked, [window](std::string_view line) {
            return page_working_fits(window, std::string(line).c_str()) != 0;
        });
        page_working_lines(window, wrapped.c_str());
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}

// The user changed a field's text: it has not been read yet.
extern "C" EMSCRIPTEN_KEEPALIVE void kvamel_edited(const char* window, const char* field) {
    try {
        if (const kvamel::model::window_layout* layout = kvamel::model::find_layout(window))
            kvamel::web::edited(*layout, field);
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
}
