// Presses of «Решить»: each calculation writes only its own labels, a fault
// shows a message box owned by its window and the program goes on, a long
// result shows a shorter reading with the whole text at hand.

#include "form_probe.h"
#include "window_driver.h"

#include "model/spoken.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvamel::win32 {
namespace {

using namespace testing;
using model::control_kind;

using texts = std::map<std::string, std::wstring>;

// Each test gets its own program. Tests take a window from opened(), type and click through its
// controls, and compare what the labels hold with the model's answer or with fixed numbers.
// Results are read through form_probe where the whole text matters and through text_of where the
// visible one does.
class calculation : public ::testing::Test {
protected:
    application program;

    // The start window is shown first, then the calculator, and the messages are pumped so that
    // the window has settled before a test uses it. The reference is to a window that program
    // holds, so it must not outlive the fixture.
    form& opened(const model::window_layout& layout) {
        program.start().show();
        program.open(layout);
        pump();
        return *program.window(layout);
    }

    // Every result of a window computed once from 7s, so that a later write
    // shows; the whole texts they hold then.
    static texts fill_results(form& f) {
        // A window can have several calculators, and each one's button is pressed, so that no
        // result label is left empty through being skipped. The window names are compared as text,
        // not as pointers.
        for (const model::calculator& calc : model::calculators()) {
            if (calc.window != std::string_view(f.layout().name)) continue;
            for (const char* field : calc.fields) type(f.control(field), "7");
            click(f.control(calc.button));
        }
        // Read after the last click, so the map describes the window as the test's own press will
        // find it. It holds the labels' whole texts, not the shortened readings.
        texts before;
        for (const model::control& c : f.layout().controls)
            if (c.kind == control_kind::result_label) before[c.name] = form_probe{f}.result_text(c.name);
        return before;
    }
};

// A label missing from written was not touched by the press and must keep its earlier text. With a
// fault, written still holds what was handed over before the calculation stopped.
struct expected_press {
    std::map<std::string, std::string> written;
    std::optional<model::fault_report> fault;
};

// What the model says one press does with these field texts.
expected_press model_press(const model::window_layout& layout, const model::calculator& calc,
                           const std::map<std::string, std::string>& fields) {
    // The model runs without a window: one callable supplies field texts, the other records
    // results. fields.at throws for a name that is not in the map, so the caller must give each
    // field the calculation reads. A label written twice keeps its last text.
    expected_press e;
    e.fault = model::press(
                  layout, calc, [&](std::string_view f) { return fields.at(std::string(f)); },
                  [&](std::string_view label, std::string_view text) { e.written[std::string(label)] = text; })
                  .fault;
    return e;
}

// What each button writes for fields 2, 3, 4, … in layout order: whole
// numbers, the same whichever pow runs.
const std::map<std::string, std::map<std::string, std::string>> written_for_2_3_4 = {
    {"form1.Комманда1",
     {{"rez2", "4"},
      {"rez3", "8"},
      {"rez4", "16"},
      {"rez5", "32"},
      {"rez6", "64"},
      {"rez7", "128"},
      {"rez8", "256"},
      {"rez9", "512"},
      {"rez10", "1024"}}},
    {"form1.Комманда2",
     {{"r1", "49"},
      {"r2", "1"},
      {"r3", "343"},
      {"r4", "-1"},
      {"r5", "2401"},
      {"r6", "1"},
      {"r7", "25"},
      {"r8", "-7"},
      {"r9", "91"},
      {"r10", "-37"},
      {"r11", "337"},
      {"r12", "-175"}}},
    {"form2.Комманда1", {{"rez1", "18"}, {"rez2", "10"}}},
    {"form2.Комманда2", {{"rez3", "98040"}, {"rez4", "84035"}}},
};

// The window is filled from 7s first, then every field gets a new number and one button is
// pressed. Labels in that button's table must show the new values and the others must still hold
// the old ones, so a button that writes into its neighbour's frame is caught.
TEST_F(calculation, each_button_writes_only_its_own_results) {
    for (const model::calculator& calc : model::calculators()) {
        form& f = opened(*model::find_layout(calc.window));
        const texts before = fill_results(f);
        std::map<std::string, std::string> fields;
        // Counting starts again for each calculator and covers all the window's fields, not just
        // the button's. On form2 the fields s, s1, s2, s4, s5, s6 get 2 to 7.
        int n = 2;
        for (const model::control& c : f.layout().controls) {
            if (c.kind == control_kind::input_field) {
                fields[c.name] = std::to_string(n++);
                type(f.control(c.name), fields[c.name]);
            }
        }
        // On form2 the first button has 2 as first term, 3 terms and a step of 4: 2 + 6 + 10 = 18,
        // last term 10. The second has 5, 6 terms and a ratio of 7: the last is 5 · 7^5 = 84035. A
        // calculator without a row here makes at() throw.
        const auto& expected = written_for_2_3_4.at(std::string(calc.window) + "." + calc.button);
        click(f.control(calc.button));

        for (const model::control& c : f.layout().controls) {
            const std::string shown = text_of(f.control(c.name));
            if (c.kind == control_kind::result_label) {
                const auto written = expected.find(c.name);
                if (written == expected.end()) {
                    EXPECT_EQ(form_probe{f}.result_text(c.name), before.at(c.name))
                        << calc.window << "." << calc.button << " → " << c.name;
                } else {
                    EXPECT_EQ(shown, written->second) << calc.window << "." << calc.button << " → " << c.name;
                }
            } else if (c.kind == control_kind::input_field) {
                EXPECT_EQ(shown, fields[c.name]) << "fields stay as typed";
            }
        }
        // A result left out of the table would pass above as unchanged, so the table must be as
        // long as the calculator's own list.
        EXPECT_EQ(expected.size(), calc.results.size());
    }
}

// One press that fails: the window and button, the texts typed, and the labels that must be marked
// as left over. fields has to name all the fields the pressed calculator reads, because the model
// is given nothing else.
struct fault_case {
    const char* name;
    const char* window;
    const char* button;
    std::map<std::string, std::string> fields;
    std::vector<std::string> left_over;  // the results the fault leaves over, in order
};

// GoogleTest finds this by its name and signature, and prints the case's name in a failure instead
// of the bytes of the struct.
void PrintTo(const fault_case& c, std::ostream* out) { *out << c.name; }

// The cases differ in how far the calculation gets. With 1e31 the ninth power, 1e279, still fits a
// double, but the tenth, 1e310, is past the limit of about 1.8e308, so just rez10 is left over.
// 1e400 cannot be read at all, so all twelve results are. With a ratio of 0 and 0.5 terms the sum
// is written, and then the last term needs 0 to the power -0.5.
const fault_case fault_cases[] = {
    {"tenth_power_overflows", "form1", "Комманда1", {{"s", "1e31"}}, {"rez10"}},
    {"field_out_of_range",
     "form1",
     "Комманда2",
     {{"st1", "1e400"}, {"st2", "1"}},
     {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"}},
    {"ratio_one_divides_by_zero", "form2", "Комманда2", {{"s4", "5"}, {"s5", "3"}, {"s6", "1"}}, {"rez3", "rez4"}},
    {"zero_to_a_negative_power_in_the_term", "form2", "Комманда2", {{"s4", "5"}, {"s5", "0.5"}, {"s6", "0"}}, {"rez4"}},
    {"sum_overflows", "form2", "Комманда1", {{"s", "1e200"}, {"s1", "1e200"}, {"s2", "0"}}, {"rez1", "rez2"}},
};

class fault_press : public calculation, public ::testing::WithParamInterface<fault_case> {};

// Follows a failing press from start to finish: the state while the message is open, the focus and
// the stale marks after it closes, and then a good press that must clear those marks. The window
// is filled beforehand, so that there are old results to be left over.
TEST_P(fault_press, shows_an_owned_message_box_and_the_next_press_works) {
    const fault_case& c = GetParam();
    form& f = opened(*model::find_layout(c.window));
    const texts before = fill_results(f);
    for (const auto& [field, text] : c.fields) type(f.control(field), text);
    const model::calculator& calc = *model::calculator_for(f.layout(), c.button);
    // The same texts go through the model alone, which gives the message and the labels written
    // before the fault. The assertion after it guards the uses of e.fault further down.
    const expected_press e = model_press(f.layout(), calc, c.fields);
    ASSERT_TRUE(e.fault);

    // The focus in a field before the press: the press takes it to the
    // button, and the message gives it back there.
    SetFocus(f.control(c.fields.begin()->first));
    // An ASSERT inside the callable below leaves that callable, not the test, so this flag tells
    // the test body that the box was reached.
    bool seen = false;
    // The click does not come back until the message box is closed. The checks therefore sit in
    // the second callable, which runs while the box is up, and its last step must close the box.
    while_modal([&] { click(f.control(c.button)); },
                [&] {
                    // Message boxes have the system's dialog class, so a second box or another
                    // dialog of this thread would make the count wrong.
                    const auto boxes = thread_windows(L"#32770");
                    ASSERT_EQ(boxes.size(), 1u) << "one message box";
                    HWND box = boxes.front();
                    seen = true;
                    EXPECT_EQ(GetWindow(box, GW_OWNER), f.window()) << "owned by the calculator window";
                    // On the line where the message font lacks the exponents' glyphs, as wine's does.
                    const std::string said = text_of(GetDlgItem(box, 0xFFFF));
                    EXPECT_TRUE(said == e.fault->message || said == model::on_the_line(e.fault->message)) << said;
                    EXPECT_EQ(text_of(box), "Квамель") << "the program's name";
                    EXPECT_FALSE(IsWindowEnabled(f.window())) << "its window waits";
                    EXPECT_TRUE(IsWindowEnabled(program.start().window())) << "the others do not";
                    // The labels as the calculation left them, while the message is read.
                    for (const model::control& r : f.layout().controls) {
                        // All result labels of the window are checked, also those of the
                        // calculator that was not pressed: these keep their texts and must not be
                        // stale.
                        if (r.kind != control_kind::result_label) continue;
                        const auto written = e.written.find(r.name);
                        if (written == e.written.end()) {
                            EXPECT_EQ(form_probe{f}.result_text(r.name), before.at(r.name)) << r.name;
                        } else {
                            EXPECT_EQ(form_probe{f}.result_text(r.name), widen(written->second)) << r.name;
                        }
                        const bool left_over =
                            std::find(c.left_over.begin(), c.left_over.end(), r.name) != c.left_over.end();
                        EXPECT_EQ(form_probe{f}.is_stale(r.name), left_over) << r.name;
                    }
                    // Answers the box as its OK button would. This ends the modal loop and lets
                    // the waiting click return.
                    SendMessageW(box, WM_COMMAND, IDOK, 0);
                });
    EXPECT_TRUE(seen);
    EXPECT_TRUE(IsWindowEnabled(f.window()));
    // The focus may come back with a later message, so messages are pumped until it does; the
    // check after it reports the case where it does not.
    pump_until([&] { return GetFocus() == f.control(c.button); });
    EXPECT_EQ(GetFocus(), f.control(c.button)) << "the focus back on the button";
    // A left-over result says so, to the eye and to a screen reader.
    EXPECT_EQ(e.fault->stale, c.left_over) << "the model agrees";
    for (const std::string& label : c.left_over) {
        HWND l = f.control(label);
        EXPECT_NE(form_probe{f}.tooltip_text(l).find(widen(model::stale_note)), std::wstring::npos) << label;
        EXPECT_NE(program.screen_reader().description(l).find(widen(model::stale_note)), std::wstring::npos);
        // The label's colour is asked for as its painting would ask: the form sets the text colour
        // on the given device context, and the test reads it back from there without looking at
        // pixels.
        HDC dc = GetDC(l);
        SendMessageW(f.window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(l));
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_GRAYTEXT)) << label;
        ReleaseDC(l, dc);
    }

    // The same fields now get 2, which the model confirms to be free of faults. Each result of the
    // calculator must then be new and no longer stale, including those the fault left over.
    std::map<std::string, std::string> good;
    for (const auto& [field, text] : c.fields) {
        good[field] = "2";
        type(f.control(field), "2");
    }
    const expected_press next = model_press(f.layout(), calc, good);
    ASSERT_FALSE(next.fault);
    click(f.control(c.button));
    for (const char* label : calc.results) {
        EXPECT_EQ(form_probe{f}.result_text(label), widen(next.written.at(label))) << label << " after the fault";
        EXPECT_FALSE(form_probe{f}.is_stale(label)) << label;
    }
}

// The case's name becomes part of the test's name, so it must be unique and made of ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(faults, fault_press, ::testing::ValuesIn(fault_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Asks the tooltip control itself. The tool is named by the window and the label's handle, the
// same pair form::set_tip uses; the zeroed buffer gives an empty string if nothing is copied into
// it.
std::wstring tooltip_text(form& f, HWND label) {
    wchar_t buffer[256] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = f.window();
    tool.uId = reinterpret_cast<UINT_PTR>(label);
    tool.lpszText = buffer;
    SendMessageW(form_probe{f}.tooltip(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return buffer;
}

// Gives an empty string when the clipboard cannot be opened or holds no Unicode text, so a test
// should expect something that is not empty. The data belongs to the clipboard: it is copied while
// locked and not freed here.
std::wstring clipboard_text() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Measures in the font the control has at this moment, so a label that was given a condensed font
// gives a smaller width than a field with the window's font. The old font is selected back before
// the context is released.
int text_width(HWND label, const std::string& text) {
    HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    const std::wstring wide = widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return size.cx;
}

// Checks the steps for a result that is too long: first a condensed font, then a shorter reading
// if that is not enough. The box stays as it was, and the tooltip and the copy carry the whole
// text.
TEST_F(calculation, a_long_result_is_condensed_or_read_shorter_and_keeps_the_whole_text) {
    form& f = opened(model::powers_layout());
    HWND label = f.control("rez2");
    RECT before{};
    GetWindowRect(label, &before);
    type(f.control("s"), "-1.2345678901234567e-50");
    click(f.control("Комманда1"));

    std::string whole;
    // The same text is given straight to the calculation, to learn the whole result that the form
    // had to fit into rez2.
    EXPECT_FALSE(calc::solve_powers("-1.2345678901234567e-50", [&](std::string_view l, std::string_view t) {
        if (l == "rez2") whole = t;
    }));
    RECT box{};
    GetClientRect(label, &box);
    // Measured in the field's font, because the label may already have the condensed one, in which
    // the text could fit.
    ASSERT_GT(text_width(f.control("s"), whole), box.right) << "the row must be too long for its label";
    const std::string shown = text_of(label);
    // The model's own shortening is repeated with the label's real width and present font, so the
    // expected text holds for whatever fonts the machine has.
    EXPECT_EQ(shown, model::shown_result(
                         whole, [&](std::string_view t) { return text_width(label, std::string(t)) <= box.right; }));
    EXPECT_NE(SendMessageW(label, WM_GETFONT, 0, 0), SendMessageW(f.control("s"), WM_GETFONT, 0, 0))
        << "condensed before it is rounded";
    EXPECT_LE(text_width(label, shown), box.right);
    EXPECT_EQ(form_probe{f}.result_text("rez2"), widen(whole));
    EXPECT_EQ(tooltip_text(f, label), widen(whole));
    RECT after{};
    GetWindowRect(label, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the label keeps its box";

    // «Копировать» from the label's context menu, chosen with the keyboard.
    bool menu_seen = false;
    // Sending WM_CONTEXTMENU does not return while the menu is open, so the second callable does
    // the choosing. The point lies just inside the label and is not the -1, -1 that stands for the
    // keyboard.
    while_modal(
        [&] {
            RECT r{};
            GetWindowRect(label, &r);
            SendMessageW(f.window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(label),
                         MAKELPARAM(r.left + 2, r.top + 2));
        },
        [&] {
            const auto menus = thread_windows(L"#32768");
            menu_seen = !menus.empty();
            if (!menu_seen) {
                EndMenu();
                return;
            }
            // Posted, so that the menu's own loop takes them in turn. Down selects the first item,
            // which is the copy command, and Return chooses it.
            PostMessageW(menus.front(), WM_KEYDOWN, VK_DOWN, 0);
            PostMessageW(menus.front(), WM_KEYDOWN, VK_RETURN, 0);
        });
    EXPECT_TRUE(menu_seen);
    EXPECT_EQ(clipboard_text(), widen(whole));
}

// A result's menu shows the model's items, each shortcut beside its text, and
// greys what cannot be done yet.
TEST_F(calculation, a_results_menu_is_the_models) {
    form& f = opened(model::progressions_layout());
    const HWND label = f.control("rez3");
    struct shown_item {
        std::wstring text;
        bool enabled;
    };
    std::vector<shown_item> shown;
    while_modal(
        [&] {
            RECT r{};
            GetWindowRect(label, &r);
            SendMessageW(f.window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(label),
                         MAKELPARAM(r.left + 2, r.top + 2));
        },
        [&] {
            const auto menus = thread_windows(L"#32768");
            if (!menus.empty()) {
                // The popup window is asked for its menu handle, since the form keeps that handle
                // to itself.
                const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menus.front(), MN_GETHMENU, 0, 0));
                for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                    MENUITEMINFOW info{};
                    info.cbSize = sizeof info;
                    info.fMask = MIIM_FTYPE | MIIM_STATE;
                    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
                    // Separators are passed over, so the count and the indexes below are those of
                    // the commands alone.
                    if (info.fType & MFT_SEPARATOR) continue;
                    wchar_t text[128]{};
                    GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
                    shown.push_back({text, (info.fState & MFS_GRAYED) == 0});
                }
            }
            // Closes the menu without a choice, so form::context_menu gets 0 and runs no command.
            // It is called even if no menu was found.
            EndMenu();
        });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, widen(model::copy_command));
    EXPECT_EQ(shown[1].text,
              widen(std::string(model::copy_all_command) + "\t" + std::string(model::copy_all_shortcut.text)));
    EXPECT_EQ(shown[2].text,
              widen(std::string(model::working_command) + "\t" + std::string(model::working_shortcut.text)));
    // Nothing has been calculated in this window yet, so the single copy and the working are grey,
    // while copying all is offered even now.
    EXPECT_FALSE(shown[0].enabled) << "nothing to copy yet";
    EXPECT_TRUE(shown[1].enabled);
    EXPECT_FALSE(shown[2].enabled) << "no working yet";
}

