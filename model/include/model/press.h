#pragma once

// One press of a calculator's button, as the window controller runs it.

#include "calc/calc.h"
#include "calc/formula.h"
#include "model/calculators.h"
#include "model/layout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::model {

// The whole text of a window's input field, by its layout name.
using field_reader = std::function<std::string(std::string_view field)>;

// Each result's evaluation, as it is written or as it faulted.
using working_sink = std::function<void(std::string_view label, const calc::evaluation& working)>;

struct fault_report {
    calc::fault_kind kind;
    std::string label;    // the faulted result, empty for a field out of range
    std::string field;    // the field out of range, empty for a result's fault
    std::string message;  // what the user reads
    // The results that keep their earlier captions, in writing order: the
    // faulted one and every later one of its calculator.
    std::vector<std::string> stale;
};

// What one press read and what came of it.
struct press_outcome {
    std::vector<std::string> texts;  // each field's whole text, in the calculator's reading order
    std::vector<std::string> notes;  // each field's reading note, in the same order; "" where read whole
    std::optional<fault_report> fault;
};

// One press of a calculator's button: reads every field once, makes each
// field's note once, then hands each result to `write` as it is computed,
// and its evaluation to `worked` first. A fault ends it, leaves the labels as
// the calculation left them and comes back in the outcome, whose message also
// says what each field read only in part was read as; `worked` has the
// faulted result's evaluation by then.
press_outcome press(const window_layout& layout, const calculator& calc, const field_reader& read,
                    const calc::result_sink& write, const working_sink& worked = {});

}  // namespace kvamel::model
