#pragma once

// Fields that take at most model::longest_field_text characters and say so
// in a balloon when a paste or typing reaches the limit.

#include <windows.h>

#include <string>

namespace kvamel::win32 {

void limit_field(HWND edit);

// For EN_MAXTEXT: the balloon at the field.
void say_field_is_full(HWND edit);

// A warning balloon at an edit: the edit's own, or where it has none (wine)
// a tracking tooltip of the program's, which hide_balloon takes away. True
// where the edit showed its own.
bool show_balloon(HWND edit, const std::wstring& title, const std::wstring& note);
// Always the program's own, which stays until hide_balloon: the edit's own
// goes of itself after a while.
void show_own_balloon(HWND edit, const std::wstring& title, const std::wstring& note);
void hide_balloon();

}  // namespace kvamel::win32
