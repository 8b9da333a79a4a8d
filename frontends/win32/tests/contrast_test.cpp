// Every text of the three windows readable in Windows' four high-contrast
// schemes and its default one: the schemes' colours are set in this test's
// own wine prefix, with the theme off as Windows turns it off in high
// contrast. Group-box captions are read off what they paint, since their
// colour is what is drawn, not only what is chosen.

#include "form_probe.h"
#include "schemes.h"
#include "window_driver.h"

#include "model/colours.h"
#include "model/model.h"

#include <gtest/gtest.h>
#include <uxtheme.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvamel::win32 {
namespace {

using model::control_kind;
using testing::pump;

model::rgb rgb_of(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

// The scheme for this process's windows, and the high-contrast setting with it.
class scheme_fixture {
protected:
    void set_up(const scheme& chosen) {
        // Windows turns the theme off in high contrast; wine keeps its own.
        SetThemeAppProperties(0);
        ASSERT_TRUE(use_scheme(chosen));
        HIGHCONTRASTW setting{sizeof setting, chosen.high_contrast ? DWORD{HCF_HIGHCONTRASTON} : 0, nullptr};
        SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof setting, &setting, 0);
        program_.emplace();
        program_->start().show();
        program_->open(model::powers_layout());
        program_->open(model::progressions_layout());
        pump();
    }

    std::vector<form*> windows() {
        return {&program_->start(), program_->window(model::powers_layout()),
                program_->window(model::progressions_layout())};
    }

    std::optional<application> program_;
};

class in_scheme : public scheme_fixture, public ::testing::TestWithParam<scheme> {
protected:
    void SetUp() override { set_up(GetParam()); }
};

// What the window chooses for one control: its text and background colours.
std::pair<COLORREF, COLORREF> chosen(form& f, const model::control& c) {
    HWND hwnd = f.control(c.name);
    HDC dc = GetDC(hwnd);
    const UINT message = c.kind == control_kind::input_field ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    SendMessageW(f.window(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
    const std::pair<COLORREF, COLORREF> colours{GetTextColor(dc), GetBkColor(dc)};
    ReleaseDC(hwnd, dc);
    return colours;
}

bool high_contrast_is_on() {
    HIGHCONTRASTW setting{sizeof setting, 0, nullptr};
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

TEST_P(in_scheme, every_text_is_chosen_readable_on_its_background) {
    // The badge keeps the layout's fixed red but in high contrast, which
    // Windows reports with the scheme; wine keeps no such setting, so there
    // the badge is left out of the check.
    const bool badge_follows_the_scheme = GetParam().high_contrast && high_contrast_is_on();
    if (GetParam().high_contrast && !badge_follows_the_scheme)
        std::printf("note: SPI_SETHIGHCONTRAST did not hold (wine): the badge is not checked\n");
    for (form* f : windows()) {
        for (const model::control& c : f->layout().controls) {
            if (c.kind == control_kind::command_button) continue;  // drawn by Windows in the scheme's button colours
            if (c.kind == control_kind::badge && !badge_follows_the_scheme) continue;
            const auto [text, back] = chosen(*f, c);
            EXPECT_GE(model::contrast_ratio(rgb_of(text), rgb_of(back)), 4.5)  // WCAG AA, fixed here
                << f->layout().name << "." << c.name;
        }
    }
}

// The caption of a group box as it paints itself into a bitmap: the
// highest contrast of any of its pixels with the most common one, the
// background. (The screen of wine under Xvfb lags behind now and then.)
double caption_contrast(HWND box, bool whole = false) {
    RECT client{};
    GetClientRect(box, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    const HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old_font);
    SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    std::map<COLORREF, int> counts;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // Above the frame's line, which runs through the middle of the caption.
    for (int y = 0; y < (whole ? client.bottom : std::min<int>(metrics.tmHeight / 2 - 1, client.bottom)); ++y)
        for (int x = 0; x < client.right; ++x) {
            const std::uint32_t p = pixels[y * client.right + x];
            ++counts[RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)];
        }
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    COLORREF back = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            back = colour;
        }
    double best = 1;
    for (const auto& [colour, count] : counts)
        best = std::max(best, model::contrast_ratio(rgb_of(colour), rgb_of(back)));
    return best;
}

TEST_P(in_scheme, group_box_captions_are_drawn_readable) {
    for (form* f : windows()) {
        for (const model::control& c : f->layout().controls) {
            if (c.kind != control_kind::frame) continue;
            EXPECT_GE(caption_contrast(f->control(c.name)), 4.5) << f->layout().name << "." << c.name;
        }
    }
}

// The working's text as its edit paints it, all of it.
TEST_P(in_scheme, the_working_is_drawn_readable) {
    form& f = *program_->window(model::powers_layout());
    f.show_working_of_result("rez2");
    pump();
    ASSERT_NE(form_probe{f}.working(), nullptr);
    EXPECT_GE(caption_contrast(form_probe{f}.working()->text_control(), true), 4.5);
}

INSTANTIATE_TEST_SUITE_P(schemes, in_scheme, ::testing::ValuesIn(schemes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvamel::win32
