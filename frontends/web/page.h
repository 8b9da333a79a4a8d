#pragma once

// The web front end's C++ half: it hands the script the model's tables,
// fits captions with the script's measurements and runs presses through the
// model. The script only draws and passes on clicks and texts.

#include "model/model.h"

#include <string>
#include <string_view>

namespace kvamel::web {

// A string the script handed over in malloc'd memory, taken and freed.
std::string taken(char* text);

// The decimal separator of the browser's language, for the result texts.
void use_browser_separator();

// Draws a window on first use and brings it to the front on every call.
void show_window(const model::window_layout& layout);

// A click on a button of a window: opens a calculator window or runs a press.
void click(std::string_view window, std::string_view button);

// The user changed a field's text.
void edited(const model::window_layout& layout, std::string_view field);

// Chooses a drawn window's label colours again, for a new colour scheme.
void recolour(std::string_view window);

// Fits a drawn window's fonts and results again, after the page changed
// between its desktop and its one column or the column's width changed.
void relayout(std::string_view window);

// A result's menu, one page_menu_item per item; on a touch screen without
// the shortcuts' texts.
void result_menu(std::string_view window, std::string_view label, bool touch);

// An item of a result's menu chosen, by its command's number.
void choose(std::string_view window, std::string_view label, int command);

// A key in a window, at the control with the focus: true where the
// controller took it.
bool key(std::string_view window, std::string_view focused, const model::key_press& pressed);

// Tells the script that the start window is ready for input.
void started();

// Hands the script the model's description of a window, the boxes in CSS
// pixels, for the next draw.
void describe(const model::window_layout& layout);

}  // namespace kvamel::web
