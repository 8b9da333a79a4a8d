/*
 * Looks up Windows exports at run time through one replaceable function, and loads system DLLs
 * with the help of the same lookup, so replacing it affects both.
 */
#include "system_library.h"

#include "calc/system32.h"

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
    // AddDllDirectory is exported where LoadLibraryEx knows the LOAD_LIBRARY_SEARCH flags, so its
    // presence picks the way of loading.
    return calc::load_from_system32(name, newer_function(L"kernel32.dll", "AddDllDirectory") != nullptr);
}

}  // namespace kvamel::win32
