#pragma once

// The program: the start window, one slot for each calculator window, and
// the message loop that gives Tab, Shift+Tab and Space to every window.

#include "accessibility.h"
#include "form.h"
#include "model/application.h"

#include <map>
#include <memory>

namespace kvamel::win32 {

class application : private model::application_view {
public:
    application();
    ~application();
    application(const application&) = delete;
    application& operator=(const application&) = delete;

    form& start() { return *start_; }
    accessibility& screen_reader() { return screen_reader_; }
    // The calculator window in a layout's slot, nullptr until first opened.
    form* window(const model::window_layout& layout) const;

    // Opens a calculator window as its button does.
    void open(const model::window_layout& layout) { application_.open(layout); }

    // Keyboard navigation for a message meant for one of our windows.
    static bool navigate(MSG& message);

    // Runs until the user has closed every window.
    int run();

private:
    void make_window(const model::window_layout& layout) override;
    void open_window(const model::window_layout& layout) override;
    void closed(form& window);

    accessibility screen_reader_;
    std::unique_ptr<form> start_;
    // The widgets of the windows the controller had made.
    std::map<const model::window_layout*, std::unique_ptr<form>> slots_;
    model::application_controller application_{*this};
};

}  // namespace kvamel::win32
