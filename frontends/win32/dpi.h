#pragma once

// Screen DPI on every Windows from 7 SP1: the per-monitor functions of
// Windows 10 1607 are looked up at run time, since importing them would stop
// the loader on older Windows before any window. Where they are missing, the
// system DPI and the functions that assume it.

#include <windows.h>

namespace kvamel::win32::dpi {

constexpr int standard = 96;  // what Windows calls 100 %

// The system DPI: GetDpiForSystem, else the screen's LOGPIXELSX.
int of_system();
// A window's DPI: GetDpiForWindow, else the system DPI.
int of_window(HWND window);
// A system metric at a DPI: GetSystemMetricsForDpi, else GetSystemMetrics
// scaled from the system DPI.
int metric(int index, int dpi);
// The outer rectangle for a client rectangle: AdjustWindowRectExForDpi, else
// AdjustWindowRectEx (older Windows do not scale the frame per monitor).
bool adjust_window_rect(RECT& rect, DWORD style, DWORD extended_style, int dpi);
// The non-client metrics at a DPI from SystemParametersInfoForDpi; false
// where Windows has no such function: the caller scales the system DPI's.
bool non_client_metrics(NONCLIENTMETRICSW& metrics, int dpi);

}  // namespace kvamel::win32::dpi
