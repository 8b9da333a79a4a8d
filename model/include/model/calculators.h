#pragma once

// What the windows do: which button runs which calculation, and how results
// are named for the user.

#include "calc/calc.h"
#include "calc/formula.h"
#include "model/layout.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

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

// The calculator that writes a result label of a window, or nullptr.
const calculator* calculator_writing(const window_layout& layout, std::string_view label);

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

}  // namespace kvamel::model
