#include "power.h"

#include <cmath>

#ifdef _WIN32
#include <stdexcept>
#include <string>
#include <windows.h>
#endif

namespace kvamel::calc {

#ifdef _WIN32

namespace windows_runtime {

// mingw-w64 links its own pow from libmingwex, which multiplies by repeated
// squaring for whole exponents and misses by dozens of ulp. The C runtime's
// pow is the platform's: ucrtbase.dll's where the Universal C Runtime is
// (Windows 10, or 7 and 8.1 with its update), else msvcrt.dll's, which every
// Windows has. They are looked up by name, since an import would lose to
// libmingwex's pow whenever that comes first at link.
runtime_pow find_pow(library_loader load) {
    for (const wchar_t* library : {L"ucrtbase.dll", L"msvcrt.dll"}) {
        if (void* module = load(library)) {
            if (FARPROC found = GetProcAddress(static_cast<HMODULE>(module), "pow"))
                return {reinterpret_cast<pow_function>(reinterpret_cast<void*>(found)), library};
        }
    }
    return {};
}

void* load_from_system32(const wchar_t* name) {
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

const runtime_pow& platform_pow() {
    static const runtime_pow found = find_pow(load_from_system32);
    return found;
}

Number power_with(const runtime_pow& pow, Number base, Number exponent) {
    if (pow.function == nullptr) throw std::runtime_error("neither ucrtbase.dll nor msvcrt.dll gives pow");
    return pow.function(base, exponent);
}

}  // namespace windows_runtime

bool platform_power_available() { return windows_runtime::platform_pow().function != nullptr; }

Number power(Number base, Number exponent) {
    return windows_runtime::power_with(windows_runtime::platform_pow(), base, exponent);
}

#else

bool platform_power_available() { return true; }

Number power(Number base, Number exponent) { return std::pow(base, exponent); }

#endif

}  // namespace kvamel::calc
