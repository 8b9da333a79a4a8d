/*
 * Opens the window that a button's layout row names, having the view make it once before it is
 * first shown.
 */
#include "model/application.h"

#include "model/calculators.h"

#include <algorithm>

namespace kvamel::model {

bool application_controller::press(const window_layout& window, std::string_view button) {
    const window_layout* opens = window_opened_by(window, button);
    if (opens == nullptr) return false;
    open(*opens);
    return true;
}

void application_controller::open(const window_layout& layout) {
    prepare(layout);
    view_.open_window(layout);
}

std::vector<opening> application_controller::openings(const window_layout& window) const {
    std::vector<opening> windows;
    for (const control* c : focus_chain(window))
        if (const window_layout* opens = window_opened_by(window, c->name)) windows.push_back({c->name, opens});
    return windows;
}

void application_controller::prepare(const window_layout& layout) {
    if (is_made(layout)) return;
    // Recorded before the view is called, so a nested prepare of the same layout from make_window
    // returns at once.
    made_.push_back(&layout);
    view_.make_window(layout);
}

bool application_controller::is_made(const window_layout& layout) const {
    // Compares addresses, not names: a copy of a layout would count as another window.
    return std::find(made_.begin(), made_.end(), &layout) != made_.end();
}

}  // namespace kvamel::model
