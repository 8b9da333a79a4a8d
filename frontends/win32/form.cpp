#include "form.h"

#include "model/caption_fitting.h"

#include "colours.h"
#include "dpi.h"
#include "field_length.h"
#include "font_cache.h"
#include "group_box.h"
#include "model/spoken.h"
#include "text.h"
#include "text_fitting.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <set>
#include <vector>

namespace kvamel::win32 {

namespace {

using model::control_kind;

// Every layout: no maximise box, a sizable border, placed by the system.
constexpr DWORD window_style = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
constexpr int first_control_id = 100;  // clear of IDOK and IDCANCEL

// form::of recognises the program's windows by this prefix, so the two must change together.
std::wstring class_name(const model::window_layout& layout) { return L"Kvamel." + widen(layout.name); }

// A class is registered once per layout name, since a second registration of the same name would
// fail. The set lasts as long as the program, so a form made again for the same layout reuses its
// class.
void register_class(const model::window_layout& layout, WNDPROC procedure) {
    static std::set<std::wstring> registered;
    const std::wstring name = class_name(layout);
    if (registered.count(name) != 0) return;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour index plus one here, so that index 0 is not mistaken for no
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = name.c_str();
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    RegisterClassExW(&wc);
    registered.insert(name);
}

std::wstring window_text(HWND hwnd) {
    // One extra character makes room for the terminator. The reported length may be more than the
    // real one, so the string is then cut to the count actually copied: "abc" needs a buffer of 4
    // and ends with size 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

form::form(const model::window_layout& layout, accessibility& screen_reader, hooks hooks)
    : layout_(layout), screen_reader_(screen_reader), hooks_(std::move(hooks)), controller_(layout, *this) {
    register_class(layout_, procedure);
    // No owner: the three windows stand on their own. Made at the size for
    // the system's DPI, where new windows open; lay_out corrects it elsewhere.
    const int system_dpi = dpi::of_system();
    const SIZE outer = outer_size(system_dpi);
    // Passing this lets procedure store the form during WM_NCCREATE, so window_ is set before the
    // call returns.
    CreateWindowExW(0, class_name(layout_).c_str(), widen(layout_.caption).c_str(), window_style, CW_USEDEFAULT,
                    CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // A form whose window was not created stays without controls, and window() returns nullptr.
    if (window_ == nullptr) return;
    dpi_ = dpi::of_window(window_);
    if (!layout_.results.empty())  // the whole text of long results
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    // The order matters: create_controls adds tools to the tooltip made above, stack_controls
    // needs the finished items_, and lay_out gives the controls their fonts.
    create_controls();
    stack_controls();
    lay_out();
}

form::~form() {
    // The screen reader lets go of the controls while their handles still name live windows.
    for (const item& i : items_) screen_reader_.forget(i.hwnd);
    working_.reset();  // before its owner
    if (window_ != nullptr) {
        // DestroyWindow sends messages while it runs. With the pointer cleared, procedure passes
        // them to DefWindowProcW instead of to a form that is half torn down.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    for (auto& [c, brush] : fixed_brushes_) DeleteObject(brush);
}

form* form::of(HWND window) {
    if (window == nullptr) return nullptr;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // The user data of a window of some other class may hold anything, so the class name is
    // checked before that value is taken for a form.
    if (std::wstring_view(name).substr(0, 7) != L"Kvamel.") return nullptr;
    return reinterpret_cast<form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void form::create_controls() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const model::control* c : model::creation_order(layout_)) {
        const wchar_t* kind = L"STATIC";
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        DWORD extended = 0;
        std::wstring caption = widen(c->caption);
        switch (c->kind) {
        case control_kind::frame:
            kind = L"BUTTON";
            style |= BS_GROUPBOX;
            break;
        case control_kind::command_button:
            // A plain push button: never the default, so Enter presses nothing.
            kind = L"BUTTON";
            style |= BS_PUSHBUTTON | WS_TABSTOP;
            break;
        case control_kind::input_field:
            // WS_CLIPCHILDREN: the edit leaves its warning mark alone when it paints.
            kind = L"EDIT";
            style |= ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_CLIPCHILDREN;
            extended = WS_EX_CLIENTEDGE;
            caption.clear();
            break;
        case control_kind::caption_label:
        case control_kind::badge:
            if (c->selectable) {
                // Text the user can select and copy: a read-only edit that
                // wraps like a label and takes no part in Tab.
                kind = L"EDIT";
                style |= ES_MULTILINE | ES_READONLY;
            } else {
                style |= SS_LEFT | SS_NOPREFIX;
            }
            break;
        case control_kind::result_label:
            // SS_NOTIFY: the label gets the mouse, for its tooltip and menu.
            style |= SS_LEFT | SS_NOPREFIX | SS_NOTIFY;
            caption.clear();
            break;
        }
        const auto id = static_cast<UINT_PTR>(first_control_id + (c - layout_.controls.data()));
        const RECT box = pixel_box(*c);
        HWND hwnd = CreateWindowExW(extended, kind, caption.c_str(), style, box.left, box.top, box.right - box.left,
                                    box.bottom - box.top, window_, reinterpret_cast<HMENU>(id), instance, nullptr);
        if (c->kind == control_kind::frame) draw_group_box_itself(hwnd);
        if (c->kind == control_kind::input_field) limit_field(hwnd);
        if (c->selectable) SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        if (tooltip_ != nullptr && (c->kind == control_kind::result_label || c->kind == control_kind::input_field)) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = window_;
            tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
            tool.lpszText = const_cast<wchar_t*>(L"");
            SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
        items_.push_back({c, hwnd, nullptr});
    }
    for (const model::prompt& p : layout_.prompts)
        if (const model::control* label = model::find_control(layout_, p.label))
            screen_reader_.set_name(control(p.field), widen(model::trimmed(label->caption)));
    // A formula caption is said in words; the eye gets the caption.
    for (const model::result& r : layout_.results)
        screen_reader_.set_name(control(r.named_by), widen(model::spoken_caption(layout_, r.named_by)));
}

// Windows keeps siblings in one order for painting and for Tab: the
// focus-taking controls first in tab order, so fields lie over the labels
// they overlap, then the labels, and the group boxes under everything.
void form::stack_controls() {
    std::vector<HWND> order;
    for (const model::control* c : model::focus_chain(layout_)) order.push_back(control(c->name));
    for (const item& i : items_)
        if (i.row->kind != control_kind::frame && std::find(order.begin(), order.end(), i.hwnd) == order.end())
            order.push_back(i.hwnd);
    for (const item& i : items_)
        if (i.row->kind == control_kind::frame) order.push_back(i.hwnd);
    // Each call puts its window below those already handled, so the first in the list ends on top
    // and the last at the bottom. For field, label, frame, that is also the final order from top
    // to bottom.
    for (HWND hwnd : order) SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void form::lay_out() {
    // This deletes the fonts the controls hold, so every control must be sent a new one further
    // down, even where its size stays the same.
    fonts_.reset(dpi_);
    message_ = message_font(dpi_);
    const LOGFONTW& message = message_;
    window_font_ = model::window_font(
        fonts_.choice_of(message), dpi::metric(SM_CXEDGE, dpi_),
        [&](const model::font_choice& f) { return fonts_.line_height(message, f); }, dpi_);
    const model::font_choice& window_font = window_font_;
    const HFONT font = fonts_.get(message, window_font);

    const SIZE client{model::to_pixels(layout_.width, dpi_), model::to_pixels(layout_.height, dpi_)};
    SIZE outer = outer_size(dpi_);
    RECT got{};
    GetClientRect(window_, &got);
    if (got.right != client.cx || got.bottom != client.cy)
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame Windows draws may differ from the computed one (a frame still
    // at the old DPI while moving between monitors): correct by what is left.
    GetClientRect(window_, &got);
    if (got.right != client.cx || got.bottom != client.cy) {
        // If 400 pixels of client width were wanted and 396 came out, the outer width grows by 4.
        outer.cx += client.cx - got.right;
        outer.cy += client.cy - got.bottom;
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    for (const item& i : items_) {
        const RECT want = pixel_box(*i.row);
        RECT now{};
        GetWindowRect(i.hwnd, &now);
        // GetWindowRect answers in screen coordinates, while pixel_box works in the parent's
        // client area. Mapping the two corners makes them comparable, so a control already in
        // place is not moved.
        MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&now), 2);
        if (!EqualRect(&want, &now))
            SetWindowPos(i.hwnd, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        // No redraw here: the whole window is invalidated once at the end.
        SendMessageW(i.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // Comes after the moves, because captions are measured against the new client areas, and after
    // the common font, which it replaces where a caption needs another.
    fit_captions(message, window_font);
    controller_.set_window_font(window_font);
    warning_ = nullptr;  // another size at another DPI
    for (const item& i : items_)
        if (i.mark != nullptr) place_mark(i);
    InvalidateRect(window_, nullptr, TRUE);
}

void form::fit_captions(const LOGFONTW& message, const model::font_choice& window_font) {
    // The window's captions as their controls stand: a label by the part of
    // its box no field covers, a selectable one as its edit lays it out, a
    // button by the room inside its edges.
    class captions final : public model::caption_view {
    public:
        captions(form& f, const LOGFONTW& message) : f_(f), message_(message), badge_(badge_face(f.dpi_)) {}

        bool captions_fit(const model::caption_question& q, const model::font_choice& font, double wide,
                          double tall) override {
            const HFONT trial = f_.fonts_.get(face(q), font);
            return std::all_of(q.controls.begin(), q.controls.end(), [&](const model::control* c) {
                const HWND hwnd = f_.control(c->name);
                if (c->kind == control_kind::command_button) {
                    const RECT room = button_room(hwnd, f_.dpi_);
                    const std::wstring caption = widen(c->caption);
                    measuring_dc dc(trial);
                    SIZE size{};
                    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
                    TEXTMETRICW metrics{};
                    GetTextMetricsW(dc, &metrics);
                    return size.cx <= (room.right - room.left) / wide &&
                           metrics.tmHeight <= (room.bottom - room.top) / tall;
                }
                RECT box{};
                GetClientRect(hwnd, &box);
                const int width = static_cast<int>((c->selectable ? box.right : f_.uncovered_width(hwnd)) / wide);
                const int height = static_cast<int>(box.bottom / tall);
                if (c->selectable) return edit_fits(hwnd, trial, width, height);
                return caption_fits(trial, widen(c->caption), width, height);
            });
        }
        void use_font(const model::caption_question& q, const model::font_choice& font, bool) override {
            const HFONT chosen = f_.fonts_.get(face(q), font);
            for (const model::control* c : q.controls)
                SendMessageW(f_.control(c->name), WM_SETFONT, reinterpret_cast<WPARAM>(chosen), FALSE);
        }
        model::font_choice badge_font() { return f_.fonts_.choice_of(badge_); }

    private:
        const LOGFONTW& face(const model::caption_question& q) const { return q.badge ? badge_ : message_; }

        form& f_;
        const LOGFONTW& message_;
        const LOGFONTW badge_;
    };
    captions view(*this, message);
    model::fit_captions(layout_, window_font, view.badge_font(), view);
}

int form::uncovered_width(HWND label) const {
    RECT own{};
    GetWindowRect(label, &own);
    LONG right = own.right;
    for (const item& i : items_) {
        if (i.row->kind != control_kind::input_field) continue;
        RECT field{};
        GetWindowRect(i.hwnd, &field);
        const bool beside = field.top < own.bottom && field.bottom > own.top;
        // A pixel of air before the field: letters may reach one past their advance.
        if (beside && field.left > own.left && field.left - 1 < right) right = field.left - 1;
    }
    return static_cast<int>(right - own.left);
}

SIZE form::outer_size(int dpi) const {
    // The rectangle starts as the client area and grows outwards, so left and top turn negative. A
    // 400 by 300 client with 8-pixel borders and 31 pixels above becomes -8, -31, 408, 308, which
    // is 416 by 339.
    RECT frame{0, 0, model::to_pixels(layout_.width, dpi), model::to_pixels(layout_.height, dpi)};
    dpi::adjust_window_rect(frame, window_style, 0, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

RECT form::pixel_box(const model::control& c) const {
    const model::box b = model::box_in_window(layout_, c);
    const int left = model::to_pixels(b.left, dpi_);
    const int top = model::to_pixels(b.top, dpi_);
    // Width and height are converted on their own, not as the difference of two converted edges,
    // so controls of equal size in the layout stay equal in pixels wherever they stand.
    return {left, top, left + model::to_pixels(b.width, dpi_), top + model::to_pixels(b.height, dpi_)};
}

HWND form::control(std::string_view name) const {
    const item* i = find(name);
    return i ? i->hwnd : nullptr;
}

const model::control* form::row(HWND control) const {
    for (const item& i : items_)
        if (i.hwnd == control) return i.row;
    return nullptr;
}

// The pointer stays valid only while items_ does not grow.
form::item* form::find(HWND control) {
    for (item& i : items_)
        if (i.hwnd == control) return &i;
    return nullptr;
}

const form::item* form::find(std::string_view name) const {
    for (const item& i : items_)
        if (name == i.row->name) return &i;
    return nullptr;
}

void form::show() {
    // SW_RESTORE brings back both a minimised window and one hidden by WM_CLOSE; the activation
    // that follows returns the focus through WM_ACTIVATE.
    ShowWindow(window_, SW_RESTORE);
    SetForegroundWindow(window_);
}

std::string form::field_text(std::string_view field) { return narrow(window_text(control(field))); }

void form::show_message(std::string_view button, std::string_view title, std::string_view text) {
    // Owned by this window: only it waits for the answer. The pressed button
    // took the focus with the press; the window gives it back as it is
    // activated again (WM_ACTIVATE), the one way the focus returns.
    (void)button;
    std::wstring shown = widen(text);
    // The message box draws in the message font: where that lacks the
    // exponents' or indices' glyphs, they go on the line.
    HDC dc = GetDC(window_);
    const LOGFONTW look = message_font(dpi::of_window(window_));
    HFONT font = CreateFontIndirectW(&look);
    const HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(shown.size());
    const bool lacks = GetGlyphIndicesW(dc, shown.c_str(), static_cast<int>(shown.size()), glyphs.data(),
                                        GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR ||
                       std::find(glyphs.begin(), glyphs.end(), WORD(0xFFFF)) != glyphs.end();
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(window_, dc);
    if (lacks) shown = widen(model::on_the_line(text));
    MessageBoxW(window_, shown.c_str(), widen(title).c_str(), MB_OK | MB_ICONWARNING);
    // Windows activates the owner as its box goes; wine on a busy machine can
    // leave that out, and the focus would then be nowhere.
    if (GetFocus() == nullptr) {
        SetActiveWindow(window_);
        restore_focus();
    }
}

void form::press(const item& button) {
    if (model::calculator_for(layout_, button.row->name) != nullptr) {
        controller_.press(button.row->name);
    } else if (hooks_.pressed)
        hooks_.pressed(button.row->name);
}

bool form::key(WPARAM virtual_key, HWND focused) {
    model::key_press pressed;
    if (virtual_key >= 'A' && virtual_key <= 'Z') pressed.key = static_cast<char>(virtual_key);
    pressed.control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    pressed.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    pressed.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    const model::control* c = row(focused);
    return pressed.key != 0 && controller_.key(pressed, c ? c->name : "");
}

// Sets the text colours in the DC and returns the brush Windows fills the rest of the control
// with. Read-only edits ask through WM_CTLCOLORSTATIC, so selectable text arrives with edit false
// and gets the dialog face colour like a label.
LRESULT form::colour(HDC dc, HWND control, bool edit) {
    const model::control* c = row(control);
    if (c == nullptr)
        return DefWindowProcW(window_, edit ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    const model::look& look = c->colours_font;
    const int default_back = edit ? COLOR_WINDOW : COLOR_3DFACE;
    const COLORREF back = look.back != model::no_colour ? resolved(look.back) : GetSysColor(default_back);
    HBRUSH brush = GetSysColorBrush(default_back);
    if (look.back != model::no_colour) {
        if (model::is_system_colour(look.back)) {
            brush = GetSysColorBrush(model::system_index(look.back));
        } else {
            // Called at every repaint, so a fixed colour's brush is made once and kept until the
            // destructor. Windows does not delete the returned brush, and the system brushes used
            // otherwise must not be deleted.
            HBRUSH& fixed = fixed_brushes_[look.back];
            if (fixed == nullptr) fixed = CreateSolidBrush(back);
            brush = fixed;
        }
    }
    // A layout's own text colour stays (the badge is red) but in high
    // contrast, where the scheme decides. A result left over by a fault is
    // greyed, as Windows greys what is not current.
    if (controller_.is_stale(c->name))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    else if (look.text != model::no_colour && !high_contrast())
        SetTextColor(dc, resolved(look.text));
    else
        SetTextColor(dc, readable_on(back));
    // The background colour fills the cells behind the characters and the brush the area around
    // them; they must match or the text would stand in a strip of another colour.
    SetBkColor(dc, back);
    SetBkMode(dc, OPAQUE);
    return reinterpret_cast<LRESULT>(brush);
}

void form::remember_focus() {
    HWND focus = GetFocus();
    // Focus counts only when it is on a direct child. Otherwise the earlier choice is kept, so a
    // moment with the focus on the window itself does not lose the user's place.
    if (focus != nullptr && GetParent(focus) == window_) focused_ = focus;
}

void form::restore_focus() {
    HWND target = focused_;
    // Before any control has had the focus, the first one in tab order gets it.
    if (target == nullptr) {
        const auto chain = model::focus_chain(layout_);
        if (!chain.empty()) target = control(chain.front()->name);
    }
    if (target != nullptr) SetFocus(target);
}

LRESULT CALLBACK form::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, while no form is stored
    // yet; they go to DefWindowProcW below.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(message, wparam, lparam) : DefWindowProcW(window, message, wparam, lparam);
}

LRESULT form::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        // IDOK and IDCANCEL from Enter and Esc have no control: nothing is pressed.
        if (lparam != 0 && HIWORD(wparam) == BN_CLICKED) {
            const item* i = find(reinterpret_cast<HWND>(lparam));
            // STN_CLICKED has the same value as BN_CLICKED, so a click on a result label, which
            // has SS_NOTIFY, gets this far too. The check of the kind keeps it from counting as a
            // press.
            if (i != nullptr && i->row->kind == control_kind::command_button) press(*i);
        } else if (lparam != 0 && HIWORD(wparam) == EN_CHANGE) {
            if (const item* i = find(reinterpret_cast<HWND>(lparam)); i && i->row->kind == control_kind::input_field)
                controller_.field_edited(i->row->name);
        }
        if (lparam != 0 && HIWORD(wparam) == EN_MAXTEXT) say_field_is_full(reinterpret_cast<HWND>(lparam));
        return 0;
    case WM_CTLCOLORSTATIC: return colour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), false);
    case WM_CTLCOLOREDIT: return colour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), true);
    case WM_CONTEXTMENU:
        // The macros keep the sign: a monitor to the left of the main one has negative
        // coordinates, and a menu opened from the keyboard sends -1, -1.
        context_menu(reinterpret_cast<HWND>(wparam), {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE)
            remember_focus();
        else
            restore_focus();
        // DefWindowProcW would set the focus to the window itself, undoing restore_focus.
        return 0;
    case WM_SETFOCUS: restore_focus(); return 0;
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wparam);
        const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
        lay_out();
        // Only the suggested position is used. The size comes from lay_out, which computes it from
        // the layout at the new DPI, so the client area matches the controls.
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETTINGCHANGE:
        // The user's message font may have changed, and every font and fitted caption depends on
        // it.
        if (wparam == SPI_SETNONCLIENTMETRICS) lay_out();
        break;
    case WM_CLOSE:
        // Hidden, not destroyed: the next press shows it as the user left it.
        remember_focus();
        ShowWindow(window_, SW_HIDE);
        // The hook comes last and nothing of the form is touched after it. Returning 0 keeps
        // DefWindowProcW from destroying the window.
        if (hooks_.closed) hooks_.closed(*this);
        return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace kvamel::win32
