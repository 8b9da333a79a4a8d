// Pictures of the Windows windows, empty and after a sample calculation, as
// BMP files in a folder (frontends/win32/screenshots turns them into PNG):
//   kvamel-win32-screenshots DIR
// The samples are those of the Linux pictures.

#include "application.h"
#include "form_probe.h"
#include "regional_settings.h"
#include "schemes.h"
#include "text.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kvamel;

void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The whole window, frame and title bar included, as the screen shows it
// (wine's PrintWindow leaves out the controls), as a 24-bit BMP.
bool save(HWND window, const std::wstring& path) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (int i = 0; i < 5; ++i) {  // let the X server catch up
        pump();
        Sleep(40);
    }
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const bool printed = BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != FALSE;
    GdiFlush();
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    const DWORD size = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                          sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), size);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return printed && out.good();
}

void type(win32::form& f, const char* field, const char* text) {
    SendMessageW(f.control(field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(win32::widen(text).c_str()));
}

void click(win32::form& f, const char* button) { SendMessageW(f.control(button), BM_CLICK, 0, 0); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvamel-win32-screenshots DIR\n");
        return 2;
    }
    const std::wstring dir = argv[1];
    win32::adopt_regional_settings();
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    win32::application program;
    bool ok = true;
    auto shot = [&](win32::form& f, const wchar_t* name) {
        ok = save(f.window(), dir + L"/windows-" + name + L".bmp") && ok;
    };

    program.start().show();
    shot(program.start(), L"start");

    program.open(model::powers_layout());
    win32::form& form1 = *program.window(model::powers_layout());
    shot(form1, L"form1");
    type(form1, "s", "1.1");
    click(form1, "Комманда1");
    type(form1, "st1", "-2");
    type(form1, "st2", "3");
    click(form1, "Комманда2");
    shot(form1, L"form1-solved");
    form1.show_working_of_result("r11");
    if (win32::form_probe{form1}.working() != nullptr)
        ok = save(win32::form_probe{form1}.working()->window(), dir + L"/windows-working.bmp") && ok;
    ShowWindow(win32::form_probe{form1}.working()->window(), SW_HIDE);

    program.open(model::progressions_layout());
    win32::form& form2 = *program.window(model::progressions_layout());
    shot(form2, L"form2");
    type(form2, "s", "1");
    type(form2, "s1", "5");
    type(form2, "s2", "2");
    click(form2, "Комманда1");
    type(form2, "s4", "1");
    type(form2, "s5", "5");
    type(form2, "s6", "2");
    click(form2, "Комманда2");
    shot(form2, L"form2-solved");

    // A field read only in part, then a fault: the message box over its
    // window, taken from inside its loop, and the results it leaves over.
    type(form2, "s", "2,5");
    click(form2, "Комманда1");
    type(form2, "s6", "1");
    static std::wstring fault_path;
    static bool fault_saved = false;
    fault_path = dir + L"/windows-fault.bmp";
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) CALLBACK {
        KillTimer(nullptr, id);
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) CALLBACK -> BOOL {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
                SetWindowPos(window, nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                fault_saved = save(window, fault_path);
                SendMessageW(window, WM_COMMAND, IDOK, 0);
                return FALSE;
            },
            0);
    });
    click(form2, "Комманда2");
    ok = fault_saved && ok;
    shot(form2, L"form2-left-over");

    // On a monitor of 144 dpi, as Windows tells a per-monitor aware window.
    RECT r{};
    GetWindowRect(form1.window(), &r);
    SendMessageW(form1.window(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&r));
    shot(form1, L"form1-144dpi");
    // And at 125 %, where a caption rounds to another width than at 100 or 150 %.
    GetWindowRect(form1.window(), &r);
    SendMessageW(form1.window(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&r));
    shot(form1, L"form1-120dpi");
    GetWindowRect(form1.window(), &r);
    SendMessageW(form1.window(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&r));

    // In the high-contrast black scheme, with the theme off as Windows has it there.
    SetThemeAppProperties(0);
    win32::use_scheme(win32::schemes[1]);
    for (win32::form* f : {&program.start(), &form1, &form2}) SendMessageW(f->window(), WM_THEMECHANGED, 0, 0);
    shot(program.start(), L"high-contrast-start");
    shot(form1, L"high-contrast-form1");
    shot(form2, L"high-contrast-form2");
    return ok ? 0 : 1;
}
