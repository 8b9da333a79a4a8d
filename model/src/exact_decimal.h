#pragma once

// Exact decimal arithmetic on the numbers a working shows (at most 15
// significant digits each), so that a step can be checked as a pupil checks
// it by hand: does the exact result, rounded to 15 digits, give the number
// shown?

#include "calc/calc.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvamel::model {

// ±digits·10^exponent, the digits in base 10000, least significant first.
struct exact_decimal {
    bool negative = false;
    std::vector<std::uint32_t> digits;
    int exponent = 0;

    bool is_zero() const;
};

// The number a result text shows, read back exactly ("−1,6E-19" as the
// result text writes it, with the separator in use).
exact_decimal shown_decimal(calc::Number value);

// The exact result of one operation on two shown numbers; none where it
// cannot be had exactly in a few thousand digits (a fractional or negative
// exponent, a huge power).
std::optional<exact_decimal> exactly(calc::operation op, const exact_decimal& left, const exact_decimal& right);

// Whether an exact value, rounded half away from zero to 15 significant
// digits as a pupil rounds, is the shown number.
bool rounds_to(const exact_decimal& exact, const exact_decimal& shown);

}  // namespace kvamel::model
