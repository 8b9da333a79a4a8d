/*
 * Caps the text an edit takes and shows warning balloons at it. A balloon is first asked of the
 * edit itself; if that is refused, one shared tooltip window, made on first need, is given the new
 * text, moved under the field and shown. That tooltip stays up until hide_balloon, which the
 * full-field warning calls from a timer.
 */
#include "field_length.h"

#include "model/field_length.h"
#include "text.h"

#include <commctrl.h>

#include <string>

namespace kvamel::win32 {

namespace {

constexpr UINT_PTR hide_timer = 0x4B46;  // "KF"
constexpr UINT balloon_milliseconds = 6000;

// A balloon of our own where the edit has none to show (wine's edit answers
// EM_SHOWBALLOONTIP with FALSE): a tracking tooltip under the field, one for
// the program, hidden again after a while or at the next balloon.
HWND balloon_window = nullptr;

// The tooltip is owned by the top-level window of the edit that first needed it and is destroyed
// with that window, so a kept handle may be dead; IsWindow catches this and a new one is made.
HWND own_balloon(HWND edit) {
    HWND& tip = balloon_window;
    if (tip == nullptr || !IsWindow(tip)) {
        tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(edit, GA_ROOT), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        // With no hwnd set, this id alone names the tool: the update, activate and hide messages
        // must carry the same 1.
        tool.uId = 1;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // A maximum width also lets the tooltip break long notes into lines.
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 320);
    }
    return tip;
}

}  // namespace

void limit_field(HWND edit) { SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(model::longest_field_text), 0); }

bool show_balloon(HWND edit, const std::wstring& title, const std::wstring& note) {
    EDITBALLOONTIP balloon{sizeof balloon, title.c_str(), note.c_str(), TTI_WARNING};
    if (SendMessageW(edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&balloon))) return true;
    show_own_balloon(edit, title, note);
    return false;
}

void show_own_balloon(HWND edit, const std::wstring& title, const std::wstring& note) {
    HWND tip = own_balloon(edit);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uId = 1;
    tool.lpszText = const_cast<wchar_t*>(note.c_str());
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip, TTM_SETTITLEW, TTI_WARNING, reinterpret_cast<LPARAM>(title.c_str()));
    RECT box{};
    GetWindowRect(edit, &box);
    // Screen coordinates, as GetWindowRect gives them: a field from x 100 to 300 with its bottom
    // at 240 puts the balloon at (200, 240).
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM((box.left + box.right) / 2, box.bottom));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void hide_balloon() {
    TTTOOLINFOW shown{};
    shown.cbSize = sizeof shown;
    shown.uId = 1;
    if (balloon_window != nullptr && IsWindow(balloon_window) && IsWindowVisible(balloon_window))
        SendMessageW(balloon_window, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&shown));
}

void say_field_is_full(HWND edit) {
    static const std::wstring title = widen(model::field_full_title);
    static const std::wstring note = widen(model::field_full_note);
    if (show_balloon(edit, title, note)) return;
    MessageBeep(MB_ICONWARNING);
    SetTimer(nullptr, hide_timer, balloon_milliseconds, [](HWND, UINT, UINT_PTR id, DWORD) CALLBACK {
        // Windows timers repeat, so the first tick ends this one.
        KillTimer(nullptr, id);
        hide_balloon();
    });
}

}  // namespace kvamel::win32
