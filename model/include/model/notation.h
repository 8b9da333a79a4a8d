#pragma once

// How numbers, powers and operations are written in messages and workings,
// as a pupil writes them.

#include "calc/calc.h"

#include <string>
#include <string_view>

namespace kvamel::model {

// A number as a message or a working writes it: the result text with a true
// minus sign, and standard form «1,6 · 10⁻¹⁹» in place of its E form.
std::string message_number(calc::Number value);

// A power as messages and workings write it: the exponent as superscripts
// («0,5⁵», «qⁿ⁻¹») where each of its characters has one, else after a caret
// in brackets («2^(2,5)»).
std::string power_text(std::string_view base, std::string_view exponent);

// The sign that stands between the operands of an operation, «+», «−», «·»,
// «/»; none for a power, which power_text writes, or a field's reading.
std::string_view operation_sign(calc::operation op);

// A text's superscripts and subscripts written on the line, for a font that
// lacks their glyphs: «qⁿ⁻¹» as «q^(n−1)», «10³⁰⁸» as «10^308», «b₁» as «b1».
std::string on_the_line(std::string_view text);

// A bound that every overflow exceeds, as the messages and the working write
// it, «1,79·10³⁰⁸»: an overflow is at least 1,7976931348623158·10³⁰⁸ in
// magnitude, so a rounder «1,8» would be untrue of some.
std::string limit_text();

}  // namespace kvamel::model