// What a screen reader gets from a control's own object, as it asks for it.
struct heard {
    std::wstring name;
    std::wstring description;
};

// Asks the control's accessible object instead of the program's own records. If there is no object
// the test is marked as failed, but it goes on with two empty strings.
heard heard_from(HWND control) {
    heard h;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        ADD_FAILURE() << "no IAccessible for the control";
        return h;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text)) && text != nullptr) h.name = text;
    SysFreeString(text);
    // The string was just freed. Without this, a second call that fails and leaves text alone
    // would have the same string freed twice.
    text = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &text)) && text != nullptr) h.description = text;
    SysFreeString(text);
    object->Release();
    return h;
}

// What the program hands to Windows for screen readers, as IAccessible gives
// it: the name and description each control answers with.
TEST_F(calculation, keeps_field_names_and_result_descriptions_for_screen_readers) {
    form& f = opened(model::progressions_layout());
    type(f.control("s"), "1");
    type(f.control("s1"), "5");
    type(f.control("s2"), "2");
    click(f.control("Комманда1"));
    const model::window_layout& l = model::progressions_layout();
    // A first term of 1, 5 terms and a step of 2 give 1 + 3 + 5 + 7 + 9 = 25 in rez1. The other
    // button is not pressed, so rez4 has a description but an empty name.
    struct expected {
        const char* control;
        std::wstring name;
        std::wstring description;
    } rows[] = {
        {"s", L"Введите  A1", L""},
        {"s5", L"Введите  N", L""},
        {"rez1", L"25", widen(model::spoken_result_name(l, "rez1"))},
        {"rez4", L"", widen(model::spoken_result_name(l, "rez4"))},
    };
    accessibility& reader = program.screen_reader();
    for (const expected& row : rows) {
        EXPECT_EQ(reader.name(f.control(row.control)), row.name) << row.control;
        EXPECT_EQ(reader.description(f.control(row.control)), row.description) << row.control;
    }
    // A label answers IAccessible itself, so a screen reader gets what was
    // handed over also under wine, which passes no annotations on; a field
    // has Windows' annotations only.
    for (const expected& row : rows) {
        const heard h = heard_from(f.control(row.control));
        if (model::find_control(l, row.control)->kind == control_kind::result_label) {
            // For a label without a result the object's name is left unchecked; its description
            // must be there all the same.
            if (!row.name.empty()) {
                EXPECT_EQ(h.name, row.name) << row.control;
            }
            EXPECT_EQ(h.description, row.description) << row.control;
        } else if (!h.name.empty()) {
            EXPECT_EQ(h.name, row.name) << row.control;
        } else {
            std::printf("this platform does not hand annotations of %s to IAccessible\n", row.control);
        }
    }
}

