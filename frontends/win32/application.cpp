/*
 * Owns the start window and the calculator windows and runs their message loop. Buttons of the
 * start window go to the controller, which calls back to make and open windows. A closed window
 * stays in its slot, so visibility decides when the program ends.
 */
#include "application.h"

#include "field_length.h"

namespace kvamel::win32 {

application::application() {
    start_ = std::make_unique<form>(
        model::start_layout(), screen_reader_,
        form::hooks{[this](std::string_view button) { application_.press(start_->layout(), button); },
                    [this](form& f) { closed(f); }});
}

// The calculator windows go first, because closed() uses start_.
application::~application() {
    slots_.clear();
    start_.reset();
}

// Slots are keyed by a layout's address, so a copy of the layout finds nothing.
form* application::window(const model::window_layout& layout) const {
    const auto found = slots_.find(&layout);
    return found == slots_.end() ? nullptr : found->second.get();
}

void application::make_window(const model::window_layout& layout) {
    slots_[&layout] = std::make_unique<form>(layout, screen_reader_, form::hooks{{}, [this](form& f) { closed(f); }});
}

// at() throws if make_window() has not filled the slot before.
void application::open_window(const model::window_layout& layout) { slots_.at(&layout)->show(); }

void application::closed(form&) {
    // Like the Linux program: it ends when its last window is closed.
    if (IsWindowVisible(start_->window())) return;
    for (const auto& [layout, f] : slots_)
        if (IsWindowVisible(f->window())) return;
    PostQuitMessage(0);
}

bool application::navigate(MSG& message) {
    // Whatever the pupil does next, wherever it lands, may take a note away.
    const bool key = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool click = message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN;
    if ((key && model::note_goes_at(model::user_act::key)) || (click && model::note_goes_at(model::user_act::click)))
        hide_balloon();
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    form* window = form::of(root);
    if (window == nullptr) return false;
    if (key && window->key(message.wParam, GetFocus())) return true;
    // True means the message has been handled; run() must not dispatch it again.
    return IsDialogMessageW(root, &message);
}

int application::run() {
    MSG message{};
    // Ends at WM_QUIT (0) and on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (navigate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace kvamel::win32
