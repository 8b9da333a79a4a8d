#pragma once

// A Windows DLL loaded from System32 only, never from the program's folder or
// the current one, on every Windows from 7 SP1: the power operation loads the
// C runtime so, and the Windows front end its other DLLs.

#ifdef _WIN32
#include <windows.h>

namespace kvamel::calc {

// nullptr where System32 has no such file. `search_flags`: whether this
// Windows understands LOAD_LIBRARY_SEARCH_SYSTEM32, as it does where kernel32
// exports AddDllDirectory (Windows 8, or 7 with KB2533623); elsewhere the
// flag fails the call, and the file is loaded by its full path instead.
HMODULE load_from_system32(const wchar_t* name, bool search_flags);
// The same, asking kernel32 once whether it exports AddDllDirectory.
HMODULE load_from_system32(const wchar_t* name);

}  // namespace kvamel::calc
#endif
