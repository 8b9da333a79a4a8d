#pragma once

// Fields that take at most model::longest_field_text characters and say so
// in a balloon when a paste or typing reaches the limit.

#include <windows.h>

namespace kvamel::win32 {

void limit_field(HWND edit);

// For EN_MAXTEXT: the balloon at the field.
void say_field_is_full(HWND edit);

}  // namespace kvamel::win32
