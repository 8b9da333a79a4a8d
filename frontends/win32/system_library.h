#pragma once

// A Windows DLL loaded from System32 only, never from the program's folder
// or the current one, on every Windows from 7 SP1.

#include <windows.h>

namespace kvamel::win32 {

// nullptr where System32 has no such file.
HMODULE load_system_library(const wchar_t* name);

}  // namespace kvamel::win32
