#pragma once

#include <string>

namespace kvamel::win32 {

// The decimal separator of the user's regional settings, UTF-8; "." when
// Windows gives none. Windows keeps it apart from the C runtime's locale.
std::string user_decimal_separator();

// Hands that separator to the calculations; the program does it at start.
void adopt_regional_settings();

}  // namespace kvamel::win32
