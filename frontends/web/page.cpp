#include "page.h"

#include "bridge.h"
#include "model/placement.h"
#include "model/working.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::web {

using namespace kvamel::model;

// Copies the text before releasing it, so the pointer must not be used afterwards. Null gives an
// empty string, and free() accepts null.
std::string taken(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

void started() {
    // The shortcuts are the model's; the menus' texts come with each menu.
    page_working_shortcut(working_shortcut.control, working_shortcut.shift, working_shortcut.key);
    page_working_scale(working_font_scale);
    page_started(copy_all_shortcut.control, copy_all_shortcut.shift, copy_all_shortcut.key);
}

// The separator is a setting of the calculation code, not of one window. click() calls this once,
// just before the first calculator press, so that press already writes its results with the
// browser's separator.
void use_browser_separator() { calc::set_decimal_separator(taken(page_separator())); }

}  // namespace kvamel::web

// The script's way in (bridge.calls exports each). The page is built
// without exceptions: a calculation's fault is a value the model reports,
// and what the C++ library cannot do (memory) aborts the program.
extern "C" void kvamel_click(const char* window, const char* button) { kvamel::web::click(window, button); }

// The user's colour scheme changed.
extern "C" void kvamel_recolour(const char* window) { kvamel::web::recolour(window); }

// The page changed between its desktop and its one column, or the column's
// width changed.
extern "C" void kvamel_relayout(const char* window) { kvamel::web::relayout(window); }

// A result's menu, item by item: what it can do now.
// On a touch screen, without the shortcuts' texts.
extern "C" void kvamel_result_menu(const char* window, const char* label, int touch) {
    kvamel::web::result_menu(window, label, touch != 0);
}

// An item of a result's menu chosen.
extern "C" void kvamel_choose(const char* window, const char* label, int command) {
    kvamel::web::choose(window, label, command);
}

// A key pressed in a window: its letter (0 for another key) and modifiers.
// 1 where it was one of the controller's shortcuts, done.
extern "C" int kvamel_key(const char* window, const char* focused, int letter, int control, int shift, int alt) {
    kvamel::model::key_press pressed;
    pressed.key = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter) : '\0';
    pressed.control = control != 0;
    pressed.shift = shift != 0;
    pressed.alt = alt != 0;
    return kvamel::web::key(window, focused, pressed) ? 1 : 0;
}

// Whether a shown note goes at this act of the user: 0 a key, 1 a click,
// 2 a tap.
extern "C" int kvamel_note_goes(int act) {
    return kvamel::model::note_goes_at(static_cast<kvamel::model::user_act>(act)) ? 1 : 0;
}

// A working's text with the model's break marks, broken where the
// popover's width needs it and only there.
extern "C" void kvamel_wrap_working(const char* window, const char* marked) {
    const std::string wrapped = kvamel::model::wrapped_working(
        marked, [window](std::string_view line) { return page_working_fits(window, std::string(line).c_str()) != 0; });
    page_working_lines(window, wrapped.c_str());
}

// The user changed a field's text: it has not been read yet.
extern "C" void kvamel_edited(const char* window, const char* field) {
    if (const kvamel::model::window_layout* layout = kvamel::model::find_layout(window))
        kvamel::web::edited(*layout, field);
}
