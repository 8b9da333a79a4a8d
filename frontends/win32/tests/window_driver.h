#pragma once

// Drives the real windows in-process with the messages a user's actions
// become: WM_SETTEXT for typing, BM_CLICK for a click, keys through
// IsDialogMessage as the message loop passes them.

#include "application.h"
#include "text.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace kvamel::win32::testing {

inline std::string text_of(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

inline void type(HWND field, std::string_view text) {
    const std::wstring wide = widen(text);
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

inline void click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

// Handles what is waiting in the queue, painting included.
inline void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the test that looks
            break;
        }
        if (!application::navigate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Handles messages as they come until the condition holds, for what the
// window manager answers in its own time (the focus after a message box
// closes, under wine an X event); gives up after ten seconds, a hang's
// bound, and says whether it held.
template <class Condition>
bool pump_until(Condition condition) {
    const ULONGLONG give_up = GetTickCount64() + 10'000;
    while (!condition()) {
        if (GetTickCount64() > give_up) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        pump();
    }
    return true;
}

// A key pressed and released on the focused control, passed on as the
// program's message loop does; Shift held when asked.
inline void press_key(UINT key, bool shift = false) {
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE old_shift = keys[VK_SHIFT];
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        MSG m{};
        m.hwnd = GetFocus();
        m.message = message;
        m.wParam = key;
        m.lParam = message == WM_KEYUP ? static_cast<LPARAM>(0xC0000001) : 1;
        if (!application::navigate(m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        pump();
    }
    keys[VK_SHIFT] = old_shift;
    SetKeyboardState(keys);
}

// Runs `look` once the modal loop that `act` starts (a message box, a menu)
// is running, from a timer that loop dispatches; `look` must end that loop.
inline void while_modal(const std::function<void()>& act, const std::function<void()>& look) {
    static const std::function<void()>* pending = nullptr;
    pending = &look;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) CALLBACK {
        KillTimer(nullptr, id);
        if (pending != nullptr) {
            const auto* run = pending;
            pending = nullptr;
            (*run)();
        }
    });
    act();
    KillTimer(nullptr, timer);
    pending = nullptr;
}

// The visible top-level windows of this thread with a class name.
inline std::vector<HWND> thread_windows(const wchar_t* class_name) {
    struct search {
        const wchar_t* name;
        std::vector<HWND> found;
    } s{class_name, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<search*>(data);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring_view(name) == s->name) s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

}  // namespace kvamel::win32::testing