// The controller takes Ctrl+Shift+C and Ctrl+Shift+H, and no other letter
// or modifiers: Ctrl+C stays the field's own copy.
TEST_F(calculation, only_the_models_shortcuts_are_taken_from_the_keys) {
    form& f = opened(model::progressions_layout());
    struct row {
        WPARAM key;
        bool control, shift, alt, taken;
    } rows[] = {
        {'C', true, true, false, true},   {'H', true, true, false, true}, {'C', true, false, false, false},
        {'C', false, true, false, false}, {'C', true, true, true, false}, {'X', true, true, false, false},
    };
    // The keys are set in this thread's keyboard table, which later tests share, so the three
    // modifiers are saved here and put back after the loop. The high bit, 0x80, means that a key
    // is down.
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE old[3] = {keys[VK_CONTROL], keys[VK_SHIFT], keys[VK_MENU]};
    for (const row& r : rows) {
        keys[VK_CONTROL] = r.control ? 0x80 : 0;
        keys[VK_SHIFT] = r.shift ? 0x80 : 0;
        keys[VK_MENU] = r.alt ? 0x80 : 0;
        SetKeyboardState(keys);
        EXPECT_EQ(f.key(r.key, f.control("s5")), r.taken)
            << char(r.key) << " control " << r.control << " shift " << r.shift << " alt " << r.alt;
    }
    keys[VK_CONTROL] = old[0];
    keys[VK_SHIFT] = old[1];
    keys[VK_MENU] = old[2];
    SetKeyboardState(keys);
    // The row with H may have opened the window with the working; if so, it is closed before the
    // test ends.
    if (form_probe{f}.working() != nullptr) SendMessageW(form_probe{f}.working()->window(), WM_CLOSE, 0, 0);
}

