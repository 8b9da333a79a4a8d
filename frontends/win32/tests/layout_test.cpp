// Every control of the three windows where the model puts it, with its
// caption, at 96, 120 and 144 DPI; captions fitted into their boxes.

#include "dpi.h"
#include "form_probe.h"
#include "text_fitting.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace kvamel::win32 {
namespace {

using namespace testing;
using model::control_kind;

struct at_dpi {
    int dpi;
};

// Lets GoogleTest name the failing row as "144 dpi" instead of dumping the struct's bytes.
void PrintTo(const at_dpi& d, std::ostream* out) { *out << d.dpi << " dpi"; }

// Every test here runs once for each DPI, on a fresh fixture and so on a fresh program. The form
// pointers that all_windows() returns belong to that program and must not outlive the test.
class window_layout : public ::testing::TestWithParam<at_dpi> {
protected:
    application program;

    // Each window of the model, made and shown, at the DPI of the row.
    std::vector<form*> all_windows() {
        program.open(model::powers_layout());
        program.open(model::progressions_layout());
        program.start().show();
        std::vector<form*> forms{&program.start(), program.window(model::powers_layout()),
                                 program.window(model::progressions_layout())};
        for (form* f : forms) {
            // A window already at the wanted DPI gets no message. For the others the rectangle
            // sent is their present one, unscaled, so the size checks hold only when the form
            // works out its new size from the layout.
            if (GetParam().dpi != form_probe{*f}.dpi()) {
                RECT r{};
                GetWindowRect(f->window(), &r);
                // What Windows sends when the window moves to a monitor of another DPI.
                SendMessageW(f->window(), WM_DPICHANGED, MAKEWPARAM(GetParam().dpi, GetParam().dpi),
                             reinterpret_cast<LPARAM>(&r));
            }
        }
        // The windows handle what is still queued before a test measures them.
        pump();
        return forms;
    }
};

// Each edge and each size is converted by itself. A twip is 1/1440 inch, so 1500 twips are 100
// pixels at 96 DPI and 150 at 144.
model::box pixels(const model::box& twips, int dpi) {
    return {model::to_pixels(twips.left, dpi), model::to_pixels(twips.top, dpi), model::to_pixels(twips.width, dpi),
            model::to_pixels(twips.height, dpi)};
}

// Turns a control's screen rectangle into the model's form: left, top, width and height from the
// window's client corner. Corners (130, 90) and (210, 110) over a client area starting at (100,
// 50) give 30, 40, 80, 20.
model::box client_box(HWND control, HWND window) {
    RECT r{};
    GetWindowRect(control, &r);
    // The count of 2 makes the RECT be read as two corner points, both moved from screen to client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

TEST_P(window_layout, every_box_and_caption_is_the_models) {
    for (form* f : all_windows()) {
        const model::window_layout& layout = f->layout();
        ASSERT_EQ(form_probe{*f}.dpi(), GetParam().dpi);
        RECT client{};
        GetClientRect(f->window(), &client);
        EXPECT_EQ(client.right, model::to_pixels(layout.width, form_probe{*f}.dpi())) << layout.name;
        EXPECT_EQ(client.bottom, model::to_pixels(layout.height, form_probe{*f}.dpi())) << layout.name;
        EXPECT_EQ(text_of(f->window()), layout.caption);
        // The borders can be dragged but there is no maximise button, and with no owner a window
        // is not held above another or minimised along with it.
        EXPECT_EQ(GetWindowLongPtrW(f->window(), GWL_STYLE) & WS_MAXIMIZEBOX, 0) << layout.name;
        EXPECT_NE(GetWindowLongPtrW(f->window(), GWL_STYLE) & WS_THICKFRAME, 0) << layout.name;
        EXPECT_EQ(GetWindow(f->window(), GW_OWNER), nullptr) << layout.name;

        for (const model::control& c : layout.controls) {
            HWND hwnd = f->control(c.name);
            ASSERT_NE(hwnd, nullptr) << layout.name << "." << c.name;
            EXPECT_EQ(GetParent(hwnd), f->window());
            EXPECT_EQ(client_box(hwnd, f->window()), pixels(model::box_in_window(layout, c), form_probe{*f}.dpi()))
                << layout.name << "." << c.name;
            // Input fields and result labels must start empty, whatever caption the model holds
            // for them.
            const bool empty = c.kind == control_kind::input_field || c.kind == control_kind::result_label;
            EXPECT_EQ(text_of(hwnd), empty ? "" : c.caption) << layout.name << "." << c.name;
        }
    }
}

TEST_P(window_layout, controls_are_the_plain_win32_ones) {
    for (form* f : all_windows()) {
        for (const model::control& c : f->layout().controls) {
            HWND hwnd = f->control(c.name);
            wchar_t kind[32] = {};
            GetClassNameW(hwnd, kind, 32);
            const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
            // Button and static types are numbers in the low style bits, not separate flags, so
            // they are masked and compared whole. BS_GROUPBOX is 7, which contains the bit of
            // BS_DEFPUSHBUTTON, 1; BS_PUSHBUTTON and SS_LEFT are 0, which no bit test could find.
            switch (c.kind) {
            case control_kind::frame:
                EXPECT_STREQ(kind, L"Button");
                EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_GROUPBOX)) << c.name;
                break;
            case control_kind::command_button:
                EXPECT_STREQ(kind, L"Button");
                // Never a default button: Enter in a field presses nothing.
                EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON)) << c.name;
                break;
            case control_kind::input_field:
                EXPECT_STREQ(kind, L"Edit");
                // Without ES_AUTOHSCROLL a single-line edit refuses characters once its visible
                // width is full.
                EXPECT_NE(style & ES_AUTOHSCROLL, 0u) << c.name;
                EXPECT_EQ(style & ES_MULTILINE, 0u) << c.name;
                // Windows' own default, which wine's edit still copes with.
                EXPECT_EQ(SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0), 32767) << c.name;
                break;
            default:
                if (c.selectable) {
                    // Text to select and copy: an edit that cannot be changed or tabbed to.
                    EXPECT_STREQ(kind, L"Edit");
                    EXPECT_NE(style & ES_READONLY, 0u) << c.name;
                    EXPECT_NE(style & ES_MULTILINE, 0u) << c.name;
                    EXPECT_EQ(style & WS_TABSTOP, 0u) << c.name;
                } else {
                    EXPECT_STREQ(kind, L"Static");
                    EXPECT_EQ(style & SS_TYPEMASK, static_cast<DWORD>(SS_LEFT)) << c.name;  // wraps in its box
                }
                break;
            }
        }
    }
}

