#pragma once

// The working of results beside the calculator window that owns it: a
// read-only multi-line edit whose text can be selected and copied. Esc hides it.

#include <windows.h>

#include <string>
#include <string_view>

namespace kvamel::win32 {

class working_window {
public:
    explicit working_window(HWND calculator);
    ~working_window();
    working_window(const working_window&) = delete;
    working_window& operator=(const working_window&) = delete;

    // Shows the text (UTF-8, lines parted by \n, with the model's break
    // marks) and brings the window up; the first time beside its
    // calculator, on a side where the screen has room.
    void show_text(std::wstring_view title, std::string_view marked);

    HWND window() const { return window_; }
    HWND text_control() const { return text_; }
    // The working without the breaks of the window's width, lines parted by \r\n.
    std::wstring text() const;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void place_beside();
    void set_font();
    // The lines broken at the marks that the edit's width needs, and only
    // there; the vertical scroll bar only where they do not all fit.
    void wrap();

    HWND calculator_;
    HWND window_ = nullptr;
    HWND text_ = nullptr;
    HFONT font_ = nullptr;
    bool placed_ = false;
    std::string marked_;
    std::wstring shown_;  // what the edit holds
    bool stale_ = true;   // set the edit's text again, whatever it holds
};

}  // namespace kvamel::win32
