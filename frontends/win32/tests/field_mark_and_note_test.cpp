// What stays visible: a field's warning mark after a fault message has come
// and gone, and the whole contact note of the start window at 96 and 144 dpi.

#include "window_driver.h"

#include "model/calculators.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <string_view>

namespace kvamel::win32 {
namespace {

using namespace testing;

// Lets the window system paint what is waiting, on the screen.
void settle(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (int i = 0; i < 5; ++i) {
        pump();
        Sleep(40);
    }
}

// Typing as a user does: the field focused, its text selected and erased,
// the new one typed key by key.
void type_into(HWND field, std::string_view text) {
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    press_key(VK_BACK);
    for (const char c : text)
        press_key(c == ',' ? VK_OEM_COMMA : static_cast<UINT>(c));  // through the program's message loop
}

// The colours a window shows, each once, as wine's screen DC reads them: what
// wine has drawn, which the X server may still lack (outside-test looks there).
std::set<COLORREF> colours_on_screen(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    HDC screen = GetDC(nullptr);
    std::set<COLORREF> seen;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) seen.insert(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    return seen;
}

// The mark is a picture: many colours, where an empty gap shows one.
void expect_mark_drawn(form& f, const char* field, const char* when) {
    HWND mark = f.mark(field);
    ASSERT_NE(mark, nullptr) << when;
    const auto icon = reinterpret_cast<HICON>(SendMessageW(mark, STM_GETICON, 0, 0));
    ICONINFO info{};
    ASSERT_TRUE(icon != nullptr && GetIconInfo(icon, &info)) << "the mark's icon is gone " << when;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    settle(f.window());
    // On the screen as the X server has it, which a busy machine updates late.
    pump_until([&] { return colours_on_screen(mark).size() >= 3u; });
    EXPECT_GE(colours_on_screen(mark).size(), 3u) << "the mark shows as an empty gap " << when;
}

TEST(field_mark, is_drawn_again_after_a_fault_message) {
    application program;
    program.start().show();
    program.open(model::progressions_layout());
    form& f = *program.window(model::progressions_layout());
    pump();

    type(f.control("s"), "2,5");
    type(f.control("s1"), "3");
    type(f.control("s2"), "1");
    click(f.control("Комманда1"));
    expect_mark_drawn(f, "s", "before any fault");
    type_into(f.control("s"), "2,5");
    click(f.control("Комманда1"));
    expect_mark_drawn(f, "s", "after typing into the marked field");

    // Ratio 1 divides by zero: a message box, answered.
    type(f.control("s4"), "1");
    type(f.control("s5"), "5");
    type(f.control("s6"), "1");
    bool answered = false;
    while_modal([&] { click(f.control("Комманда2")); },
                [&] {
                    for (HWND box : thread_windows(L"#32770")) {
                        PostMessageW(box, WM_COMMAND, IDOK, 0);
                        answered = true;
                    }
                });
    ASSERT_TRUE(answered) << "no fault message";
    pump();
    expect_mark_drawn(f, "s", "once the fault message has gone");

    for (const char* text : {"0,7", "3,5"}) {
        type_into(f.control("s"), text);
        click(f.control("Комманда1"));
        expect_mark_drawn(f, "s", text);
    }
}

TEST(field_note, the_first_field_read_in_part_shows_its_note_in_a_balloon) {
    application program;
    program.start().show();
    program.open(model::progressions_layout());
    form& f = *program.window(model::progressions_layout());
    pump();

    type(f.control("s"), "1");
    type(f.control("s1"), "1 000");
    type(f.control("s2"), "2,5");
    click(f.control("Комманда1"));
    EXPECT_EQ(f.balloon_field(), f.control("s1")) << "the first in tab order";
    EXPECT_EQ(f.balloon_note(), widen(model::reading_note("1 000")));
    EXPECT_EQ(f.tooltip_text(f.control("s1")), f.balloon_note()) << "the mark and tooltip stay";
    EXPECT_NE(f.mark("s2"), nullptr) << "the others keep their marks";

    type(f.control("s1"), "1000");
    type(f.control("s2"), "2.5");
    click(f.control("Комманда1"));
    EXPECT_EQ(f.balloon_field(), nullptr) << "fields read whole show no balloon";
    EXPECT_EQ(f.balloon_note(), L"");
}

// Whether one of the program's balloons is on the screen.
bool balloon_shown(const form& f) {
    for (HWND tip : thread_windows(L"tooltips_class32"))
        if (IsWindowVisible(tip) && tip != f.tooltip()) return true;
    return false;
}

TEST(field_note, a_shown_note_stays_until_the_next_key_or_click) {
    application program;
    program.start().show();
    program.open(model::progressions_layout());
    form& f = *program.window(model::progressions_layout());
    pump();
    type(f.control("s"), "1 000");
    const auto press = [&] {
        SetFocus(f.control("Комманда1"));
        click(f.control("Комманда1"));
        pump();
    };
    press();
    ASSERT_TRUE(balloon_shown(f));
    pump();
    EXPECT_TRUE(balloon_shown(f)) << "messages alone leave it";
    ASSERT_TRUE(model::note_goes_at(model::user_act::key));
    press_key(VK_RIGHT);
    EXPECT_FALSE(balloon_shown(f)) << "a key takes it away";

    press();
    ASSERT_TRUE(balloon_shown(f));
    ASSERT_TRUE(model::note_goes_at(model::user_act::click));
    MSG m{};
    m.hwnd = f.control("s4");
    m.message = WM_LBUTTONDOWN;
    application::navigate(m);
    EXPECT_FALSE(balloon_shown(f)) << "a click takes it away";
}

class contact_note : public ::testing::TestWithParam<int> {};

// The note is a read-only edit, so that the address can be copied; it wraps
// by its own rules, which the fitting of the captions must allow for.
TEST_P(contact_note, shows_whole) {
    const int dpi = GetParam();
    application program;
    form& start = program.start();
    start.show();
    if (start.dpi() != dpi) {
        RECT r{};
        GetWindowRect(start.window(), &r);
        SendMessageW(start.window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
    }
    pump();
    int checked = 0;
    for (const model::control& c : start.layout().controls) {
        if (!c.selectable) continue;
        ++checked;
        HWND note = start.control(c.name);
        RECT client{};
        GetClientRect(note, &client);
        const int length = GetWindowTextLengthW(note);
        ASSERT_GT(length, 0);
        // The last character's place, and the line under it, inside the box.
        const LRESULT last = SendMessageW(note, EM_POSFROMCHAR, static_cast<WPARAM>(length - 1), 0);
        ASSERT_NE(last, -1) << "the last character has no place";
        HDC dc = GetDC(note);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(note, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(note, dc);
        const int x = static_cast<short>(LOWORD(last));
        const int y = static_cast<short>(HIWORD(last));
        EXPECT_LT(x, client.right) << c.name << " at " << dpi << " dpi";
        EXPECT_LE(y + metrics.tmHeight, client.bottom) << c.name << " at " << dpi << " dpi: the last line is cut";
        const auto lines = SendMessageW(note, EM_GETLINECOUNT, 0, 0);
        EXPECT_LE(lines * metrics.tmHeight, client.bottom) << lines << " lines";
        EXPECT_EQ(SendMessageW(note, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    }
    EXPECT_GT(checked, 0) << "the start window has a selectable note";
}

INSTANTIATE_TEST_SUITE_P(dpi, contact_note, ::testing::Values(96, 120, 144),
                         [](const auto& info) { return std::to_string(info.param) + "_dpi"; });

}  // namespace
}  // namespace kvamel::win32