// A formula caption is heard in words and drawn as written; its result is
// named the same way, and an object a screen reader keeps hears what a later
// press writes.
TEST_F(calculation, formula_captions_and_results_are_heard_by_their_spoken_names) {
    form& f = opened(model::powers_layout());
    const model::window_layout& l = model::powers_layout();
    for (const model::result& r : l.results) {
        const heard caption = heard_from(f.control(r.named_by));
        EXPECT_EQ(caption.name, widen(model::spoken_caption(l, r.named_by))) << r.named_by;
        EXPECT_EQ(heard_from(f.control(r.label)).description, widen(model::spoken_result_name(l, r.label))) << r.label;
    }
    wchar_t drawn[32] = {};
    GetWindowTextW(f.control("yp1"), drawn, 32);
    EXPECT_STREQ(drawn, L"(a+b)^2");
    // The drawn caption is checked to be the plain formula, and what is heard must differ from it,
    // so the spoken name cannot simply be the window's text.
    EXPECT_NE(heard_from(f.control("yp1")).name, drawn);

    // The object is fetched before the press and asked after it. With 1 and 1 in the fields r1
    // becomes (1+1)^2 = 4, and the old object must answer with that and not with the name it had
    // when fetched.
    IAccessible* kept = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(f.control("r1"), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&kept))));
    type(f.control("st1"), "1");
    type(f.control("st2"), "1");
    click(f.control("Комманда2"));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_TRUE(SUCCEEDED(kept->get_accName(self, &name)));
    EXPECT_STREQ(name, L"4");
    SysFreeString(name);
    kept->Release();
}

