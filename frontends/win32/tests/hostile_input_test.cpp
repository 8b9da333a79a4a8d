// Texts of a million characters pasted into a field, as the Linux program's
// hostile-input tests paste them: the field keeps the first
// model::longest_field_text, says so in a balloon, and a press reads what it
// kept, at once.

#include "form_probe.h"
#include "window_driver.h"

#include "model/field_length.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace kvamel::win32 {
namespace {

using namespace testing;

constexpr std::size_t million = 1'000'000;

// The size counts the closing zero, since CF_UNICODETEXT is read up to it. Once SetClipboardData
// succeeds the system owns the memory, so nothing here frees it. A failed ASSERT leaves only this
// helper, not the test that called it.
void put_on_clipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    CloseClipboard();
}

// Here kept is the length the field holds after the paste; when it is below the size of text, the
// test also expects a balloon.
struct paste_case {
    const char* name;
    std::wstring text;
    std::size_t kept;
    const char* x_squared;  // rez2 of «Степень» afterwards
};

// Found by GoogleTest through the argument's namespace, so a failure prints the row's name and not
// a million characters.
void PrintTo(const paste_case& c, std::ostream* out) { *out << c.name; }

// Cutting keeps the front of a text: the 2 before the blanks survives, and its square is 4. In the
// last row kept equals the text's length, 1, so no balloon may show.
const paste_case cases[] = {
    {"a_million_zeros", std::wstring(million, L'0'), model::longest_field_text, "0"},
    {"two_then_a_million_blanks", L"2" + std::wstring(million - 1, L' '), model::longest_field_text, "4"},
    {"a_million_letters", std::wstring(million, L'a'), model::longest_field_text, "0"},
    {"a_short_number_whole", L"3", 1, "9"},
};

class pasted : public ::testing::TestWithParam<paste_case> {};

TEST_P(pasted, into_a_field_is_kept_up_to_the_limit_and_read) {
    const paste_case& c = GetParam();
    application program;
    program.start().show();
    program.open(model::powers_layout());
    form& f = *program.window(model::powers_layout());
    pump();
    HWND field = f.control("s");
    put_on_clipboard(f.window(), c.text);
    SetFocus(field);
    // WM_PASTE takes the text through the edit's own paste handling, which setting the window text
    // would bypass.
    SendMessageW(field, WM_PASTE, 0, 0);
    pump();
    EXPECT_EQ(static_cast<std::size_t>(GetWindowTextLengthW(field)), c.kept);
    const bool cut = c.kept < c.text.size();
    const auto balloons = thread_windows(L"tooltips_class32");
    bool balloon_shown = false;
    // The form's own tooltip control has the same window class, so it is told apart by its handle.
    for (HWND tip : balloons)
        if (IsWindowVisible(tip) && tip != form_probe{f}.tooltip()) balloon_shown = true;
    EXPECT_EQ(balloon_shown, cut) << "a balloon says the field is full";
    click(f.control("Комманда1"));
    EXPECT_EQ(text_of(f.control("rez2")), c.x_squared);
}

INSTANTIATE_TEST_SUITE_P(paste, pasted, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvamel::win32
