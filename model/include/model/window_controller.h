#pragma once

// What a window does with each press, written once for every front end. The
// controller keeps a window's state (each result's whole text and whether a
// fault left it over, each field's note) and tells its front end what to
// draw; the front end answers a few questions about its widgets and draws.

#include "model/calculators.h"
#include "model/faults.h"
#include "model/fitting.h"
#include "model/layout.h"
#include "model/notation.h"
#include "model/press.h"
#include "model/reading.h"
#include "model/working.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace kvamel::model {

// The texts the windows' menus and messages share.
inline constexpr std::string_view message_title = "Квамель";
inline constexpr std::string_view copy_command = "Копировать";
inline constexpr std::string_view copy_all_command = "Копировать все результаты";
// Where one window at a time fills a narrow screen: the way to the start window.
inline constexpr std::string_view back_command = "К началу";

// The keyboard's way to «Копировать все результаты» of the frame in use.
struct shortcut {
    bool control;
    bool shift;
    char key;               // a capital letter
    std::string_view text;  // as menus show it
};
inline constexpr shortcut copy_all_shortcut{true, true, 'C', "Ctrl+Shift+C"};

// A result's working: the command, the keyboard's way to the working of the
// frame in use, and what the working's window is titled.
inline constexpr std::string_view working_command = "Показать решение";
inline constexpr shortcut working_shortcut{true, true, 'H', "Ctrl+Shift+H"};
inline constexpr std::string_view working_title = "Решение";
// Said in place of the working of a result that has none.
inline constexpr std::string_view no_working_yet = "Ещё не вычислено: нажмите „Решить“.";
// Said of a result a fault kept from being computed at all, before the
// faulted result's name and «».».
inline constexpr std::string_view no_working_stopped = "Не вычислено: вычисление остановилось на ошибке в «";
inline constexpr std::string_view no_working_left_over =
    "Не пересчитано после ошибки: решение появится, когда результат будет вычислен заново.";

// Pixels at 96 dpi that a push button keeps free across its caption's width,
// in all, half at each side, beyond the room its toolkit's style gives the
// caption.
inline constexpr int button_caption_air = 4;

// Everything a result label shows and says.
struct result_view {
    std::string shown;         // the whole text, or a shorter reading of it
    font_choice font;          // the window font, or the frame's smaller shared one
    bool stale = false;        // left over by a fault: drawn as not current
    std::string tooltip;       // the whole text, and «не пересчитано» where stale
    std::string name;          // for screen readers: the whole text
    std::string description;   // the result's spoken name, and «не пересчитано» where stale
    bool copyable = false;     // «Копировать» has something to copy
    bool has_working = false;  // «Показать решение» has a working to show
};

// A result's menu as every front end shows it, in this order: each item's
// command, text, shortcut as menus show it (none for a result's own
// command) and whether it can be chosen now.
enum class result_command { copy, copy_all, show_working };
struct menu_item {
    result_command command;
    std::string_view text;
    std::string_view shortcut;
    bool enabled;
    bool separated;  // a separator before it, where menus draw them
};
std::vector<menu_item> result_menu(const result_view& result);

// Where a menu is shown: a desktop's menus show each item's shortcut text, a
// touch screen's none, having no keyboard to press them on.
enum class menu_screen { desktop, touch };

// A key as the front end got it: its letter, capital, or 0 for any other.
struct key_press {
    char key = 0;
    bool control = false;
    bool shift = false;
    bool alt = false;
};

// When a note shown after a press goes: at the user's next key, click or
// tap, wherever it lands, and never of itself on a timer, so that a slow
// reader is not robbed of it (the field's mark keeps it too).
enum class user_act { key, click, tap };
bool note_goes_at(user_act act);

// What a front end does for the controller of one of its windows. Controls
// are named by their layout names.
class window_view {
public:
    // The whole text of an input field, UTF-8.
    virtual std::string field_text(std::string_view field) = 0;
    // Does a text fit a result label's box at a font, the box's width
    // divided by `wide` and its height by `tall`?
    virtual bool result_fits(std::string_view label, std::string_view text, const font_choice& font, double wide,
                             double tall) = 0;
    virtual void show_result(std::string_view label, const result_view& result) = 0;
    // A field whose text was read only in part gets its note; an empty note
    // takes the mark away.
    virtual void mark_field(std::string_view field, std::string_view note) = 0;
    // After a press, the note of the first field read in part, in tab order,
    // shown at the field without hovering until the next input, and told to
    // screen readers once.
    virtual void show_note(std::string_view field, std::string_view note) = 0;
    // A fault message, in a box titled `title` that blocks this window; the
    // focus goes back to `button` when it closes.
    virtual void show_message(std::string_view button, std::string_view title, std::string_view text) = 0;
    virtual void put_on_clipboard(std::string_view text) = 0;
    // Whether the platform draws condensed faces; where it does not, the
    // result search goes down in size only.
    virtual bool draws_condensed() const { return true; }
    // The working of one or more results, in a read-only window of this
    // window's own whose text can be selected; one such window per window.
    // The text carries the model's break marks: the front end draws it with
    // wrapped_working at its width and gives plain_working to copy.
    virtual void show_working(std::string_view /*title*/, std::string_view /*text*/) {}
    // Once at the end of a press, what it changed, told to screen readers
    // without moving the focus: the fault's message alone, or the note
    // shown and each result written, one a line.
    virtual void announce(std::string_view /*text*/) {}

protected:
    ~window_view() = default;
};