// Two presses: with 2,5 the field s gets a mark, a note and a margin, while s1 with its whole
// number gets no mark; with 2.5 all three must be gone again.
TEST_F(calculation, a_field_read_in_part_is_marked_until_it_reads_whole) {
    form& f = opened(model::progressions_layout());
    type(f.control("s"), "2,5");
    type(f.control("s1"), "3");
    type(f.control("s2"), "1");
    click(f.control("Комманда1"));
    const std::wstring note = widen(model::reading_note("2,5"));
    ASSERT_FALSE(note.empty());
    HWND mark = form_probe{f}.mark("s");
    ASSERT_NE(mark, nullptr) << "a visible mark in the field";
    EXPECT_EQ(GetParent(mark), f.control("s"));
    EXPECT_EQ(form_probe{f}.mark("s1"), nullptr);
    EXPECT_EQ(form_probe{f}.tooltip_text(f.control("s")), note);
    EXPECT_EQ(program.screen_reader().description(f.control("s")), note);
    RECT field{}, sign{};
    GetClientRect(f.control("s"), &field);
    GetWindowRect(mark, &sign);
    // GetWindowRect answers in screen coordinates, so both corners are moved into the field's own
    // before they are compared with its client area.
    MapWindowPoints(HWND_DESKTOP, f.control("s"), reinterpret_cast<POINT*>(&sign), 2);
    EXPECT_EQ(sign.right, field.right) << "at the right end";
    // The high word is the right margin. form::place_mark sets it to the mark's size plus one, so
    // a mark of 16 pixels gives 17.
    EXPECT_GE(HIWORD(SendMessageW(f.control("s"), EM_GETMARGINS, 0, 0)), sign.right - sign.left)
        << "the text kept clear of it";

    type(f.control("s"), "2.5");
    click(f.control("Комманда1"));
    // form::mark_field hides the mark and keeps its window for the next time, so null here means
    // that no mark is visible.
    EXPECT_EQ(form_probe{f}.mark("s"), nullptr);
    EXPECT_EQ(form_probe{f}.tooltip_text(f.control("s")), L"");
    EXPECT_EQ(HIWORD(SendMessageW(f.control("s"), EM_GETMARGINS, 0, 0)), 0);
}

