#pragma once

// Measuring texts for the fitting of captions and results, and the clipboard.

#include "font_cache.h"
#include "text.h"

#include <windows.h>

#include <string>

namespace kvamel::win32 {

// The room a push button leaves its caption: inside its edges, with a little air.
RECT button_room(HWND button, int dpi);

// Text is measured on a memory DC: a window's DC costs a round trip to the
// window system each time, which adds up over the trial fonts of the fitting.
class measuring_dc {
public:
    explicit measuring_dc(HFONT font) : dc_(measuring_surface()), old_(SelectObject(dc_, font)) {}
    ~measuring_dc() { SelectObject(dc_, old_); }
    measuring_dc(const measuring_dc&) = delete;
    measuring_dc& operator=(const measuring_dc&) = delete;
    operator HDC() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Does a label's caption, wrapped as the static control wraps it, fit a box?
bool caption_fits(HFONT font, const std::wstring& caption, int width, int height);
// The same for a read-only edit, which wraps by rules of its own (a long
// address goes to a line of its own): measured by the edit itself, its text
// laid out at `font` in a box of `width`, its rectangle given back after.
bool edit_fits(HWND edit, HFONT font, int width, int height);

void put_on_clipboard(HWND owner, const std::wstring& text);

}  // namespace kvamel::win32
