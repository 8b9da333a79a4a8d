// The keyboard and the start window's buttons: tab order, Space, no default
// button, one window of each kind, brought to the front on every press.

#include "window_driver.h"

#include <gtest/gtest.h>

namespace kvamel::win32 {
namespace {

using namespace testing;

// Google Test builds a new fixture for each test, so each test starts with its own program. Loops
// inside one test share that program and the windows already opened in it.
class navigation : public ::testing::Test {
protected:
    application program;

    // Shows a layout's window and returns its form. The start layout is recognised by its address,
    // so pass the model's own object and not a copy. For another layout the start window is shown
    // first, and the result of program.window is dereferenced unchecked, so open must have made
    // that window.
    form& opened(const model::window_layout& layout) {
        if (&layout == &model::start_layout()) {
            program.start().show();
            pump();
            return program.start();
        }
        program.start().show();
        program.open(layout);
        pump();
        return *program.window(layout);
    }
};

TEST_F(navigation, tab_and_shift_tab_follow_the_models_focus_chain) {
    for (const model::window_layout* layout : model::layouts()) {
        form& f = opened(*layout);
        const auto chain = model::focus_chain(*layout);
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(GetFocus(), f.control(chain.front()->name)) << layout->name << ": the first one has the focus";
        // The modulo closes the ring: with three controls the expected indexes are 1, 2, 0, so the
        // last Tab returns to the first control.
        for (std::size_t i = 1; i <= chain.size(); ++i) {
            press_key(VK_TAB);
            EXPECT_EQ(GetFocus(), f.control(chain[i % chain.size()]->name))
                << layout->name << ": Tab after " << chain[i - 1]->name;
        }
        // Focus is back on the first control here, so the first Shift+Tab must wrap to the last:
        // with three controls, indexes 2, 1, 0.
        for (std::size_t i = chain.size(); i > 0; --i) {
            press_key(VK_TAB, true);
            EXPECT_EQ(GetFocus(), f.control(chain[i - 1]->name)) << layout->name << ": Shift+Tab";
        }
    }
}

TEST_F(navigation, space_presses_the_focused_button) {
    form& f = opened(model::powers_layout());
    type(f.control("s"), "3");
    SetFocus(f.control("Комманда1"));
    press_key(VK_SPACE);
    EXPECT_EQ(text_of(f.control("rez2")), "9");
    EXPECT_EQ(text_of(f.control("rez3")), "27");
}

TEST_F(navigation, enter_and_escape_in_a_field_press_nothing) {
    for (const char* field : {"s", "st1"}) {
        form& f = opened(model::powers_layout());
        type(f.control("s"), "3");
        // Both fields hold a number, so a stray press would have input to work from, and an empty
        // result cannot be put down to an empty field.
        type(f.control("st1"), "3");
        SetFocus(f.control(field));
        press_key(VK_RETURN);
        press_key(VK_ESCAPE);
        EXPECT_EQ(text_of(f.control("rez2")), "") << field;
        EXPECT_EQ(text_of(f.control("r1")), "") << field;
        EXPECT_TRUE(IsWindowVisible(f.window())) << field;
        EXPECT_EQ(GetFocus(), f.control(field));
    }
}

TEST_F(navigation, enter_on_a_focused_button_presses_it_as_windows_buttons_do) {
    form& f = opened(model::powers_layout());
    type(f.control("s"), "3");
    SetFocus(f.control("s"));
    press_key(VK_TAB);
    // Stops here if the tab order is wrong, so that a failure below is about Enter itself.
    ASSERT_EQ(GetFocus(), f.control("Комманда1"));
    press_key(VK_RETURN);
    EXPECT_EQ(text_of(f.control("rez2")), "9");
}

TEST_F(navigation, enter_in_a_field_presses_nothing_after_a_button_had_the_focus) {
    // A button that takes the focus looks like a default button while it has
    // it; back in a field, Enter must still press nothing.
    form& f = opened(model::powers_layout());
    type(f.control("s"), "3");
    type(f.control("st1"), "3");
    SetFocus(f.control("s"));
    press_key(VK_TAB);
    ASSERT_EQ(GetFocus(), f.control("Комманда1"));
    press_key(VK_TAB);
    ASSERT_EQ(GetFocus(), f.control("st1"));
    press_key(VK_RETURN);
    EXPECT_EQ(text_of(f.control("rez2")), "");
    EXPECT_EQ(text_of(f.control("r1")), "");
    // The button kind sits in the low bits of the style. Dialog navigation makes a focused push
    // button BS_DEFPUSHBUTTON, and this checks that the kind went back when the focus left.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(f.control("Комманда1"), GWL_STYLE));
    EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST_F(navigation, each_calculator_window_is_made_once_and_brought_to_the_front) {
    form& start = opened(model::start_layout());
    for (const char* button : {"Комманда1", "Комманда2"}) {
        const model::window_layout& layout = *model::window_opened_by(model::start_layout(), button);
        const std::wstring class_name = L"Kvamel." + widen(layout.name);
        // The first press makes the window; the next two must find it again, hence the count of
        // one below.
        for (int press = 0; press < 3; ++press) {
            click(start.control(button));
            pump();
        }
        form* made = program.window(layout);
        ASSERT_NE(made, nullptr) << button;
        EXPECT_EQ(thread_windows(class_name.c_str()).size(), 1u) << button;
        EXPECT_TRUE(IsWindowVisible(made->window()));
        // The foreground can change after the click has returned, so this waits for it. The result
        // is not used, because the next line repeats the check and reports both handles on
        // failure.
        pump_until([&] { return GetForegroundWindow() == made->window(); });
        EXPECT_EQ(GetForegroundWindow(), made->window()) << button;
        // Windows keeps an owned window above its owner and destroys it along with the owner, so
        // an owner here would tie the calculator to another window.
        EXPECT_EQ(GetWindow(made->window(), GW_OWNER), nullptr) << "no owner";

        // Minimised and behind the start window, it comes back on the next press.
        ShowWindow(made->window(), SW_MINIMIZE);
        start.show();
        pump();
        click(start.control(button));
        pump();
        EXPECT_FALSE(IsIconic(made->window())) << button;
        pump_until([&] { return GetForegroundWindow() == made->window(); });
        EXPECT_EQ(GetForegroundWindow(), made->window()) << button;
        EXPECT_EQ(program.window(layout), made);
    }
}

TEST_F(navigation, a_closed_window_comes_back_as_the_user_left_it) {
    form& f = opened(model::progressions_layout());
    // Taken before the close, to show later that the same window was hidden and not destroyed and
    // made anew.
    const HWND window = f.window();
    type(f.control("s"), "1");
    type(f.control("s1"), "5");
    type(f.control("s2"), "2");
    // Sums five terms from 1 in steps of 2: 1 + 3 + 5 + 7 + 9 = 25, the value looked for after
    // reopening.
    click(f.control("Комманда1"));
    SendMessageW(window, WM_CLOSE, 0, 0);
    pump();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindowVisible(program.start().window())) << "the start window stays";

    click(program.start().control("Комманда2"));
    pump();
    EXPECT_EQ(program.window(model::progressions_layout())->window(), window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(text_of(f.control("s1")), "5");
    EXPECT_EQ(text_of(f.control("rez1")), "25");
}

TEST_F(navigation, the_calculator_windows_go_on_without_the_start_window_and_the_last_close_ends) {
    form& f = opened(model::powers_layout());
    SendMessageW(program.start().window(), WM_CLOSE, 0, 0);
    pump();
    type(f.control("s"), "2");
    click(f.control("Комманда1"));
    // The tenth power of 2, worked out with the start window already closed.
    EXPECT_EQ(text_of(f.control("rez10")), "1024");

    MSG quit{};
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "one window is still open";
    SendMessageW(f.window(), WM_CLOSE, 0, 0);
    // Removed this time, since a WM_QUIT left in the thread's queue would cut short pump in a
    // later test.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "all windows closed";
}

TEST_F(navigation, resizing_moves_no_control) {
    form& f = opened(model::powers_layout());
    RECT before{};
    GetWindowRect(f.control("rez10"), &before);
    // Converts from screen to client coordinates, treating the RECT as two points, so the
    // comparison does not depend on where the window stands on the screen.
    MapWindowPoints(HWND_DESKTOP, f.window(), reinterpret_cast<POINT*>(&before), 2);
    for (const SIZE size : {SIZE{700, 600}, SIZE{200, 150}}) {
        SetWindowPos(f.window(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        pump();
        RECT after{};
        GetWindowRect(f.control("rez10"), &after);
        MapWindowPoints(HWND_DESKTOP, f.window(), reinterpret_cast<POINT*>(&after), 2);
        EXPECT_TRUE(EqualRect(&before, &after)) << size.cx << "x" << size.cy;
    }
}

}  // namespace
}  // namespace kvamel::win32