TEST_P(window_layout, a_field_lies_over_a_label_it_overlaps) {
    for (form* f : all_windows()) {
        for (const model::control& field : f->layout().controls) {
            if (field.kind != control_kind::input_field) continue;
            // A point two pixels inside the field's top left corner, in client coordinates. The
            // lookup returns the topmost visible child there, so a label or group box lying above
            // the field would come back in its place. Labels, boxes and fields are all direct
            // children of the window, which makes their stacking order decide.
            const POINT inside{
                model::to_pixels(model::box_in_window(f->layout(), field).left, form_probe{*f}.dpi()) + 2,
                model::to_pixels(model::box_in_window(f->layout(), field).top, form_probe{*f}.dpi()) + 2};
            EXPECT_EQ(ChildWindowFromPointEx(f->window(), inside, CWP_SKIPINVISIBLE), f->control(field.name))
                << f->layout().name << "." << field.name;
        }
    }
}

// The rectangle the static control's own wrapping needs for its caption.
SIZE wrapped_size(HWND label, const std::wstring& caption, int width) {
    // The label's font has to be selected first, because a DC from GetDC starts with the system's
    // default font. The old font goes back in before the DC is released.
    HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing and resizes this rectangle. Word breaking keeps the width and
    // extends the bottom, but a single word wider than the box pushes the right edge out, so a
    // returned cx above width means a word that cannot be wrapped. DT_NOPREFIX makes an ampersand
    // count as a character.
    RECT needed{0, 0, width, 0};
    DrawTextW(dc, caption.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return {needed.right, needed.bottom};
}

TEST_P(window_layout, captions_fit_their_boxes_and_alike_ones_share_a_font) {
    for (form* f : all_windows()) {
        for (const auto& group : model::caption_groups(f->layout())) {
            // The first label's font handle is the measure for its group: the others must hold the
            // very same HFONT, not merely one that looks alike. A group must not be empty, as
            // front() is read unchecked.
            const auto font = SendMessageW(f->control(group.front()->name), WM_GETFONT, 0, 0);
            for (const model::control* c : group) {
                HWND label = f->control(c->name);
                EXPECT_EQ(SendMessageW(label, WM_GETFONT, 0, 0), font) << f->layout().name << "." << c->name;
                RECT box{};
                GetClientRect(label, &box);
                const SIZE needed = wrapped_size(label, widen(c->caption), box.right);
                EXPECT_LE(needed.cx, box.right) << f->layout().name << "." << c->name;
                EXPECT_LE(needed.cy, box.bottom) << f->layout().name << "." << c->name;
            }
        }
        // Button captions are measured as one unwrapped line, and must be strictly narrower than
        // the button.
        for (const model::control& c : f->layout().controls) {
            if (c.kind != control_kind::command_button) continue;
            HWND button = f->control(c.name);
            HDC dc = GetDC(button);
            const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
            const std::wstring caption = widen(c.caption);
            SIZE size{};
            GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
            SelectObject(dc, old);
            ReleaseDC(button, dc);
            RECT box{};
            GetClientRect(button, &box);
            EXPECT_LT(size.cx, box.right) << f->layout().name << "." << c.name;
        }
    }
}

TEST_P(window_layout, one_line_of_the_window_font_fits_a_field) {
    for (form* f : all_windows()) {
        for (const model::control& c : f->layout().controls) {
            if (c.kind != control_kind::input_field) continue;
            HWND field = f->control(c.name);
            HDC dc = GetDC(field);
            const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(field, dc);
            RECT inside{};
            GetClientRect(field, &inside);
            // The client area leaves out the field's border, so this compares the line's height
            // with the room the text really has.
            EXPECT_LE(metrics.tmHeight, inside.bottom) << f->layout().name << "." << c.name;
        }
    }
}

TEST_P(window_layout, the_badge_is_red_in_its_own_font) {
    for (form* f : all_windows()) {
        for (const model::control& c : f->layout().controls) {
            if (c.kind != control_kind::badge) continue;
            HWND badge = f->control(c.name);
            LOGFONTW font{};
            // GetObjectW gives back the description the font was created from, not the face that
            // was found for it, so this holds even where that face is not installed.
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(badge, WM_GETFONT, 0, 0)), sizeof font, &font);
            EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
            EXPECT_EQ(font.lfWeight, FW_NORMAL);
            EXPECT_STREQ(font.lfFaceName, widen(model::badge_face).c_str());
            // What the window tells the label to paint with.
            HDC dc = GetDC(badge);
            // The test sends the message a label sends its parent before painting. The handler
            // leaves its colours in the DC, so they are read before the DC is released.
            SendMessageW(f->window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(badge));
            EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
            ReleaseDC(badge, dc);
        }
    }
}

