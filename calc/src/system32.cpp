/*
 * Loads a DLL from the Windows system directory, by search flag where the system knows it, else by
 * full path.
 */
#include "calc/system32.h"

#ifdef _WIN32
#include <string>

namespace kvamel::calc {

HMODULE load_from_system32(const wchar_t* name, bool search_flags) {
    if (search_flags) return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // Zero means failure; a too small buffer gives the size needed, not a path.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE load_from_system32(const wchar_t* name) {
    // AddDllDirectory arrived together with the search flags, so its presence shows they work.
    static const bool search_flags = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    return load_from_system32(name, search_flags);
}

}  // namespace kvamel::calc
#endif
