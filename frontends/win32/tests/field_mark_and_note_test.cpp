// What stays visible: a field's warning mark after a fault message has come
// and gone, and the whole contact note of the start window at 96 and 144 dpi.

#include "form_probe.h"
#include "window_driver.h"

#include "model/calculators.h"
#include "model/reading.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <optional>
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
    HWND mark = form_probe{f}.mark(field);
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

// A balloon on the screen now, besides the form's own tooltips: its text and
// its box, read from the tooltip window itself.
struct balloon {
    std::wstring text;
    RECT box{};
};
std::optional<balloon> balloon_shown(const form& f) {
    for (HWND tip : thread_windows(L"tooltips_class32")) {
        if (!IsWindowVisible(tip) || tip == form_probe{f}.tooltip()) continue;
        wchar_t buffer[512] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        if (!SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool))) continue;
        tool.lpszText = buffer;
        SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        balloon b{buffer, {}};
        GetWindowRect(tip, &b.box);
        return b;
    }
    return std::nullopt;
}

// The field whose edge a balloon's stem touches: the one whose bottom is
// nearest the balloon's top, or whose top is nearest its bottom.
HWND field_pointed_at(const form& f, const RECT& box, std::initializer_list<const char*> fields) {
    HWND nearest = nullptr;
    long best = 0;
    for (const char* name : fields) {
        RECT r{};
        GetWindowRect(f.control(name), &r);
        const long gap = std::min(std::labs(box.top - r.bottom), std::labs(box.bottom - r.top));
        if (nearest == nullptr || gap < best) {
            nearest = f.control(name);
            best = gap;
        }
    }
    return nearest;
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
    const std::optional<balloon> shown = balloon_shown(f);
    ASSERT_TRUE(shown) << "a balloon at the field";
    EXPECT_EQ(field_pointed_at(f, shown->box, {"s", "s1", "s2"}), f.control("s1")) << "the first in tab order";
    EXPECT_EQ(shown->text, widen(model::reading_note("1 000")));
    EXPECT_EQ(form_probe{f}.tooltip_text(f.control("s1")), shown->text) << "the mark and tooltip stay";
    EXPECT_NE(form_probe{f}.mark("s2"), nullptr) << "the others keep their marks";

    // The pupil's first key takes the balloon away; a press of fields read
    // whole shows none.
    type_into(f.control("s1"), "1000");
    EXPECT_FALSE(balloon_shown(f)) << "the balloon goes at the next key";
    type_into(f.control("s2"), "2");
    click(f.control("Комманда1"));
    EXPECT_FALSE(balloon_shown(f)) << "fields read whole show no balloon";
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
    if (form_probe{start}.dpi() != dpi) {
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
