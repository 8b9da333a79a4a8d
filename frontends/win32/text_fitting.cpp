#include "text_fitting.h"

#include "dpi.h"
#include "model/window_controller.h"

#include <algorithm>

namespace kvamel::win32 {

namespace {

// A push button's caption has its client area less the 3-D edge, where Qt's
// styles and the page also leave a padding: this much stands in for it at
// each side, in pixels at 96 dpi.
constexpr int button_style_padding = 2;

}  // namespace

RECT button_room(HWND button, int dpi) {
    RECT room{};
    GetClientRect(button, &room);
    const int edge = dpi::metric(SM_CXEDGE, dpi);
    const int side = button_style_padding + model::button_caption_air / 2;
    InflateRect(&room, -(edge + MulDiv(side, dpi, USER_DEFAULT_SCREEN_DPI)), -edge);
    return room;
}

bool caption_fits(HFONT font, const std::wstring& caption, int width, int height) {
    measuring_dc dc(font);
    RECT needed{0, 0, width, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    // DT_CALCRECT draws nothing but widens the rectangle for a word longer than the line, hence
    // the width test.
    return needed.right <= width && needed.bottom <= height;
}

bool edit_fits(HWND edit, HFONT font, int width, int height) {
    // The edit keeps this trial font afterwards.
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT room{0, 0, width, height};
    SendMessageW(edit, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&room));
    const auto lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    SendMessageW(edit, EM_SETRECTNP, 0, 0);
    measuring_dc dc(font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return lines * metrics.tmHeight <= height;
}

void put_on_clipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.c_str(), text.c_str() + text.size() + 1, copy);
        GlobalUnlock(memory);
        // On success the system owns the memory; only a refused block is freed here.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

}  // namespace kvamel::win32
