#pragma once

// What the tests read of a form beyond its controls: the controller's whole
// texts, the tooltip control, a field's mark, the working window and the DPI.

#include "form.h"
#include "text.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <string_view>

namespace kvamel::win32 {

struct form_probe {
    const form& f;

    // The whole text of a result label, which may show a shorter reading.
    std::wstring result_text(std::string_view label) const { return widen(f.controller_.result_text(label)); }
    // Whether a result label shows a value left over by a fault.
    bool is_stale(std::string_view label) const { return f.controller_.is_stale(label); }
    HWND tooltip() const { return f.tooltip_; }
    // The tooltip text of a control, "" when it has none.
    std::wstring tooltip_text(HWND control) const {
        if (f.tooltip_ == nullptr) return {};
        wchar_t buffer[512] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = f.window_;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = buffer;
        SendMessageW(f.tooltip_, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        return buffer;
    }
    // The warning mark of a field whose text was not read whole, or nullptr.
    HWND mark(std::string_view field) const {
        const form::item* i = f.find(field);
        return i != nullptr && i->mark != nullptr && IsWindowVisible(i->mark) ? i->mark : nullptr;
    }
    // The window that shows workings, nullptr before the first.
    const working_window* working() const { return f.working_.get(); }
    int dpi() const { return f.dpi_; }
};

}  // namespace kvamel::win32