class window_controller {
public:
    window_controller(const window_layout& layout, window_view& view);

    const window_layout& layout() const { return layout_; }

    // The font the front end gave its window, from the platform's; every
    // result is fitted to it again. Where `results_shrink` is false, as where
    // rows grow with their text and the font is the smallest that reads
    // well, results keep the window font and are rounded instead.
    void set_window_font(const font_choice& font, bool results_shrink = true);
    const font_choice& window_font() const { return window_font_; }

    // A command button was pressed. A calculator's button runs its press
    // from start to end; any other does nothing here (see window_opened_by).
    void press(std::string_view button);
    // The user changed a field's text: its mark goes until the next press.
    void field_edited(std::string_view field);
    // Every result shown again, as after a change of the boxes or fonts.
    void refit();

    // «Копировать» on a result label: its whole text.
    void copy_result(std::string_view label);
    // «Копировать все результаты» from any control of a frame.
    void copy_results_of(std::string_view control);

    // A result label's menu: its items in order, with their texts, their
    // shortcut texts where the screen shows them, and whether each can be
    // chosen now.
    std::vector<menu_item> menu_of(std::string_view label, menu_screen screen = menu_screen::desktop) const;
    // An item of a result label's menu was chosen.
    void choose(std::string_view label, result_command command);
    // A key went to a control of this window (the one with the focus):
    // true where it was one of the shortcuts, done for that control's frame.
    bool key(const key_press& key, std::string_view focused);

    // «Показать решение» on a result label: its working.
    void show_working(std::string_view label);
    // The working shortcut from any control of a frame: its results' workings.
    void show_working_of(std::string_view control);
    // The text that show_working_of shows for a frame's control, with break
    // marks; "" for a control of no calculator. A front end may lay it out
    // ahead, while the window is idle after a press.
    std::string working_text_of(std::string_view control) const;
    // A result's working from its last evaluation, line by line; empty when
    // it has none: not yet computed, or left over by a fault before it.
    std::vector<std::string> working(std::string_view label) const;
    // The text a working window shows for a result, with break marks: its
    // name as a pupil writes it («a⁴ + b⁴»), then its working or why it has
    // none.
    std::string working_text(std::string_view label) const;

    // The whole text of a result, "" before it is first computed.
    const std::string& result_text(std::string_view label) const;
    bool is_stale(std::string_view label) const;
    // What a field's mark says, "" when it has none.
    const std::string& field_note(std::string_view field) const;
    // What a result label shows now.
    result_view view_of(std::string_view label) const;

private:
    // Tests set a result's text as a calculation would, outside a press.
    friend struct window_controller_probe;
    void write(std::string_view label, std::string_view text);

    struct result_state {
        std::string text;
        bool stale = false;
        font_choice font;
        std::string shown;
        // The evaluation that gave the text, or that faulted; none for a
        // text that a fault left over or that was written from outside.
        calc::evaluation working;
        std::optional<calc::fault_kind> fault;
        std::vector<std::string> texts;  // the fields' texts that gave it
        std::string stopped_at;          // the faulted result that kept it from being computed
    };
    struct field_state {
        std::string note;
    };

    result_state* result_of(std::string_view label);
    const result_state* result_of(std::string_view label) const;
    field_state* field_of(std::string_view field);
    bool fits(std::string_view label, std::string_view text, const font_choice& font, double wide, double tall);
    void fit_results(const calculator& calculator);
    const calc::calculation* calculation_of(std::string_view label) const;
    std::vector<std::string> marked_working(std::string_view label) const;

    // Each measuring question asked once: a result's box (by its size in the
    // layout), the text, the font and how far the box is shrunk. Forgotten
    // with the window font, whose face the answers depend on.
    struct question {
        int width, height;
        std::string text;
        double size;
        bool pixels;
        int stretch;
        double wide, tall;
        bool operator<(const question& o) const {
            return std::tie(width, height, text, size, pixels, stretch, wide, tall) <
                   std::tie(o.width, o.height, o.text, o.size, o.pixels, o.stretch, o.wide, o.tall);
        }
    };

    const window_layout& layout_;
    window_view& view_;
    static constexpr std::size_t kept_answers = 512;
    std::map<question, bool> answers_;
    font_choice window_font_{9};
    bool results_shrink_ = true;
    std::vector<result_state> results_;  // as the layout lists them
    std::vector<field_state> fields_;    // as the layout's controls list them
};

}  // namespace kvamel::model
