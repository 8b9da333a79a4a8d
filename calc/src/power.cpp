#include "power.h"

#include <cmath>

#ifdef _WIN32
#include "calc/system32.h"

#include <stdexcept>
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

const runtime_pow& platform_pow() {
    static const runtime_pow found = find_pow([](const wchar_t* name) -> void* { return load_from_system32(name); });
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
