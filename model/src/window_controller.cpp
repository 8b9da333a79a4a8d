/*
 * Keeps the state of one window's results and field notes and tells the view what to show. A press
 * reads the fields through the view, stores texts, workings and faults, fits the results into
 * their boxes and announces the outcome. Copying, menus and workings later read that stored state
 * without evaluating again. Whether a text fits is remembered between calls, so refit has to
 * follow a change of font or boxes.
 */
#include "model/window_controller.h"

#include "model/spoken.h"

#include <utility>

namespace kvamel::model {

namespace {

// result_text and field_note return references, so an unknown name needs an empty string that
// outlives the call.
const std::string nothing;

}  // namespace

// results_ matches layout.results by index, and fields_ matches layout.controls, including
// controls that are not fields. press holds pointers into results_, so it must not be resized
// meanwhile.
window_controller::window_controller(const window_layout& layout, window_view& view)
    : layout_(layout), view_(view), results_(layout.results.size()), fields_(layout.controls.size()) {
    for (result_state& r : results_) r.font = window_font_;
}

// Dropping const is sound here because this object is not const; the search itself is written
// once, in the const overload.
window_controller::result_state* window_controller::result_of(std::string_view label) {
    return const_cast<result_state*>(std::as_const(*this).result_of(label));
}

const window_controller::result_state* window_controller::result_of(std::string_view label) const {
    for (std::size_t i = 0; i < layout_.results.size(); ++i)
        if (label == layout_.results[i].label) return &results_[i];
    return nullptr;
}

window_controller::field_state* window_controller::field_of(std::string_view field) {
    for (std::size_t i = 0; i < layout_.controls.size(); ++i)
        if (field == layout_.controls[i].name && layout_.controls[i].kind == control_kind::input_field)
            return &fields_[i];
    return nullptr;
}

void window_controller::set_window_font(const font_choice& font, bool results_shrink) {
    window_font_ = font;
    results_shrink_ = results_shrink;
    for (result_state& r : results_) r.font = font;
    refit();
}

// A condensed face the view cannot draw is refused without asking, so the font search passes over
// it.
bool window_controller::fits(std::string_view label, std::string_view text, const font_choice& font, double wide,
                             double tall) {
    if (font.stretch != 100 && !view_.draws_condensed()) return false;
    // Results of one size of box get one answer: the first label asked stands for the others.
    const control* box = find_control(layout_, label);
    // Of the font only size, pixels and stretch enter the key. A change in anything else, such as
    // the face, would find old answers, which is why refit clears them.
    question asked{box ? box->width : 0,
                   box ? box->height : 0,
                   std::string(text),
                   font.size,
                   font.pixels,
                   font.stretch,
                   wide,
                   tall};
    if (const auto known = answers_.find(asked); known != answers_.end()) return known->second;
    const bool answer = view_.result_fits(label, text, font, wide, tall);
    answers_.emplace(std::move(asked), answer);
    return answer;
}

// Picks one shared font for the calculator's results, then gives it to those that do not fit in
// the window font. The calculator must belong to this window: its labels are looked up and
// dereferenced without a null test.
void window_controller::fit_results(const calculator& calculator) {
    if (calculator.results.empty()) return;
    // Kept bounded: a long session's new texts would otherwise pile up.
    if (answers_.size() > kept_answers) answers_.clear();
    // The results of a frame have boxes of one size: the first stands for all.
    const std::string_view room = calculator.results.front();
    std::vector<std::string> texts;
    for (const char* label : calculator.results) texts.push_back(result_of(label)->text);
    font_choice shared = !results_shrink_
                             ? window_font_
                             : shared_result_font(window_font_, texts,
                                                  [&](std::string_view text, const font_choice& f, double wide,
                                                      double tall) { return fits(room, text, f, wide, tall); });
    // Where nothing fits, the search ends at the narrowest of the smallest;
    // a platform without condensed faces draws that size at normal width.
    if (!view_.draws_condensed()) shared.stretch = 100;
    for (const char* label : calculator.results) {
        result_state& r = *result_of(label);
        // The order matters: the font is set first because shown_result measures candidates in it,
        // and view_of then reads both the font and the shortened text.
        r.font = fits(label, r.text, window_font_, 1, 1) ? window_font_ : shared;
        r.shown =
            shown_result(r.text, [&](std::string_view candidate) { return fits(label, candidate, r.font, 1, 1); });
        view_.show_result(label, view_of(label));
    }
}

void window_controller::refit() {
    // The boxes or the faces may have changed under the same font choices.
    answers_.clear();
    // calculators() also covers other windows, whose labels this layout may not have.
    for (const calculator& c : calculators())
        if (std::string_view(c.window) == layout_.name) fit_results(c);
}

// Runs the button's calculator and brings results, notes, message and announcement up to date. A
// button without a calculator does nothing.
void window_controller::press(std::string_view button) {
    const calculator* calculator = calculator_for(layout_, button);
    if (calculator == nullptr) return;
    std::vector<result_state*> worked;  // the results whose evaluation this press gave
    const press_outcome outcome = model::press(
        layout_, *calculator, [this](std::string_view field) { return view_.field_text(field); },
        [this](std::string_view label, std::string_view text) {
            if (result_state* r = result_of(label)) {
                r->text = text;
                r->stale = false;
            }
        },
        [&](std::string_view label, const calc::evaluation& working) {
            // An old fault is cleared along with the old working; if this press faulted here, the
            // loop over the stale results sets it again.
            if (result_state* r = result_of(label)) {
                r->working = working;
                r->fault.reset();
                r->stopped_at.clear();
                worked.push_back(r);
            }
        });
    // The texts exist only once press has returned. They are kept with the results so that a
    // working quotes what was typed then, even after the fields are edited.
    for (result_state* r : worked) r->texts = outcome.texts;
    const std::optional<fault_report>& fault = outcome.fault;

    // Fields with an empty note are passed on too, which removes marks left by an earlier press.
    for (std::size_t i = 0; i < calculator->fields.size(); ++i) {
        if (field_state* f = field_of(calculator->fields[i])) f->note = outcome.notes[i];
        view_.mark_field(calculator->fields[i], outcome.notes[i]);
    }
    std::string shown_note;
    // Several fields may have notes, but only the first in focus order is shown, and only from the
    // calculator just pressed.
    for (const control* c : focus_chain(layout_)) {
        const std::string& note = field_note(c->name);
        if (c->kind == control_kind::input_field && !note.empty() && calculator_of(layout_, c->name) == calculator) {
            view_.show_note(c->name, note);
            shown_note = note;
            break;
        }
    }
    if (fault)
        for (const std::string& label : fault->stale) {
            // If the second of three results faults, it keeps its working and gets the fault,
            // while the third loses its working and remembers the second's label. Only a result
            // that still has text turns stale. A fault in a field has no label, so stopped_at
            // stays empty.
            result_state* r = result_of(label);
            if (r == nullptr) continue;
            if (!r->text.empty()) r->stale = true;
            // The faulted result keeps the working that ends at its fault;
            // the ones after it were not computed at all.
            if (label == fault->label) {
                r->fault = fault->kind;
            } else {
                r->working = {};
                r->stopped_at = fault->label;
            }
        }
    fit_results(*calculator);
    if (fault) view_.show_message(button, message_title, fault->message);
    // The message already says what each field was read as.
    std::string said = fault ? fault->message : shown_note;
    // After a fault the message alone is announced; otherwise the note, if there is one, and then
    // the results, one a line.
    if (!fault)
        for (const char* label : calculator->results) {
            if (!said.empty()) said += "\n";
            said += spoken_result(layout_, label, result_text(label));
        }
    view_.announce(said);
}

// A text set from outside has no evaluation behind it, so working, fault and stop are dropped. The
// whole calculator is fitted again because one new text can change the shared font.
void window_controller::write(std::string_view label, std::string_view text) {
    result_state* r = result_of(label);
    if (r == nullptr) return;
    r->text = text;
    r->stale = false;
    r->working = {};
    r->fault.reset();
    r->stopped_at.clear();
    if (const calculator* c = calculator_of(layout_, label)) fit_results(*c);
}

// The first edit removes the note and its mark; later ones return early and leave the view alone.
void window_controller::field_edited(std::string_view field) {
    field_state* f = field_of(field);
    if (f == nullptr || f->note.empty()) return;
    f->note.clear();
    view_.mark_field(field, {});
}

void window_controller::copy_result(std::string_view label) {
    if (const std::string& text = result_text(label); !text.empty()) view_.put_on_clipboard(text);
}

void window_controller::copy_results_of(std::string_view control) {
    const calculator* calculator = calculator_of(layout_, control);
    if (calculator == nullptr) return;
    const std::string text =
        results_as_text(layout_, *calculator, [this](std::string_view label) { return result_text(label); });
    if (!text.empty()) view_.put_on_clipboard(text);
}

const calc::calculation* window_controller::calculation_of(std::string_view label) const {
    for (const calculator& c : calculators())
        if (std::string_view(c.window) == layout_.name)
            for (const char* r : c.results)
                if (label == r) return &c.calculation();
    return nullptr;
}

// Empty for an unknown label, for one no calculator in this window computes, and where no
// evaluation is stored; working_text then looks for the reason.
std::vector<std::string> window_controller::marked_working(std::string_view label) const {
    const result_state* r = result_of(label);
    const calc::calculation* c = calculation_of(label);
    if (r == nullptr || c == nullptr || r->working.of == nullptr) return {};
    return marked_working_lines(*c, r->working, r->fault, r->texts);
}

std::vector<std::string> window_controller::working(std::string_view label) const {
    std::vector<std::string> lines = marked_working(label);
    for (std::string& line : lines) line = plain_working(line);
    return lines;
}

// A result's name, then its working or why it has none.
std::string window_controller::working_text(std::string_view label) const {
    std::string text = working_name(layout_, label) + "\n";
    const std::vector<std::string> lines = marked_working(label);
    if (lines.empty()) {
        const result_state* r = result_of(label);
        // Staleness is tested first because a result after a fault can be both stale and stopped:
        // with an old text it is called left over, without one it names the result that stopped
        // it.
        if (is_stale(label)) return text + std::string(no_working_left_over) + "\n";
        if (r && !r->stopped_at.empty())
            return text + std::string(no_working_stopped) + working_name(layout_, r->stopped_at) + "».\n";
        return text + std::string(no_working_yet) + "\n";
    }
    // The break marks stay in the text, so it can still be wrapped to a width; working() gives the
    // lines without them.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

void window_controller::show_working(std::string_view label) {
    if (result_of(label) == nullptr) return;
    view_.show_working(working_title, working_text(label));
}

void window_controller::show_working_of(std::string_view control) {
    if (calculator_of(layout_, control) == nullptr) return;
    view_.show_working(working_title, working_text_of(control));
}

std::string window_controller::working_text_of(std::string_view control) const {
    const calculator* calculator = calculator_of(layout_, control);
    if (calculator == nullptr) return {};
    std::string text;
    for (const char* label : calculator->results) {
        // Each part ends its own last line, so one more line break leaves a blank line between
        // results.
        if (!text.empty()) text += "\n";
        text += working_text(label);
    }
    return text;
}

// The reference is to the live state: a later press or write can change the text behind it.
const std::string& window_controller::result_text(std::string_view label) const {
    const result_state* r = result_of(label);
    return r ? r->text : nothing;
}

bool window_controller::is_stale(std::string_view label) const {
    const result_state* r = result_of(label);
    return r && r->stale;
}

const std::string& window_controller::field_note(std::string_view field) const {
    for (std::size_t i = 0; i < layout_.controls.size(); ++i)
        if (field == layout_.controls[i].name) return fields_[i].note;
    return nothing;
}

result_view window_controller::view_of(std::string_view label) const {
    result_view v;
    const result_state* r = result_of(label);
    if (r == nullptr) return v;
    v.font = r->font;
    v.shown = r->shown;
    v.stale = r->stale;
    // The tooltip and the name carry the full text, since the shown one may have been shortened to
    // fit.
    v.tooltip = r->stale ? r->text + "\n" + std::string(stale_note) : r->text;
    v.name = r->text;
    const std::string name = spoken_result_name(layout_, label);
    v.description = r->stale ? name + ", " + std::string(stale_note) : name;
    v.copyable = !r->text.empty();
    v.has_working = r->working.of != nullptr;
    return v;
}

// Copying all is offered even when no result has text; copy_results_of then leaves the clipboard
// alone.
std::vector<menu_item> result_menu(const result_view& result) {
    return {
        {result_command::copy, copy_command, {}, result.copyable, false},
        {result_command::copy_all, copy_all_command, copy_all_shortcut.text, true, false},
        {result_command::show_working, working_command, working_shortcut.text, result.has_working, true},
    };
}

}  // namespace kvamel::model

namespace kvamel::model {

std::vector<menu_item> window_controller::menu_of(std::string_view label, menu_screen screen) const {
    if (result_of(label) == nullptr) return {};
    std::vector<menu_item> items = result_menu(view_of(label));
    if (screen == menu_screen::touch)
        for (menu_item& item : items) item.shortcut = {};
    return items;
}

void window_controller::choose(std::string_view label, result_command command) {
    switch (command) {
    case result_command::copy: copy_result(label); break;
    // The label is passed as a control's name, from which copy_results_of finds the calculator.
    case result_command::copy_all: copy_results_of(label); break;
    case result_command::show_working: show_working(label); break;
    }
}

// Modifiers must match exactly, and with Alt held nothing matches. True means the key was a
// shortcut of this window, even if the focused control has no calculator and nothing happened.
bool window_controller::key(const key_press& key, std::string_view focused) {
    const auto is = [&](const shortcut& s) {
        return key.key == s.key && key.control == s.control && key.shift == s.shift && !key.alt;
    };
    if (is(copy_all_shortcut)) {
        copy_results_of(focused);
        return true;
    }
    if (is(working_shortcut)) {
        show_working_of(focused);
        return true;
    }
    return false;
}

bool note_goes_at(user_act act) {
    // Without a default case, compilers can warn when a new act is not listed; the last return
    // covers values outside the enumeration.
    switch (act) {
    case user_act::key:
    case user_act::click:
    case user_act::tap: return true;
    }
    return true;
}

}  // namespace kvamel::model
