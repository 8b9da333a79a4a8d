#pragma once

// A Windows DLL loaded from System32 only, never from the program's folder
// or the current one, on every Windows from 7 SP1; and the functions newer
// than Windows 7 SP1, looked up at run time rather than imported.

#include <windows.h>

namespace kvamel::win32 {

// nullptr where System32 has no such file.
HMODULE load_system_library(const wchar_t* name);

// An export of a DLL the process has already loaded (user32, kernel32), by
// name; nullptr where this Windows lacks it.
FARPROC newer_function(const wchar_t* module, const char* name);

// How newer_function looks: GetProcAddress, unless a test puts a lookup that
// fails in its place to run the Windows 7 paths (nullptr puts it back).
using export_lookup = FARPROC (*)(HMODULE module, const char* name);
void set_export_lookup(export_lookup lookup);
// Changes with every set_export_lookup, so that what was looked up once is
// looked up again.
unsigned export_lookup_generation();

}  // namespace kvamel::win32