TEST_F(calculation, all_results_of_a_frame_are_copied_as_lines) {
    form& f = opened(model::progressions_layout());
    type(f.control("s4"), "1");
    type(f.control("s5"), "5");
    type(f.control("s6"), "2");
    click(f.control("Комманда2"));
    // One label stands for its whole frame: naming rez4 copies the sum as well, 1 + 2 + 4 + 8 + 16
    // = 31, which is looked for below.
    f.copy_all_results("rez4");
    const model::calculator& geometric = *model::calculator_of(f.layout(), "rez4");
    const std::string expected = model::results_as_text(
        f.layout(), geometric, [&](std::string_view label) { return narrow(form_probe{f}.result_text(label)); });
    // clipboard_text also gives an empty string when it fails, so an empty expectation would prove
    // nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(clipboard_text(), widen(expected));
    EXPECT_NE(clipboard_text().find(L"31"), std::wstring::npos);

    // Ctrl+Shift+C where the focus is, as the menu says.
    type(f.control("s"), "1");
    type(f.control("s1"), "5");
    type(f.control("s2"), "2");
    click(f.control("Комманда1"));
    SetFocus(f.control("s1"));
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    // The message is built by hand and handed to navigate as the program's loop would do it. The
    // modifiers come from the keyboard table set just above, not from the message.
    MSG m{f.control("s1"), WM_KEYDOWN, 'C', 1, 0, {}};
    EXPECT_TRUE(application::navigate(m));
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    // The calculator is found from the field that has the focus, so the other frame's lines,
    // copied earlier, must have been replaced on the clipboard.
    const std::string arithmetic =
        model::results_as_text(f.layout(), *model::calculator_of(f.layout(), "s1"),
                               [&](std::string_view label) { return narrow(form_probe{f}.result_text(label)); });
    EXPECT_EQ(clipboard_text(), widen(arithmetic));
}

