// A program that imports a Windows 10 function directly, as the Windows
// program once did: the imports test must refuse it.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return static_cast<int>(GetDpiForWindow(GetDesktopWindow())); }
