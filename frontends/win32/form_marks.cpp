// A form's fields read only in part: their warning marks and notes.

#include "form.h"

#include "dpi.h"
#include "field_length.h"
#include "text.h"

#include <commctrl.h>

#include <algorithm>

namespace kvamel::win32 {

void form::mark_field(std::string_view name, std::string_view note) {
    item* field = find(control(name));
    if (field == nullptr) return;
    const std::wstring text = widen(note);
    if (note.empty()) {
        if (field->mark != nullptr) ShowWindow(field->mark, SW_HIDE);
        SendMessageW(field->hwnd, EM_SETMARGINS, EC_RIGHTMARGIN, 0);
    } else {
        if (field->mark == nullptr)
            field->mark = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | SS_ICON | SS_REALSIZECONTROL, 0, 0, 0, 0,
                                          field->hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
        place_mark(*field);
        ShowWindow(field->mark, SW_SHOWNA);
    }
    set_tip(field->hwnd, text);
    screen_reader_.set_description(field->hwnd, text);
    // The mark with the field: the edit alone would leave it unpainted.
    RedrawWindow(field->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void form::show_note(std::string_view field, std::string_view note) {
    // A balloon with the warning icon, kept until the model says it goes.
    show_own_balloon(control(field), widen(model::message_title), widen(note));
}

// The mark sits at the right end inside the field, the text kept clear of it.
void form::place_mark(const item& field) {
    RECT inside{};
    GetClientRect(field.hwnd, &inside);
    const int size = std::min<int>(inside.bottom, dpi::metric(SM_CXSMICON, dpi_));
    if (warning_ == nullptr)  // the system's own, shared: never destroyed here
        warning_ = static_cast<HICON>(
            LoadImageW(nullptr, MAKEINTRESOURCEW(32515 /* OIC_WARNING */), IMAGE_ICON, size, size, LR_SHARED));
    SendMessageW(field.mark, STM_SETICON, reinterpret_cast<WPARAM>(warning_), 0);
    SetWindowPos(field.mark, nullptr, inside.right - size, (inside.bottom - size) / 2, size, size,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsWindowVisible(field.mark) || !controller_.field_note(field.row->name).empty())
        SendMessageW(field.hwnd, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, size + 1));
}

}  // namespace kvamel::win32
