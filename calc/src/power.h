#pragma once

#include "calc/calc.h"

namespace kvamel::calc {

// The platform C runtime's own pow: the one every front end must share.
Number power(Number base, Number exponent);

#ifdef _WIN32
namespace windows_runtime {

using pow_function = double(__cdecl*)(double, double);
// Loads a DLL by file name; nullptr where it cannot.
using library_loader = void* (*)(const wchar_t* name);

struct runtime_pow {
    pow_function function = nullptr;
    const wchar_t* library = nullptr;  // the DLL it comes from
};

// ucrtbase.dll's pow, else msvcrt.dll's, through `load`; nothing where
// neither loads. Never the C library's own.
runtime_pow find_pow(library_loader load);

// The pow that power() uses, found once in System32 (calc/system32.h).
const runtime_pow& platform_pow();

// power() with a given pow; throws std::runtime_error without one.
Number power_with(const runtime_pow& pow, Number base, Number exponent);

}  // namespace windows_runtime
#endif

}  // namespace kvamel::calc
