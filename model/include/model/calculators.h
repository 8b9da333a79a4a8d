#pragma once

// What the windows do: which button runs which calculation, how results are
// named for the user, and what a fault tells them.

#include "calc/calc.h"
#include "calc/formula.h"
#include "model/layout.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::model {

// A fault whose usual words would not tell the pupil its cause: the sum of a
// geometric progression divides by 1 − q, which the pupil never typed.
struct fault_explanation {
    const char* label;  // the result
    calc::fault_kind kind;
    calc::operation op;
    const char* reason;   // one sentence, said instead of the usual one
    const char* working;  // what the working says after its fault line
};

// One calculation behind one «Решить» button.
struct calculator {
    const char* window;                    // the layout's name
    const char* button;                    // the button that runs it
    std::span<const char* const> fields;   // in the order they are read
    std::span<const char* const> results;  // in the order they are written
    // Runs the calculation on the fields' texts, in `fields` order.
    void (*solve)(std::span<const std::string> texts, const calc::result_sink& sink);
    // Its formulas, which the press runs, giving each result's working too.
    const calc::calculation& (*calculation)();
    std::span<const fault_explanation> explanations = {};
};

std::span<const calculator> calculators();

// The calculator that a button of a window runs, or nullptr.
const calculator* calculator_for(const window_layout& layout, std::string_view button);

// The window that a button opens, by the layout's column, or nullptr. A
// calculator window is made on the first press and shown and brought to the
// front on every press.
const window_layout* window_opened_by(const window_layout& layout, std::string_view button);

// The whole text of a window's input field, by its layout name.
using field_reader = std::function<std::string(std::string_view field)>;

// How a window names a result for the user: its caption label, trimmed, and
// its frame, "x2 (Степень)"; the label's own name when it is not a result.
std::string result_name(const window_layout& layout, std::string_view label);

// A result's name as its working and a pupil write it, «x²», «a⁴ + b⁴», «Sₙ»;
// result_name for a label that is not a result.
std::string working_name(const window_layout& layout, std::string_view label);

// A calculator's results as lines for the clipboard, «x2 = 2,25», each named
// by its caption label; results not yet computed are left out.
std::string results_as_text(const window_layout& layout, const calculator& calc,
                            const std::function<std::string(std::string_view label)>& caption);

// The calculator whose results a control belongs with: the one of its frame.
const calculator* calculator_of(const window_layout& layout, std::string_view control);

// The full text of the message that reports a fault, UTF-8, in plain school
// Russian: which result could not be computed, the operation that faulted
// with its operands as a pupil writes them, and which results keep their
// earlier values. Numbers use the result texts' decimal separator. A field
// out of range is named by its prompt.
std::string fault_message(const window_layout& layout, const calculator* calc, const calc::arithmetic_fault& fault);

// A number as a message or a working writes it: the result text with a true
// minus sign, and standard form «1,6 · 10⁻¹⁹» in place of its E form.
std::string message_number(calc::Number value);

// A power as messages and workings write it: the exponent as superscripts
// («0,5⁵», «qⁿ⁻¹») where each of its characters has one, else after a caret
// in brackets («2^(2,5)»).
std::string power_text(std::string_view base, std::string_view exponent);

// A text's superscripts and subscripts written on the line, for a font that
// lacks their glyphs: «qⁿ⁻¹» as «q^(n−1)», «10³⁰⁸» as «10^308», «b₁» as «b1».
std::string on_the_line(std::string_view text);

// A bound that every overflow exceeds, as the messages and the working write
// it, «1,79·10³⁰⁸»: an overflow is at least 1,7976931348623158·10³⁰⁸ in
// magnitude, so a rounder «1,8» would be untrue of some.
std::string limit_text();
// Why a power is undefined, as the messages and the working say it.
inline constexpr std::string_view zero_to_a_negative_power = "ноль нельзя возводить в отрицательную степень";
inline constexpr std::string_view negative_to_a_fraction = "отрицательное число нельзя возводить в дробную степень";

struct fault_report {
    calc::fault_kind kind;
    std::string label;    // the faulted result, empty for a field out of range
    std::string field;    // the field out of range, empty for a result's fault
    std::string message;  // what the user reads
    // The results that keep their earlier captions, in writing order: the
    // faulted one and every later one of its calculator.
    std::vector<std::string> stale;
};

// What a result left over by a fault says of itself, beside its caption.
inline constexpr std::string_view stale_note = "не пересчитано";

// What a field's mark says when its text was not read whole: «Прочитано как 2»
// and, where the cause is plain, how to write it; empty when the text was read
// whole (nothing but blanks after its number, or only blanks).
std::string reading_note(std::string_view text);

struct field_note {
    std::string field;
    std::string note;
};

// The fields of a calculator whose texts were not read whole, in reading order.
std::vector<field_note> reading_notes(const calculator& calc, const field_reader& read);

// Each result's evaluation, as it is written or as it faulted.
using working_sink = std::function<void(std::string_view label, const calc::evaluation& working)>;

// One press of a calculator's button: reads every field, then hands each
// result to `write` as it is computed, and its evaluation to `worked` first.
// A fault ends it, leaves the labels as the calculation left them and comes
// back as a report, whose message also says what each field read only in
// part was read as; `worked` has the faulted result's evaluation by then.
std::optional<fault_report> press(const window_layout& layout, const calculator& calc, const field_reader& read,
                                  const calc::result_sink& write, const working_sink& worked = {});

}  // namespace kvamel::model
