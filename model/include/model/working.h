#pragma once

// A result's working as a school notebook writes it, from the evaluation that
// gave the result: the formula in letters, the substitution, the values in
// rounds that follow its brackets, and the result, or the operation that
// faulted and why.

#include "calc/calc.h"
#include "calc/formula.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::model {

// Why an operation faulted, in the words of the fault messages:
// «больше 1,8·10³⁰⁸ по модулю», «деление на ноль».
std::string fault_words(calc::fault_kind kind, calc::operation op);

// The working's lines, UTF-8: the first «x⁵ = x⁴ · x», each later one
// beginning «= », the last the result as its label reads, with a true minus.
// An evaluation that faulted ends with «1E+280 · 1E+40: больше …» instead;
// `fault` is the kind of its fault.
std::vector<std::string> working_lines(const calc::calculation& calculation, const calc::evaluation& evaluation,
                                       std::optional<calc::fault_kind> fault = std::nullopt);

}  // namespace kvamel::model