TEST_F(calculation, results_too_long_share_one_condensed_font_per_frame) {
    form& f = opened(model::powers_layout());
    // Fifteen digits and a sign, zeros or an exponent in every power.
    type(f.control("s"), "-0.0123456789");
    click(f.control("Комманда1"));
    // A field keeps the window's normal font, so it serves as the measure for which results needed
    // condensing.
    const auto window_font = SendMessageW(f.control("s"), WM_GETFONT, 0, 0);
    std::set<LRESULT> condensed;
    for (const char* label : model::calculator_for(f.layout(), "Комманда1")->results) {
        HWND l = f.control(label);
        RECT box{};
        GetClientRect(l, &box);
        const auto font = SendMessageW(l, WM_GETFONT, 0, 0);
        HDC dc = GetDC(l);
        // The whole text is measured in the window's font, whatever font the label now has, to
        // learn whether it would have fitted unchanged.
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(window_font));
        const std::wstring whole = form_probe{f}.result_text(label);
        SIZE at_window_font{};
        GetTextExtentPoint32W(dc, whole.c_str(), static_cast<int>(whole.size()), &at_window_font);
        SelectObject(dc, old);
        ReleaseDC(l, dc);
        if (at_window_font.cx <= box.right)
            EXPECT_EQ(font, window_font) << label << " fits as it is";
        else
            condensed.insert(font);
        // What is visible has to fit in the label's own font, also where the text had to be
        // shortened after condensing.
        EXPECT_LE(text_width(l, text_of(l)), box.right) << label;
    }
    // The set holds font handles, so one entry means that the long results share the very same
    // font and not just equal ones; zero entries would mean that no result was too long.
    EXPECT_EQ(condensed.size(), 1u) << "one font for the frame's long results";
    EXPECT_EQ(condensed.count(window_font), 0u);
}

}  // namespace
}  // namespace kvamel::win32
