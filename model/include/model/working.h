#pragma once

// A result's working as a school notebook writes it, from the evaluation that
// gave the result: the formula in letters, the substitution, the values in
// rounds that follow its brackets, and the result, or the operation that
// faulted and why.

#include "calc/calc.h"
#include "calc/formula.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::model {

// Where a working's line may break, each a byte after its operator: the
// operator is repeated at the start of the next line, as notebooks do. After
// a comma nothing is repeated.
inline constexpr char break_after_operator = '\x1e';   // outside any bracket
inline constexpr char break_inside_brackets = '\x1f';  // only where the top level leaves too long a part
inline constexpr char break_after_comma = '\x1d';

// The closing sentence of a working with a «≈» step.
inline constexpr std::string_view approximate_note =
    "Знак ≈: компьютер округляет результат каждого действия, поэтому последние цифры могут отличаться от счёта "
    "вручную.";

// The working's lines, UTF-8: the identity in letters («x⁵ = x⁴ · x»), the
// given values («при x = 1,5», with what a field read in part held when
// `texts` has the fields' texts), the substitution, then one line a step,
// each evaluating every operation whose operands are numbers by then,
// joined by «=», or by «≈» where the shown numbers computed exactly do not
// give the shown result at 15 digits; the last step the result as its label
// reads, in standard form. An evaluation that faulted ends with the
// operation that faulted and why; `fault` is the kind of its fault. Closing
// sentences say why a «≈» or an underflow to 0 came.
std::vector<std::string> working_lines(const calc::calculation& calculation, const calc::evaluation& evaluation,
                                       std::optional<calc::fault_kind> fault = std::nullopt,
                                       std::span<const std::string> texts = {});
// The same lines with their break marks.
std::vector<std::string> marked_working_lines(const calc::calculation& calculation, const calc::evaluation& evaluation,
                                              std::optional<calc::fault_kind> fault = std::nullopt,
                                              std::span<const std::string> texts = {});

// A marked working's text without its marks.
std::string plain_working(std::string_view text);
// A marked working's text in lines that `fits`, broken at the marks alone:
// at the last mark that leaves the part narrow enough, the top level first,
// the operator repeated at the next line's start. A part without a mark
// that fits stays whole.
std::string wrapped_working(std::string_view text, const std::function<bool(std::string_view)>& fits);

}  // namespace kvamel::model
