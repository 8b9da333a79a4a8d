#include "group_box.h"

#include <commctrl.h>

#include <algorithm>

#include <string>

namespace kvamel::win32 {

namespace {

constexpr UINT_PTR subclass_id = 0x4B47;  // "KG"

std::wstring caption_of(HWND window) {
    // The extra character is room for the terminating null; the resize then keeps just what was
    // copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void paint(HWND box, HDC dc) {
    RECT client{};
    GetClientRect(box, &client);
    // The parent chooses the colours, as for its labels.
    HWND parent = GetParent(box);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
    if (brush == nullptr) brush = GetSysColorBrush(COLOR_3DFACE);
    FillRect(dc, &client, brush);

    const auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    const HGDIOBJ old_font = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::wstring caption = caption_of(box);

    // The frame from the middle of the caption's line down, as Windows draws it.
    RECT frame = client;
    frame.top += metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);

    if (!caption.empty()) {
        const int inset = metrics.tmAveCharWidth;
        RECT text{client.left + inset, client.top, client.right - inset, client.top + metrics.tmHeight};
        RECT needed = text;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &needed,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        // The letters may reach past the measured width (at 125 % by a few
        // pixels): an average character's room after them, and no clipping.
        text.right = std::min(text.right, needed.right + inset);
        text.left -= 2;  // a little air either side, over the line
        FillRect(dc, &text, brush);
        text.left += 2;
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP);
    }
    SelectObject(dc, old_font);
}

LRESULT CALLBACK procedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(box, &ps);
        paint(box, dc);
        EndPaint(box, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: paint(box, reinterpret_cast<HDC>(wparam)); return 0;
    case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The default procedure paints at once here, in its own colours.
        SendMessageW(box, WM_SETREDRAW, FALSE, 0);
        const LRESULT result = DefSubclassProc(box, message, wparam, lparam);
        SendMessageW(box, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(box, nullptr, TRUE);
        return result;
    }
    // The subclass has to go before the window does; the message itself is still passed on below.
    case WM_NCDESTROY: RemoveWindowSubclass(box, procedure, subclass_id); break;
    default: break;
    }
    return DefSubclassProc(box, message, wparam, lparam);
}

}  // namespace

void draw_group_box_itself(HWND group_box) { SetWindowSubclass(group_box, procedure, subclass_id, 0); }

}  // namespace kvamel::win32
