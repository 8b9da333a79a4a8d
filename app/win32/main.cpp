// Квамель for Windows: the start window, then the message loop.

#include "application.h"
#include "calc/calc.h"
#include "regional_settings.h"

#include <commctrl.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    using namespace kvamel;
    if (!calc::platform_power_available()) {
        MessageBoxW(nullptr,
                    L"Квамелю нужна функция pow из библиотеки ucrtbase.dll или msvcrt.dll "
                    L"(среда выполнения C), но ни одна не найдена в папке System32.",
                    L"Квамель", MB_OK | MB_ICONERROR);
        return 1;
    }
    // Result texts take the separator of the user's regional settings,
    // which the C runtime's locale does not follow.
    win32::adopt_regional_settings();

    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);

    win32::application program;
    ShowWindow(program.start().window(), show);
    return program.run();
}