TEST_P(window_layout, backgrounds_are_the_system_colours_with_readable_text) {
    for (form* f : all_windows()) {
        for (const model::control& c : f->layout().controls) {
            // Only controls that the model gives a background colour are checked; the rest have no
            // system colour to compare with.
            if (c.colours_font.back == model::no_colour) continue;
            HWND hwnd = f->control(c.name);
            HDC dc = GetDC(hwnd);
            const UINT message = c.kind == control_kind::input_field ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
            const auto brush =
                SendMessageW(f->window(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
            const int index = model::system_index(c.colours_font.back);
            // The returned brush fills the control and the DC's background colour fills behind the
            // letters, so both must be the same system colour. GetSysColorBrush hands out the
            // system's shared brush, which is why comparing handles works and why nothing deletes
            // it.
            EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(index)) << c.name;
            EXPECT_EQ(GetBkColor(dc), GetSysColor(index)) << c.name;
            const COLORREF text = GetTextColor(dc);
            const COLORREF back = GetSysColor(index);
            EXPECT_GE(model::contrast_ratio({GetRValue(text), GetGValue(text), GetBValue(text)},
                                            {GetRValue(back), GetGValue(back), GetBValue(back)}),
                      4.5)
                << f->layout().name << "." << c.name;
            ReleaseDC(hwnd, dc);
        }
    }
}

// A control's client area as it paints itself (WM_PRINTCLIENT), as pixels.
struct picture {
    // Pixels are stored row by row from the top: with a width of 10, at(3, 2) is element 23.
    // Coordinates are not checked, so callers must stay inside the picture.
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Runs paint on a memory DC that holds a bitmap of the given size and copies the result out, so
// the picture does not depend on what the screen shows or covers.
template <typename Paint>
picture painted(int width, int height, Paint paint) {
    picture p{width, height, {}};
    BITMAPINFO info{};
    // The negative height puts the top row first in memory, and 32 bits a pixel leave no padding
    // between rows, so the pixels can be read as one plain array.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    paint(dc);
    // GDI may hold drawing calls back in a batch; reading the bits before this flush could miss
    // the last of them.
    GdiFlush();
    const auto* raw = static_cast<const std::uint32_t*>(bits);
    // A pixel in the bitmap is 0xRRGGBB while a COLORREF is 0xBBGGRR, so red 0xFF0000 becomes
    // 0x0000FF. The copy is made while the bitmap lives, as its bits go with it.
    for (int i = 0; i < width * height; ++i)
        p.pixels.push_back(RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF));
    // A bitmap has to be out of its DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return p;
}

struct ink {
    int left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1 when none
};

// Where a picture differs from its background inside a rectangle, but on
// the rows skipped (those of a frame's line).
ink ink_in(const picture& p, COLORREF background, const RECT& r, int skip_from = -1, int skip_to = -1) {
    ink found;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            // With the default bounds of -1 no row is skipped, as y is never negative here.
            if (y >= skip_from && y <= skip_to) continue;
            if (p.at(x, y) == background) continue;
            // Rows are walked downwards, so the first hit fixes the top and the latest one the
            // bottom. Left and right need comparing, since a lower row may reach further out.
            if (found.left < 0 || x < found.left) found.left = x;
            if (found.top < 0) found.top = y;
            found.right = std::max(found.right, x);
            found.bottom = y;
        }
    return found;
}

