/*
 * Answers questions about DPI with user32's per-monitor functions where they exist and with
 * system-wide ones where they do not. Each public function asks user32() for the table of pointers
 * and tests the one it needs. The table is either complete or empty, so all of them take the same
 * path.
 */
#include "dpi.h"

#include "system_library.h"

namespace kvamel::win32::dpi {

namespace {

using for_system_function = UINT(WINAPI*)();
using for_window_function = UINT(WINAPI*)(HWND);
using metrics_function = int(WINAPI*)(int, UINT);
using adjust_function = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using parameters_function = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

struct functions {
    for_system_function for_system = nullptr;
    for_window_function for_window = nullptr;
    metrics_function metrics = nullptr;
    adjust_function adjust = nullptr;
    parameters_function parameters = nullptr;
};

template <typename F>
F look_up(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(newer_function(L"user32.dll", name)));
}

// user32 is loaded with every window program; only its exports are asked for,
// once, and again only when a test changes how they are looked up.
const functions& user32() {
    static functions found;
    // A start value no ordinary generation has, so the first call does the lookup.
    static unsigned looked_up = ~0u;
    if (looked_up != export_lookup_generation()) {
        looked_up = export_lookup_generation();
        functions f;
        f.for_system = look_up<for_system_function>("GetDpiForSystem");
        f.for_window = look_up<for_window_function>("GetDpiForWindow");
        f.metrics = look_up<metrics_function>("GetSystemMetricsForDpi");
        f.adjust = look_up<adjust_function>("AdjustWindowRectExForDpi");
        f.parameters = look_up<parameters_function>("SystemParametersInfoForDpi");
        // All or nothing: a mix of per-monitor and system values would disagree.
        if (!f.for_system || !f.for_window || !f.metrics || !f.adjust || !f.parameters) f = {};
        found = f;
    }
    return found;
}

}  // namespace

int of_system() {
    if (user32().for_system) return static_cast<int>(user32().for_system());
    // Measured once and then kept. Without a screen DC or a usable value it is 96.
    static const int screen = [] {
        HDC dc = GetDC(nullptr);
        const int found = dc ? GetDeviceCaps(dc, LOGPIXELSX) : standard;
        if (dc) ReleaseDC(nullptr, dc);
        return found > 0 ? found : standard;
    }();
    return screen;
}

int of_window(HWND window) {
    if (user32().for_window) {
        const UINT found = user32().for_window(window);
        // GetDpiForWindow gives 0 for an invalid window; the system DPI is used then.
        if (found != 0) return static_cast<int>(found);
    }
    return of_system();
}

int metric(int index, int dpi) {
    if (user32().metrics) return user32().metrics(index, static_cast<UINT>(dpi));
    // MulDiv rounds to the nearest whole number: a metric of 17 at a system DPI of 96 becomes 26
    // at 144 (25.5 rounded up).
    return MulDiv(GetSystemMetrics(index), dpi, of_system());
}

bool adjust_window_rect(RECT& rect, DWORD style, DWORD extended_style, int dpi) {
    if (user32().adjust) return user32().adjust(&rect, style, FALSE, extended_style, static_cast<UINT>(dpi)) != FALSE;
    // The dpi argument has no effect here. FALSE in both calls means a window without a menu bar.
    return AdjustWindowRectEx(&rect, style, FALSE, extended_style) != FALSE;
}

bool non_client_metrics(NONCLIENTMETRICSW& metrics, int dpi) {
    metrics = {};
    // Windows needs the size before the call. It is set even when the result is false, so the
    // caller gets a cleared structure with its size filled in.
    metrics.cbSize = sizeof metrics;
    if (!user32().parameters) return false;
    return user32().parameters(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)) != FALSE;
}

}  // namespace kvamel::win32::dpi
