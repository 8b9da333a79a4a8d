// A form's result labels: what they show and say, and their menu and copies.

#include "form.h"

#include "text_fitting.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace kvamel::win32 {

namespace {

using model::control_kind;

}  // namespace

void form::set_tip(HWND control, const std::wstring& text) {
    // The tool is found by the pair of window_ and the control's handle, so both must be what the
    // tool was added with. Without a tooltip control the call does nothing.
    if (tooltip_ == nullptr) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Measures the text in the font that would be used, not the one the label has now. The room is
// divided by wide and tall as doubles, so 100 pixels at a wide of 1.25 leave 80 for the text.
bool form::result_fits(std::string_view label, std::string_view text, const model::font_choice& font, double wide,
                       double tall) {
    RECT room{};
    GetClientRect(control(label), &room);
    measuring_dc dc(fonts_.get(message_, font));
    const std::wstring wide_text = widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide_text.c_str(), static_cast<int>(wide_text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return size.cx <= room.right / wide && metrics.tmHeight <= room.bottom / tall;
}

void form::show_result(std::string_view label, const model::result_view& result) {
    const HWND hwnd = control(label);
    if (hwnd == nullptr) return;
    const HFONT font = fonts_.get(message_, result.font);
    // WM_SETFONT with TRUE redraws the label, so it is sent just when the font changes.
    if (reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) != font)
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetWindowTextW(hwnd, widen(result.shown).c_str());
    set_tip(hwnd, widen(result.tooltip));
    // A screen reader reads the whole number, not the rounded one.
    screen_reader_.set_name(hwnd, widen(result.name));
    screen_reader_.set_description(hwnd, widen(result.description));
    // The colour of a left-over text comes with the next paint.
    InvalidateRect(hwnd, nullptr, TRUE);
    // Paints now instead of when the message queue runs empty, so the label is up to date before
    // the caller goes on.
    UpdateWindow(hwnd);
}

void form::copy_all_results(std::string_view control_name) { controller_.copy_results_of(control_name); }

void form::context_menu(HWND control, POINT at) {
    const item* result = find(control);
    if (result == nullptr || result->row->kind != control_kind::result_label) return;
    if (at.x == -1 && at.y == -1) {  // from the keyboard: at the label
        RECT box{};
        GetWindowRect(control, &box);
        at = {box.left, box.bottom};
    }
    HMENU menu = CreatePopupMenu();
    // The list is held until the menu closes, because the id that comes back is an index into this
    // same list.
    const std::vector<model::menu_item> items = controller_.menu_of(result->row->name);
    // An item's id is its place in the model's list, from 1: 0 is no choice.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const model::menu_item& item = items[i];
        if (item.separated) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        std::string text(item.text);
        // A tab in a menu item's text moves what follows into the right-hand column.
        if (!item.shortcut.empty()) text += "\t" + std::string(item.shortcut);
        AppendMenuW(menu, MF_STRING | (item.enabled ? 0 : MF_GRAYED), i + 1, widen(text).c_str());
    }
    // TPM_RETURNCMD makes the call wait and return the chosen id instead of sending WM_COMMAND to
    // the window.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    // Closing the menu without a choice gives 0 and ends here; id 1 is items[0].
    if (chosen >= 1 && chosen <= items.size()) controller_.choose(result->row->name, items[chosen - 1].command);
}

void form::show_working_of_result(std::string_view label) { controller_.show_working(label); }

void form::show_workings_of(std::string_view control) { controller_.show_working_of(control); }

void form::show_working(std::string_view title, std::string_view text) {
    // Made at the first request and used again for later texts.
    if (working_ == nullptr) working_ = std::make_unique<working_window>(window_);
    working_->show_text(widen(title), text);
}

void form::copy_result(std::string_view label) { controller_.copy_result(label); }

void form::put_on_clipboard(std::string_view text) { win32::put_on_clipboard(window_, widen(text)); }

}  // namespace kvamel::win32
