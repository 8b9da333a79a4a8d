// «Показать решение» on Windows: the model's working of a result, or of the
// frame in use by Ctrl+Shift+H, in one read-only window beside its calculator.

#include "form_probe.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvamel::win32 {
namespace {

using namespace testing;

// Drives real calculator windows through the application and checks the window that shows how a
// result was worked out. Each test opens a layout, types into fields, clicks a button, pumps the
// message queue, then asks for a working and inspects the native windows. Expected texts come from
// model_working, which presses the same button on the model with no window involved. Two forms of
// the text matter: text(), free of line breaks made for the width, and the edit's own contents,
// which the working window breaks again whenever its size changes.
class working : public ::testing::Test {
protected:
    application program;

    // The reference points into `program`, so it must not outlive the fixture. Pumping first lets
    // messages queued by the opening run before a test touches the controls.
    form& opened(const model::window_layout& layout) {
        program.start().show();
        program.open(layout);
        pump();
        return *program.window(layout);
    }
};

// The model's working of one result after these field texts, as the window
// shows it: its name, then its lines.
std::wstring model_working(const form& f, std::string_view button, const std::map<std::string, std::string>& fields,
                           std::string_view result) {
    // Dereferenced unchecked: `button` must belong to a calculator of this form's layout.
    const model::calculator& calculator = *model::calculator_for(f.layout(), button);
    std::map<std::string, calc::evaluation, std::less<>> evaluations;
    // The press reads fields from the map, with a missing one read as empty, and throws away the
    // texts it would write to the form. Only the evaluations, kept by label, and the fault are
    // used.
    const auto report =
        model::press(
            f.layout(), calculator,
            [&](std::string_view field) {
                const auto found = fields.find(std::string(field));
                return found == fields.end() ? std::string() : found->second;
            },
            [](std::string_view, std::string_view) {},
            [&](std::string_view label, const calc::evaluation& e) { evaluations[std::string(label)] = e; })
            .fault;
    std::optional<calc::fault_kind> kind;
    // A fault is passed on only to the result it stopped at; for another result of the same press
    // `kind` stays empty.
    if (report && report->label == result) kind = report->kind;
    std::string text = model::working_name(f.layout(), result) + "\r\n";
    std::vector<std::string> typed;
    // Texts go in the order of the calculator's own field list, not the map's sorted order, and an
    // absent field still takes its place as an empty string.
    for (const char* field : calculator.fields) {
        const auto found = fields.find(field);
        typed.push_back(found == fields.end() ? std::string() : found->second);
    }
    // `result` must be a label this press evaluated, since the lookup is dereferenced without a
    // check.
    for (const std::string& line :
         model::working_lines(calculator.calculation(), evaluations.find(result)->second, kind, typed))
        text += line + "\r\n";
    return widen(text);
}

TEST_F(working, shows_the_models_working_of_a_result_beside_its_calculator) {
    form& f = opened(model::powers_layout());
    const std::map<std::string, std::string> fields{{"st1", "3"}, {"st2", "-2"}};
    for (const auto& [field, text] : fields) type(f.control(field), text);
    click(f.control("Комманда2"));
    pump();
    f.show_working_of_result("r11");
    pump();
    ASSERT_NE(form_probe{f}.working(), nullptr);
    const HWND shown = form_probe{f}.working()->window();
    EXPECT_TRUE(IsWindowVisible(shown));
    // Being owned, not merely placed nearby, is what keeps the window above its calculator and
    // minimises it together with it.
    EXPECT_EQ(GetWindow(shown, GW_OWNER), f.window());
    EXPECT_EQ(text_of(shown), std::string(model::working_title));
    EXPECT_EQ(form_probe{f}.working()->text(), model_working(f, "Комманда2", fields, "r11"));
    const LONG_PTR style = GetWindowLongPtrW(form_probe{f}.working()->text_control(), GWL_STYLE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_MULTILINE);
    RECT calculator{}, beside{}, overlap{};
    GetWindowRect(f.window(), &calculator);
    GetWindowRect(shown, &beside);
    // IntersectRect returns zero for an empty intersection, so windows whose edges just touch
    // still pass.
    EXPECT_FALSE(IntersectRect(&overlap, &calculator, &beside));
    // Where the model says, on the screen's free area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(f.window(), MONITOR_DEFAULTTONEAREST), &monitor);
    // Turns edges into position and size: left 100, top 50, right 400, bottom 250 becomes 100, 50,
    // 300, 200.
    const auto rectangle = [](const RECT& r) {
        return model::rectangle{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    const model::point at =
        model::place_working(rectangle(calculator), {beside.right - beside.left, beside.bottom - beside.top},
                             rectangle(monitor.rcWork), form_probe{f}.dpi());
    EXPECT_EQ(beside.left, at.x);
    EXPECT_EQ(beside.top, at.y);

    // One window per calculator: the next working replaces the text.
    f.show_working_of_result("r1");
    pump();
    // The same handle shows that the window was reused, not destroyed and created again.
    EXPECT_EQ(form_probe{f}.working()->window(), shown);
    EXPECT_EQ(form_probe{f}.working()->text(), model_working(f, "Комманда2", fields, "r1"));

    // Esc hides it; the calculator stays.
    SetFocus(form_probe{f}.working()->text_control());
    press_key(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(shown));
    EXPECT_TRUE(IsWindowVisible(f.window()));
}

TEST_F(working, the_shortcut_shows_the_workings_of_the_frame_in_use) {
    form& f = opened(model::progressions_layout());
    const std::map<std::string, std::string> fields{{"s4", "5"}, {"s5", "3"}, {"s6", "1"}};
    for (const auto& [field, text] : fields) type(f.control(field), text);
    bool fault_shown = false;
    // The click does not return while the message box is open, so the second function has to find
    // and dismiss the box from inside its modal loop.
    while_modal([&] { click(f.control("Комманда2")); },
                [&] {
                    const auto boxes = thread_windows(L"#32770");
                    fault_shown = boxes.size() == 1;
                    // Dismisses every box found, even when the count is wrong, so that a failure
                    // is reported by the check below and does not leave the click blocked.
                    for (HWND box : boxes) SendMessageW(box, WM_COMMAND, IDOK, 0);
                });
    EXPECT_TRUE(fault_shown);
    pump();
    // The frame in use is told by the focus, which is set only once the message box has gone.
    SetFocus(f.control("s5"));
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit, 0x80, marks a key as held. The key message itself carries no modifiers, so
    // they are put into this thread's keyboard state.
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    MSG m{f.control("s5"), WM_KEYDOWN, static_cast<WPARAM>(model::working_shortcut.key), 1, 0, {}};
    EXPECT_TRUE(application::navigate(m));
    // Released before pumping, or messages handled later would still see Ctrl and Shift held.
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    pump();
    ASSERT_NE(form_probe{f}.working(), nullptr);
    // The faulted sum stops at its division; the term after it says where the calculation stopped.
    const std::wstring expected = model_working(f, "Комманда2", fields, "rez3") + L"\r\n" +
                                  widen(model::working_name(f.layout(), "rez4")) + L"\r\n" +
                                  widen(model::no_working_stopped) + L"Sₙ».\r\n";
    EXPECT_EQ(form_probe{f}.working()->text(), expected);
}

TEST_F(working, shows_no_caret_and_a_scroll_bar_only_where_the_lines_do_not_fit) {
    form& f = opened(model::powers_layout());
    type(f.control("s"), "2");
    click(f.control("Комманда1"));
    pump();
    f.show_working_of_result("rez2");
    pump();
    ASSERT_NE(form_probe{f}.working(), nullptr);
    const HWND text = form_probe{f}.working()->text_control();
    // Showing a working moves the focus to its edit. The caret check depends on this, as an edit
    // makes its caret on gaining focus.
    EXPECT_EQ(GetFocus(), text);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
    EXPECT_EQ(info.hwndCaret, nullptr) << "the edit shows a caret";
    // The edit is created with WS_VSCROLL, so a clear bit means the bar was taken away after the
    // text was measured.
    EXPECT_FALSE(GetWindowLongPtrW(text, GWL_STYLE) & WS_VSCROLL) << "a short working needs no scroll bar";
    // The whole frame's workings, some thirty lines.
    f.show_workings_of("s");
    pump();
    EXPECT_TRUE(GetWindowLongPtrW(text, GWL_STYLE) & WS_VSCROLL) << "a long working needs one";
    // Going back to the short working checks that the bar is also removed, not only added.
    f.show_working_of_result("rez2");
    pump();
    EXPECT_FALSE(GetWindowLongPtrW(text, GWL_STYLE) & WS_VSCROLL);
}

// A narrow working window breaks its lines after an operator alone and
// repeats the operator on the next line; the unbroken text stays the model's.
TEST_F(working, a_narrow_window_breaks_lines_after_an_operator) {
    form& f = opened(model::powers_layout());
    const std::map<std::string, std::string> fields{{"st1", "3"}, {"st2", "-2"}};
    for (const auto& [field, text] : fields) type(f.control(field), text);
    click(f.control("Комманда2"));
    pump();
    f.show_working_of_result("r5");
    pump();
    ASSERT_NE(form_probe{f}.working(), nullptr);
    const HWND edit = form_probe{f}.working()->text_control();
    RECT outer{};
    GetWindowRect(form_probe{f}.working()->window(), &outer);
    // Only the width changes: the zero position is ignored under SWP_NOMOVE. The resulting WM_SIZE
    // makes the window break its lines again.
    SetWindowPos(form_probe{f}.working()->window(), nullptr, 0, 0, 260, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    pump();
    // One character more than the length leaves room for the terminating null; the resize then
    // cuts the string to what was copied.
    std::wstring drawn(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    drawn.resize(static_cast<std::size_t>(GetWindowTextW(edit, drawn.data(), static_cast<int>(drawn.size()))));
    std::vector<std::wstring> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = drawn.find(L"\r\n", start);
        // On the last line `end` is npos, and substr clamps the huge count to the rest of the
        // text. "a\r\nb" gives "a" from 0, then "b" from 3.
        lines.push_back(drawn.substr(start, end - start));
        if (end == std::wstring::npos) break;
        start = end + 2;
    }
    EXPECT_EQ(form_probe{f}.working()->text(), model_working(f, "Комманда2", fields, "r5"));
    bool broke = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // Takes the last word of the line. Without a space rfind gives npos, and adding 1 wraps to
        // 0, so the whole line is taken.
        const std::wstring op = lines[i].substr(lines[i].rfind(L' ') + 1);
        if (op != L"+" && op != L"\u2212" && op != L"\u00b7" && op != L"/") continue;
        broke = true;
        // rfind from position 0 is a starts-with test: after a line ending in "+" the next must
        // begin with "+ ".
        EXPECT_EQ(lines[i + 1].rfind(op + L" ", 0), 0u) << narrow(lines[i]) << " / " << narrow(lines[i + 1]);
    }
    // Without this the loop would pass when no line was broken at all.
    EXPECT_TRUE(broke) << narrow(drawn);
}

// The scroll bar counts the lines as broken for the width: a working that
// fits its window unbroken needs the bar once narrowing breaks it into more
// lines than the window has room for, and the lines then fit beside the bar.
TEST_F(working, the_scroll_bar_counts_the_lines_broken_for_a_narrow_window) {
    form& f = opened(model::powers_layout());
    const std::map<std::string, std::string> fields{{"st1", "-2"}, {"st2", "3"}};
    for (const auto& [field, text] : fields) type(f.control(field), text);
    click(f.control("Комманда2"));
    pump();
    f.show_working_of_result("r11");
    pump();
    ASSERT_NE(form_probe{f}.working(), nullptr);
    const HWND window = form_probe{f}.working()->window(), edit = form_probe{f}.working()->text_control();
    const auto barred = [edit] { return (GetWindowLongPtrW(edit, GWL_STYLE) & WS_VSCROLL) != 0; };
    const auto lines = [edit] {
        std::wstring drawn(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        drawn.resize(static_cast<std::size_t>(GetWindowTextW(edit, drawn.data(), static_cast<int>(drawn.size()))));
        std::vector<std::wstring> found;
        for (std::size_t start = 0;;) {
            const std::size_t end = drawn.find(L"\r\n", start);
            found.push_back(drawn.substr(start, end - start));
            if (end == std::wstring::npos) return found;
            start = end + 2;
        }
    };
    EXPECT_FALSE(barred()) << "unbroken, the working fits its window";
    // Counted at the original width, as the base for both the narrowed and the widened comparison.
    const std::size_t unbroken = lines().size();
    RECT outer{};
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, 190, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    ASSERT_GT(lines().size(), unbroken) << "narrowed, its lines break";
    EXPECT_TRUE(barred()) << "the broken lines do not all fit";
    RECT room{};
    // The formatting rectangle leaves out the scroll bar, so it is the width the lines really
    // have.
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    HDC dc = GetDC(edit);
    // A fresh DC holds the system font; widths mean something only in the font the edit draws
    // with.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    for (const std::wstring& line : lines()) {
        SIZE size{};
        GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
        EXPECT_LE(size.cx, room.right - room.left) << narrow(line);
    }
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    // Widening must count the bar's own width as available again: with 150 pixels of room beside a
    // 17 pixel bar, lines are tried at 167 first.
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    EXPECT_EQ(lines().size(), unbroken);
    EXPECT_FALSE(barred()) << "widened again, the bar goes";
}

}  // namespace
}  // namespace kvamel::win32
