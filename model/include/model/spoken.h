#pragma once

// What screen readers are told, worded once for every front end: the names
// of the formula captions and of the results in words, and what a press
// changed.

#include "model/layout.h"

#include <string>
#include <string_view>

namespace kvamel::model {

// A formula in the book's notation as it is said: «(a − b)³» as «a минус b,
// всё в кубе», «a² + b²» as «a в квадрате плюс b в квадрате», «x¹⁰» as «x в
// степени 10».
std::string spoken_formula(std::string_view formula);

// A caption label as a screen reader says it: a result's caption by its
// formula in words («a плюс b, всё в квадрате» for "(a+b)^2"), any other
// caption, and one with no power, sign or bracket to say, as it reads,
// trimmed.
std::string spoken_caption(const window_layout& layout, std::string_view control);

// A result as a screen reader names it: its caption said so, and its frame,
// «x в квадрате (Степень)»; the label's own name when it is not a result.
std::string spoken_result_name(const window_layout& layout, std::string_view label);

// One result in what a press says, «x в кубе (Степень): 3,375».
std::string spoken_result(const window_layout& layout, std::string_view label, std::string_view text);

}  // namespace kvamel::model