// Each group box by its pixels: the frame's line at the middle of the
// caption's line of text and never under its letters, the caption in the
// box's own font.
TEST_P(window_layout, group_boxes_draw_the_line_through_the_captions_middle_in_the_window_font) {
    for (form* f : all_windows()) {
        for (const model::control& c : f->layout().controls) {
            // A frame without a caption has no letters to measure.
            if (c.kind != control_kind::frame || c.caption[0] == '\0') continue;
            const std::string where = std::string(f->layout().name) + "." + c.name;
            HWND box = f->control(c.name);
            RECT client{};
            GetClientRect(box, &client);
            const picture p = painted(client.right, client.bottom, [&](HDC dc) {
                SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            });
            const auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
            ASSERT_NE(font, nullptr) << where;
            measuring_dc measure(font);
            TEXTMETRICW metrics{};
            GetTextMetricsW(measure, &metrics);
            const std::wstring caption = widen(c.caption);
            SIZE text{};
            GetTextExtentPoint32W(measure, caption.c_str(), static_cast<int>(caption.size()), &text);
            const int inset = metrics.tmAveCharWidth;
            // The box paints only itself here, not the controls lying over it, so its middle shows
            // plain background.
            const COLORREF background = p.at(client.right / 2, client.bottom / 2);

            // The top line, right of the caption: its first row.
            const int x = client.right - 2 * inset;
            int line = -1;
            // Only the upper half is searched, so the frame's bottom line cannot be taken for the
            // top one. The column lies two average characters in from the right edge, clear of the
            // side line.
            for (int y = 0; y < client.bottom / 2 && line < 0; ++y)
                if (p.at(x, y) != background) line = y;
            ASSERT_GE(line, 0) << where << ": no frame line";
            EXPECT_NEAR(line, metrics.tmHeight / 2, 1) << where;

            // The caption's letters, found off the line's two rows (letters
            // may reach past the measured width): the line passes through them.
            const RECT caption_room{inset, 0, x - inset, metrics.tmHeight};
            const ink letters = ink_in(p, background, caption_room, line, line + 1);
            ASSERT_GE(letters.top, 0) << where << ": no caption";
            // The line's own two rows were left out of the search, so passing both checks means
            // there is ink above the line and ink below it.
            EXPECT_LE(letters.top, line) << where;
            EXPECT_GE(letters.bottom, line) << where;
            // Between the letters, the line's colour never shows on its row.
            const COLORREF line_colour = p.at(x, line);
            int line_under_text = 0;
            for (int cx = letters.left; cx <= letters.right; ++cx)
                if (p.at(cx, line) == line_colour && p.at(cx, line + 1) == p.at(x, line + 1)) ++line_under_text;
            // Counts the columns within the caption where both rows show the frame's colours. Up
            // to a quarter is allowed, since letters can match by chance: over a span of 100
            // pixels 25 columns pass and 26 fail, as 104 is more than 100.
            EXPECT_LE(line_under_text * 4, letters.right - letters.left)
                << where << ": the line runs under the caption";

            // The same caption drawn in the box's font has letters of the same height.
            const picture alone = painted(text.cx + 2 * inset, metrics.tmHeight, [&](HDC dc) {
                RECT all{0, 0, text.cx + 2 * inset, metrics.tmHeight};
                FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                const HGDIOBJ old = SelectObject(dc, font);
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, RGB(0, 0, 0));
                DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &all, DT_SINGLELINE | DT_NOPREFIX);
                SelectObject(dc, old);
            });
            // The same two rows are skipped as in the box, so both measurements miss the same part
            // of the letters. The reference is drawn from row 0, which matches a caption that
            // starts at the top of its box.
            const ink expected =
                ink_in(alone, RGB(255, 255, 255), {0, 0, text.cx + 2 * inset, metrics.tmHeight}, line, line + 1);
            // Only extents are compared, so where the caption starts from the left does not
            // matter. The height must agree exactly, the width within two pixels.
            EXPECT_EQ(letters.bottom - letters.top, expected.bottom - expected.top) << where;
            EXPECT_NEAR(letters.right - letters.left, expected.right - expected.left, 2) << where;
        }
    }
}

