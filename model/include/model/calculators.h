#pragma once

// What the windows do: which button runs which calculation, how results are
// named for the user, and what a fault tells them.

#include "calc/calc.h"
#include "model/layout.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kvamel::model {

// One calculation behind one «Решить» button.
struct calculator {
    const char* window;                  // the layout's name
    const char* button;                  // the button that runs it
    std::span<const char* const> fields; // in the order they are read
    std::span<const char* const> results;  // in the order they are written
    // Runs the calculation on the fields' texts, in `fields` order.
    void (*solve)(std::span<const std::string> texts, const calc::result_sink& sink);
};

std::span<const calculator> calculators();

// The calculator that a button of a window runs, or nullptr.
const calculator* calculator_for(const window_layout& layout, std::string_view button);

// The calculator window that a button of the start window opens, or nullptr.
// A calculator window is made on the first press and shown and brought to the
// front on every press.
const window_layout* window_opened_by(std::string_view button);

// How a window names a result for the user: its caption label, trimmed, and
// its frame, "x2 (Степень)"; the label's own name when it is not a result.
std::string result_name(const window_layout& layout, std::string_view label);

// Whether a later result of the same frame follows a result.
bool results_follow(const window_layout& layout, std::string_view label);

// The full text of the message that reports a fault, UTF-8.
std::string fault_message(const window_layout& layout, const calc::arithmetic_fault& fault);

struct fault_report {
    calc::fault_kind kind;
    std::string label;    // the faulted result, empty for a field out of range
    std::string message;  // what the user reads
};

using field_reader = std::function<std::string(std::string_view field)>;

// One press of a calculator's button: reads every field, then hands each
// result to `write` as it is computed. A fault ends it, leaves the labels as
// the calculation left them and comes back as a report.
std::optional<fault_report> press(const window_layout& layout, const calculator& calc,
                                  const field_reader& read, const calc::result_sink& write);

}  // namespace kvamel::model
