#pragma once

// What a fault tells the pupil: its words, written once for the message and
// the working alike, and the message that reports it.

#include "calc/calc.h"
#include "model/calculators.h"
#include "model/layout.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::model {

// Why a power is undefined, as the messages and the working say it.
inline constexpr std::string_view zero_to_a_negative_power = "ноль нельзя возводить в отрицательную степень";
inline constexpr std::string_view negative_to_a_fraction = "отрицательное число нельзя возводить в дробную степень";

// Why an operation faulted, in the words of the fault messages and the
// working: «больше 1,79·10³⁰⁸ по модулю», «деление на ноль».
std::string fault_words(calc::fault_kind kind, calc::operation op);

// A calculator's own explanation of a fault of one of its results, or nullptr.
const fault_explanation* explanation_of(const calculator& calc, std::string_view label, calc::fault_kind kind,
                                        calc::operation op);

// A field read only in part and what it was read as, for a fault message.
struct read_in_part {
    std::string_view field;
    calc::Number value;
};

// The full text of the message that reports a fault, UTF-8, in plain school
// Russian: which result could not be computed, the operation that faulted
// with its operands as a pupil writes them, what each field read only in part
// was read as, and which results keep their earlier values. Numbers use the
// result texts' decimal separator. A field out of range is named by its
// prompt.
std::string fault_message(const window_layout& layout, const calculator* calc, const calc::arithmetic_fault& fault,
                          std::span<const read_in_part> read_as = {});

// The results that keep their earlier captions after a fault, in writing
// order: the faulted one and every later one of its calculator; all of them
// for a field out of range.
std::vector<std::string> stale_results(const window_layout& layout, const calculator& calc,
                                       const calc::arithmetic_fault& fault);

// What a result left over by a fault says of itself, beside its caption.
inline constexpr std::string_view stale_note = "не пересчитано";

}  // namespace kvamel::model
