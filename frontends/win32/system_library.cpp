#include "system_library.h"

#include <string>

namespace kvamel::win32 {

HMODULE load_system_library(const wchar_t* name) {
    // LOAD_LIBRARY_SEARCH_SYSTEM32 is understood where AddDllDirectory exists:
    // Windows 8, or 7 with KB2533623. Elsewhere the flag fails the call.
    static const bool search_flags = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    if (search_flags) return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace kvamel::win32
