#pragma once

// The model speaks UTF-8; Win32 speaks UTF-16. Texts cross at the last moment.

#include <string>
#include <string_view>

namespace kvamel::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace kvamel::win32
