#pragma once

// The formulas of the calculations as data, and the one evaluator that runs
// them: for a label it gives the Number, for the working every operation's
// operands and value, from the same run.

#include "calc/calc.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kvamel::calc {

// One operand or operation of a formula.
struct term {
    enum class kind : unsigned char { field, constant, operation };
    kind what = kind::constant;
    calc::operation op = operation::add;  // of an operation
    int left = -1, right = -1;            // an operation's operands, as term indices
    std::size_t field = 0;                // a field's place in reading order
    Number constant = 0;
};

// One result's formula, written once.
struct formula {
    const char* label;  // its result label
    const char* name;   // the result in letters, UTF-8: "(a + b)²", "x⁵", "Sₙ"
    std::vector<term> terms;
    int root = -1;
};

// One calculation behind one «Решить» button.
struct calculation {
    std::vector<const char*> symbols;  // each field's letter as the book writes it (a₁), in reading order
    std::vector<formula> results;      // in writing order
};

const calculation& powers_calculation();
const calculation& formulas_calculation();
const calculation& arithmetic_calculation();
const calculation& geometric_calculation();

// What one evaluation of a formula computed, as far as it got.
struct evaluation {
    const formula* of = nullptr;
    std::vector<Number> fields;  // the calculation's field values
    std::vector<Number> values;  // each term's, by index
    // Whether the term's value was reached; a byte each, since vector<bool>'s
    // bit handling is more code than the page can spare.
    std::vector<char> computed;
    int faulted = -1;  // the operation that faulted, or -1
};

// A formula's value, or the fault that ended it (the value is then 0).
struct evaluated {
    Number value = 0;
    std::optional<arithmetic_fault> fault;
};

// Evaluates a formula, left operand before right, each operation checked as
// it runs; the first fault ends it, with the formula's label, and nothing
// after it is computed. The trace, where given, is filled as it goes, so
// after a fault it holds what was computed before it.
[[nodiscard]] evaluated evaluate(const formula& f, std::span<const Number> fields, evaluation* trace = nullptr);

// Handed each result's label, text and the evaluation that gave it.
using worked_sink = std::function<void(std::string_view label, std::string_view text, const evaluation& working)>;

// Runs a calculation as solve_powers and the others do, and returns its
// fault, if any. `current` is the evaluation of the result being computed:
// after a fault, the faulted one's.
[[nodiscard]] std::optional<arithmetic_fault> solve(const calculation& c, std::span<const std::string_view> texts,
                                                    const worked_sink& sink, evaluation& current);

}  // namespace kvamel::calc
