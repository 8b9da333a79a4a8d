// Windows 7 SP1 and 10 before 1607 lack the per-monitor DPI functions, and
// 7 without KB2533623 lacks AddDllDirectory; wine has them all. With
// KVAMEL_WITHOUT_NEWER_FUNCTIONS set, this test program looks up none of
// them, from its start, so that every window test of the run takes the paths
// of those Windows; the tests here take them on their own as well.

#include "dpi.h"
#include "system_library.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kvamel::win32 {
namespace {

FARPROC none(HMODULE, const char*) { return nullptr; }

bool asked_for_windows_7() { return std::getenv("KVAMEL_WITHOUT_NEWER_FUNCTIONS") != nullptr; }

// Before any window and any test.
const bool installed = [] {
    if (asked_for_windows_7()) set_export_lookup(none);
    return true;
}();

TEST(without_newer_functions, the_run_has_none_when_asked) {
    ASSERT_TRUE(installed);
    if (!asked_for_windows_7()) GTEST_SKIP() << "a run with every newer function";
    EXPECT_EQ(newer_function(L"user32.dll", "GetDpiForWindow"), nullptr);
    EXPECT_EQ(newer_function(L"kernel32.dll", "AddDllDirectory"), nullptr);
}

// Both ways, whatever the run: with wine's functions and without them.
class newer_functions : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { set_export_lookup(GetParam() ? nullptr : none); }
    void TearDown() override { set_export_lookup(asked_for_windows_7() ? none : nullptr); }
};

int screen_dpi() {
    HDC dc = GetDC(nullptr);
    const int found = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return found;
}

TEST_P(newer_functions, a_window_has_the_screens_dpi) {
    application program;
    program.start().show();
    testing::pump();
    EXPECT_EQ(dpi::of_system(), screen_dpi());
    EXPECT_EQ(dpi::of_window(program.start().window()), screen_dpi());
}

// The mark's icon and the edges at another DPI than the system's, as after
// WM_DPICHANGED: scaled from the system's values where Windows cannot say.
// (Wine's GetSystemMetricsForDpi keeps the edges at their system size, so
// they are checked where the system's are scaled.)
TEST_P(newer_functions, metrics_scale_to_the_dpi_asked) {
    const int system = dpi::of_system();
    const bool scaled_here = !GetParam();
    for (const int index : {SM_CXSMICON, SM_CYSMICON, SM_CXEDGE, SM_CYEDGE}) {
        if (!scaled_here && (index == SM_CXEDGE || index == SM_CYEDGE)) continue;
        const int at_system = GetSystemMetrics(index);
        EXPECT_EQ(dpi::metric(index, system), at_system) << index;
        EXPECT_EQ(dpi::metric(index, system * 2), at_system * 2) << index;
        EXPECT_EQ(dpi::metric(index, system * 3 / 2), MulDiv(at_system, 3, 2)) << index;
    }
}

TEST_P(newer_functions, the_frame_is_the_one_of_the_window_style) {
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT expected{0, 0, 474, 394};
    AdjustWindowRectEx(&expected, style, FALSE, 0);
    RECT found{0, 0, 474, 394};
    ASSERT_TRUE(dpi::adjust_window_rect(found, style, 0, dpi::of_system()));
    EXPECT_TRUE(EqualRect(&found, &expected));
}

TEST_P(newer_functions, non_client_metrics_only_where_windows_scales_them) {
    NONCLIENTMETRICSW metrics;
    EXPECT_EQ(dpi::non_client_metrics(metrics, dpi::of_system()), GetParam());
    EXPECT_EQ(metrics.cbSize, sizeof metrics);
}

// With or without AddDllDirectory, a DLL comes from System32.
TEST_P(newer_functions, a_system_library_comes_from_system32) {
    HMODULE module = load_system_library(L"oleacc.dll");
    ASSERT_NE(module, nullptr);
    wchar_t path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(module, path, MAX_PATH), 0u);
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    EXPECT_EQ(CompareStringOrdinal(path, static_cast<int>(length), folder, static_cast<int>(length), TRUE), CSTR_EQUAL);
    EXPECT_EQ(load_system_library(L"kvamel-no-such-library.dll"), nullptr);
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(lookup, newer_functions, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "present" : "absent"); });

}  // namespace
}  // namespace kvamel::win32
