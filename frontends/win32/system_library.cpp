#include "system_library.h"

#include <string>

namespace kvamel::win32 {

namespace {

FARPROC from_module(HMODULE module, const char* name) { return GetProcAddress(module, name); }

export_lookup current_lookup = from_module;
unsigned generation = 0;

}  // namespace

FARPROC newer_function(const wchar_t* module, const char* name) {
    HMODULE loaded = GetModuleHandleW(module);
    return loaded != nullptr ? current_lookup(loaded, name) : nullptr;
}

void set_export_lookup(export_lookup lookup) {
    current_lookup = lookup != nullptr ? lookup : from_module;
    ++generation;
}

unsigned export_lookup_generation() { return generation; }

HMODULE load_system_library(const wchar_t* name) {
    // LOAD_LIBRARY_SEARCH_SYSTEM32 is understood where AddDllDirectory exists:
    // Windows 8, or 7 with KB2533623. Elsewhere the flag fails the call.
    if (newer_function(L"kernel32.dll", "AddDllDirectory") != nullptr)
        return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace kvamel::win32
