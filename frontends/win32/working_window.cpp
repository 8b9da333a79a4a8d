#include "working_window.h"

#include "dpi.h"
#include "font_cache.h"
#include "model/placement.h"
#include "model/working.h"
#include "text.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

namespace kvamel::win32 {

namespace {

// No "Kvamel." prefix: that names the calculator windows.
constexpr wchar_t class_name[] = L"KvamelWorking";

void register_class() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = class_name;
    RegisterClassExW(&wc);
    registered = true;
}

// The edit passes Esc to no one in a window that is not a dialog.
LRESULT CALLBACK closes_on_escape(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    if (message == WM_KEYDOWN && wparam == VK_ESCAPE) {
        ShowWindow(GetParent(edit), SW_HIDE);
        return 0;
    }
    if (message == WM_GETDLGCODE && wparam == VK_ESCAPE) return DLGC_WANTALLKEYS;
    // Read only: a blinking caret would say it can be typed in. The edit
    // makes one on each focus; without it, selecting still works.
    if (message == WM_SETFOCUS) {
        const LRESULT done = DefSubclassProc(edit, message, wparam, lparam);
        DestroyCaret();
        return done;
    }
    return DefSubclassProc(edit, message, wparam, lparam);
}

// Whether a font draws the superscript digits of the exponents (⁴ to ⁹ lie
// outside Latin-1, where some message fonts end).
bool has_superscripts(HDC dc, HFONT font) {
    const HGDIOBJ old = SelectObject(dc, font);
    WORD glyphs[2] = {};
    const bool has = GetGlyphIndicesW(dc, L"\u2074\u2079", 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS) == 2 &&
                     glyphs[0] != 0xFFFF && glyphs[1] != 0xFFFF;
    SelectObject(dc, old);
    return has;
}

}  // namespace

working_window::working_window(HWND calculator) : calculator_(calculator) {
    register_class();
    // Owned by its calculator: above it, and minimised with it.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, class_name, L"", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, calculator, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    text_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            // No word wrap: the model's marks say where a line breaks.
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY |
                                ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                            0, 0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowSubclass(text_, closes_on_escape, 1, 0);
    set_font();
}

working_window::~working_window() {
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (font_ != nullptr) DeleteObject(font_);
}

LRESULT CALLBACK working_window::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<working_window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        switch (message) {
        case WM_SIZE:
            MoveWindow(self->text_, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
            self->wrap();
            return 0;
        case WM_SETFOCUS: SetFocus(self->text_); return 0;
        case WM_CLOSE:  // hidden, kept for the next working
            ShowWindow(window, SW_HIDE);
            return 0;
        case WM_DPICHANGED:
            self->set_font();
            self->stale_ = true;
            self->wrap();
            break;
        default: break;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// The message font at the window's DPI, a quarter larger for the exponents.
void working_window::set_font() {
    const int dpi = dpi::of_window(window_);
    LOGFONTW font = message_font(dpi);
    font.lfHeight = static_cast<LONG>(font.lfHeight * model::working_font_scale);
    HDC dc = GetDC(text_);
    HFONT made = CreateFontIndirectW(&font);
    // The message font where it has the exponents, else the first face that has.
    for (const wchar_t* face : {L"Segoe UI", L"Cambria Math", L"DejaVu Sans"}) {
        if (has_superscripts(dc, made)) break;
        LOGFONTW other = font;
        wcsncpy(other.lfFaceName, face, LF_FACESIZE - 1);
        HFONT candidate = CreateFontIndirectW(&other);
        if (has_superscripts(dc, candidate)) {
            DeleteObject(made);
            made = candidate;
            break;
        }
        DeleteObject(candidate);
    }
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (font_ != nullptr) DeleteObject(font_);
    font_ = made;

    const HGDIOBJ old = SelectObject(dc, made);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(text_, dc);
    const model::extent size = model::working_size(tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading);
    RECT outer{0, 0, size.width, size.height};
    dpi::adjust_window_rect(outer, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                            static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), dpi);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void working_window::show_text(std::wstring_view title, std::string_view marked) {
    marked_ = marked;
    stale_ = true;
    SetWindowTextW(window_, std::wstring(title).c_str());
    wrap();
    if (!placed_) place_beside();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(text_);
}

namespace {

std::wstring with_returns(std::wstring_view text) {
    std::wstring lines;
    for (const wchar_t c : text) {
        if (c == L'\n') lines += L'\r';
        lines += c;
    }
    return lines;
}

}  // namespace

// The lines broken for a width: the bar's room is taken only where the lines
// at the full width do not all fit, and the lines broken again for what is left.
void working_window::wrap() {
    if (text_ == nullptr) return;
    RECT room{};
    SendMessageW(text_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    const bool barred = (GetWindowLongPtrW(text_, GWL_STYLE) & WS_VSCROLL) != 0;
    const int bar = dpi::metric(SM_CXVSCROLL, dpi::of_window(text_));
    const int full = room.right - room.left + (barred ? bar : 0);
    HDC dc = GetDC(text_);
    const HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const auto wrapped_at = [&](int width) {
        return model::wrapped_working(marked_, [&](std::string_view line) {
            const std::wstring wide = widen(line);
            SIZE size{};
            GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
            return size.cx <= width;
        });
    };
    std::string wrapped = wrapped_at(full);
    const auto rows_fit = (room.bottom - room.top) / std::max<LONG>(1, tm.tmHeight);
    const bool needs_bar = std::count(wrapped.begin(), wrapped.end(), '\n') + 1 > rows_fit;
    if (needs_bar) wrapped = wrapped_at(full - bar);
    SelectObject(dc, old);
    ReleaseDC(text_, dc);
    // The edit shows its bar by its own count too: set before and after the text.
    if (needs_bar != barred) ShowScrollBar(text_, SB_VERT, needs_bar);
    const std::wstring lines = with_returns(widen(wrapped));
    // Unchanged lines are left alone, and with them the selection and the scroll.
    if (!stale_ && lines == shown_) return;
    stale_ = false;
    shown_ = lines;
    SetWindowTextW(text_, lines.c_str());
    ShowScrollBar(text_, SB_VERT, needs_bar);
}

std::wstring working_window::text() const { return with_returns(widen(model::plain_working(marked_))); }

void working_window::place_beside() {
    placed_ = true;
    RECT beside{}, own{};
    GetWindowRect(calculator_, &beside);
    GetWindowRect(window_, &own);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(calculator_, MONITOR_DEFAULTTONEAREST), &monitor);
    const auto rectangle = [](const RECT& r) {
        return model::rectangle{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    const model::point at = model::place_working(rectangle(beside), {own.right - own.left, own.bottom - own.top},
                                                 rectangle(monitor.rcWork), dpi::of_window(calculator_));
    SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kvamel::win32