// Every caption whole, by its pixels: its letters end before the label
// does, or before a field that lies over the label.
TEST_P(window_layout, every_caption_shows_whole_beside_the_fields) {
    for (form* f : all_windows()) {
        for (const model::control& c : f->layout().controls) {
            if (c.kind != control_kind::caption_label || c.caption[0] == '\0') continue;
            HWND label = f->control(c.name);
            RECT own{};
            GetWindowRect(label, &own);
            // Starts at the label's whole width and shrinks to the nearest field that shares some
            // rows with it and begins right of its left edge. A label from 100 to 260 with a field
            // at 220 has 120 visible pixels, so its last inked column may be 119 at most.
            LONG visible = own.right - own.left;
            for (const model::control& other : f->layout().controls) {
                if (other.kind != control_kind::input_field) continue;
                RECT field{};
                GetWindowRect(f->control(other.name), &field);
                if (field.top < own.bottom && field.bottom > own.top && field.left > own.left &&
                    field.left - own.left < visible)
                    visible = field.left - own.left;
            }
            RECT client{};
            GetClientRect(label, &client);
            const picture p = painted(client.right, client.bottom, [&](HDC dc) {
                SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            });
            // The bottom right pixel serves as the background, so the caption must not reach that
            // corner.
            const ink letters = ink_in(p, p.at(client.right - 1, client.bottom - 1), client);
            ASSERT_GE(letters.left, 0) << f->layout().name << "." << c.name << ": no caption";
            EXPECT_LT(letters.right, visible) << f->layout().name << "." << c.name;
            EXPECT_LT(letters.bottom, client.bottom) << f->layout().name << "." << c.name;
        }
    }
}

// The generated suffix names the row, as in
// dpi/window_layout.the_badge_is_red_in_its_own_font/144. GoogleTest wants these suffixes unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(dpi, window_layout, ::testing::Values(at_dpi{96}, at_dpi{120}, at_dpi{144}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

}  // namespace
}  // namespace kvamel::win32

namespace kvamel::win32 {
namespace {

// Measures the font the control holds at this moment, so a call before and one after a DPI change
// can be compared.
int line_height(HWND control) {
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return metrics.tmHeight;
}

TEST(window_font, grows_with_the_dpi) {
    application program;
    program.open(model::powers_layout());
    form& f = *program.window(model::powers_layout());
    const int at_96 = line_height(f.control("s"));
    const int badge_at_96 = line_height(f.control("Метка16"));
    RECT r{};
    GetWindowRect(f.window(), &r);
    SendMessageW(f.window(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&r));
    // From 96 to 144 DPI the font should grow by half, but a quarter is enough here, which leaves
    // room for rounding to whole pixels. A line of 16 pixels must reach at least 20; the integer
    // products avoid fractions.
    EXPECT_GE(line_height(f.control("s")) * 4, at_96 * 5) << at_96;
    EXPECT_GE(line_height(f.control("Метка16")) * 4, badge_at_96 * 5) << badge_at_96;
}

}  // namespace
}  // namespace kvamel::win32

namespace kvamel::win32 {
namespace {

TEST(screen, has_the_dpi_of_its_prefix_and_new_windows_take_it) {
    const char* asked = std::getenv("KVAMEL_WINE_DPI");
    // Without the variable the usual 96 is expected. A value that is not a number becomes 0 and
    // fails the checks below.
    const int expected = asked ? std::atoi(asked) : USER_DEFAULT_SCREEN_DPI;
    EXPECT_EQ(dpi::of_system(), expected);
    application program;
    EXPECT_EQ(form_probe{program.start()}.dpi(), expected);
}

}  // namespace
}  // namespace kvamel::win32
