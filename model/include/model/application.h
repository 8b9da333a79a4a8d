#pragma once

// Which windows the program has, written once for every front end. The
// application controller owns that: a window is made at the first press of
// the button that opens it, kept for the rest of the run, and shown in front
// at every press; the front end makes and shows its widgets when asked.

#include "model/layout.h"

#include <string_view>
#include <vector>

namespace kvamel::model {

// What a front end does for the application controller. Windows are named
// by their layouts.
class application_view {
public:
    // Makes the window of a layout, not yet shown; asked once per layout.
    virtual void make_window(const window_layout& layout) = 0;
    // Shows a window made before: restored if minimised, in front of the
    // others and with the focus.
    virtual void open_window(const window_layout& layout) = 0;

protected:
    ~application_view() = default;
};

// A button and the window it opens.
struct opening {
    const char* button;
    const window_layout* window;
};

class application_controller {
public:
    explicit application_controller(application_view& view) : view_(view) {}

    // A command button of a window was pressed. Where it opens a window, that
    // window is made if it is not yet and shown; true then.
    bool press(const window_layout& window, std::string_view button);
    // Opens the window of a layout as its button does: made if it is not yet,
    // and shown.
    void open(const window_layout& layout);
    // The buttons of a window that open windows, in their tab order.
    std::vector<opening> openings(const window_layout& window) const;
    // Makes a window ahead of the press that opens it, not shown: a front end
    // may do so while it waits, so that the press only shows it.
    void prepare(const window_layout& layout);
    bool is_made(const window_layout& layout) const;

private:
    application_view& view_;
    std::vector<const window_layout*> made_;
};

}  // namespace kvamel::model
