/*
 * Owns the start form and one form per opened layout, and runs the thread's message loop over
 * them. The start form's hook leads to open(), which fills a slot on first use and shows it; both
 * kinds of form report to closed(), which posts the quit message that ends run(). A closed
 * calculator keeps its slot, so opening it again shows the same form.
 */
#include "application.h"

#include "field_length.h"

namespace kvamel::win32 {

application::application() {
    start_ = std::make_unique<form>(
        model::start_layout(), screen_reader_,
        form::hooks{[this](const model::window_layout& l) { open(l); }, [this](form& f) { closed(f); }});
}

application::~application() {
    // The calculators go first, since their hook leads to closed(), which dereferences start_.
    slots_.clear();
    start_.reset();
}

form* application::window(const model::window_layout& layout) const {
    const auto found = slots_.find(&layout);
    return found == slots_.end() ? nullptr : found->second.get();
}

void application::open(const model::window_layout& layout) {
    // The key is the layout's address: a copy of a layout would get a window of its own.
    std::unique_ptr<form>& slot = slots_[&layout];
    if (!slot) slot = std::make_unique<form>(layout, screen_reader_, form::hooks{{}, [this](form& f) { closed(f); }});
    slot->show();
}

void application::closed(form&) {
    // Like the Linux program: it ends when its last window is closed.
    if (IsWindowVisible(start_->window())) return;
    // The closing window must be hidden by the time its hook runs, or it would count as still open
    // here.
    for (const auto& [layout, f] : slots_)
        if (IsWindowVisible(f->window())) return;
    PostQuitMessage(0);
}

bool application::navigate(MSG& message) {
    // A note's balloon goes with the next key or click, wherever it lands.
    if (message.message == WM_KEYDOWN || message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN)
        hide_balloon();
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    form* window = form::of(root);
    if (window == nullptr) return false;
    // Ctrl+Shift+C: every result of the frame where the focus is, as the
    // results' context menu offers; Ctrl+Shift+H: their workings.
    const auto pressed = [&](const model::shortcut& s) {
        return message.message == WM_KEYDOWN && message.wParam == static_cast<WPARAM>(s.key) &&
               ((GetKeyState(VK_CONTROL) & 0x8000) != 0) == s.control &&
               ((GetKeyState(VK_SHIFT) & 0x8000) != 0) == s.shift;
    };
    if (pressed(model::copy_all_shortcut) || pressed(model::working_shortcut)) {
        if (const model::control* focused = window->row(GetFocus())) {
            if (pressed(model::copy_all_shortcut))
                window->copy_all_results(focused->name);
            else
                window->show_workings_of(focused->name);
        }
        // The shortcut is used up even when the focus is on no row.
        return true;
    }
    // IsDialogMessageW dispatches what it handles, so after true the loop must not dispatch the
    // message again.
    return IsDialogMessageW(root, &message);
}

int application::run() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (navigate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace kvamel::win32
