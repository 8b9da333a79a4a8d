#include "regional_settings.h"

#include "calc/calc.h"
#include "text.h"

#include <windows.h>

namespace kvamel::win32 {

std::string user_decimal_separator() {
    wchar_t separator[8] = {};  // LOCALE_SDECIMAL allows at most three characters and the end
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    if (length <= 1) return ".";
    return narrow(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}

void adopt_regional_settings() { calc::set_decimal_separator(user_decimal_separator()); }

}  // namespace kvamel::win32
