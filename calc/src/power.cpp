#include "power.h"

#include <cmath>

#ifdef _WIN32
#include <stdexcept>
#include <windows.h>
#endif

namespace kvamel::calc {

#ifdef _WIN32

namespace {

using pow_function = double(__cdecl*)(double, double);

// mingw-w64 links its own pow from libmingwex, which multiplies by repeated
// squaring for whole exponents and misses by dozens of ulp. The C runtime's
// pow in ucrtbase.dll is the platform's; it is looked up by name, since an
// import would lose to libmingwex's pow whenever that comes first at link.
pow_function runtime_pow()
{
    static const pow_function function = [] {
        HMODULE runtime = LoadLibraryExW(L"ucrtbase.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (runtime == nullptr)
            return pow_function{};
        return reinterpret_cast<pow_function>(reinterpret_cast<void*>(GetProcAddress(runtime, "pow")));
    }();
    return function;
}

}  // namespace

bool platform_power_available()
{
    return runtime_pow() != nullptr;
}

Number power(Number base, Number exponent)
{
    const pow_function function = runtime_pow();
    if (function == nullptr)
        throw std::runtime_error("ucrtbase.dll or its pow is missing: Kvamel needs the Universal C Runtime");
    return function(base, exponent);
}

#else

bool platform_power_available()
{
    return true;
}

Number power(Number base, Number exponent)
{
    return std::pow(base, exponent);
}

#endif

}  // namespace kvamel::calc
