#pragma once

// One window of the model drawn with plain Win32 controls: group boxes, push
// buttons, single-line edits and static labels, each made from its row.

#include "accessibility.h"
#include "font_cache.h"
#include "model/model.h"
#include "working_window.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::win32 {

// What a press does is the window controller's; the form draws what it says.
class form : private model::window_view {
public:
    struct hooks {
        // A button that calculates nothing was pressed: it may open a window.
        std::function<void(std::string_view button)> pressed;
        // The user closed this window: it is hidden, not destroyed.
        std::function<void(form&)> closed;
    };

    form(const model::window_layout& layout, accessibility& screen_reader, hooks hooks);
    ~form();
    form(const form&) = delete;
    form& operator=(const form&) = delete;

    HWND window() const { return window_; }
    const model::window_layout& layout() const { return layout_; }

    // A control by its layout name; nullptr if the window has none.
    HWND control(std::string_view name) const;
    const model::control* row(HWND control) const;

    // Restores, shows and brings the window to the front.
    void show();

    // «Копировать» of a result label's context menu.
    void copy_result(std::string_view label);
    // «Копировать все результаты»: those of the calculator a control belongs with.
    void copy_all_results(std::string_view control);
    // «Показать решение» of a result label, and the workings of the frame a
    // control belongs with; the window that shows them, nullptr before.
    void show_working_of_result(std::string_view label);
    void show_workings_of(std::string_view control);
    // A key went down in one of this window's controls: true where the
    // controller took it as one of its shortcuts.
    bool key(WPARAM virtual_key, HWND focused);

    // The form behind one of its own top-level windows, else nullptr.
    static form* of(HWND window);

private:
    friend struct form_probe;  // what the tests read beyond the controls

    struct item {
        const model::control* row;
        HWND hwnd;
        HWND mark = nullptr;  // a field's sign that its text was read in part
    };

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    SIZE outer_size(int dpi) const;
    RECT pixel_box(const model::control& c) const;
    void create_controls();
    void stack_controls();
    void lay_out();
    void fit_captions(const LOGFONTW& message, const model::font_choice& window_font);
    // The width of a label that no field lying over it covers, less a pixel
    // of air before such a field: its caption's room.
    int uncovered_width(HWND label) const;
    void place_mark(const item& field);
    void set_tip(HWND control, const std::wstring& text);
    void press(const item& button);
    LRESULT colour(HDC dc, HWND control, bool edit);
    void context_menu(HWND control, POINT at);
    void remember_focus();
    void restore_focus();
    item* find(HWND control);
    const item* find(std::string_view name) const;

    // What the controller asks of this window.
    std::string field_text(std::string_view field) override;
    bool result_fits(std::string_view label, std::string_view text, const model::font_choice& font, double wide,
                     double tall) override;
    void show_result(std::string_view label, const model::result_view& result) override;
    void mark_field(std::string_view field, std::string_view note) override;
    void show_note(std::string_view field, std::string_view note) override;
    void show_message(std::string_view button, std::string_view title, std::string_view text) override;
    void put_on_clipboard(std::string_view text) override;
    void show_working(std::string_view title, std::string_view text) override;

    const model::window_layout& layout_;
    accessibility& screen_reader_;
    hooks hooks_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    HWND focused_ = nullptr;
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    font_cache fonts_;
    LOGFONTW message_{};
    model::font_choice window_font_{9};
    HICON warning_ = nullptr;
    std::vector<item> items_;
    std::map<model::colour, HBRUSH> fixed_brushes_;
    std::unique_ptr<working_window> working_;  // made on first use
    model::window_controller controller_;
};

}  // namespace kvamel::win32
