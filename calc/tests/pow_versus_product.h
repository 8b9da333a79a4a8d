#pragma once

#include "calc/calc.h"

#include <optional>

namespace kvamel::calc::testing {

// The first of a fixed sequence of Numbers in [0.5, 1) whose power to the
// whole exponent, as this machine's C library computes it, differs from the
// chain of products x·x·…·x; none when the first million all agree. Which x
// that is depends on the pow at hand, so tests choose it at run time.
std::optional<Number> where_pow_differs_from_product(int exponent);

// The same for a result text: the first decimal of 15 digits in [0.5, 1)
// whose power's text differs from the chain's, in the current locale.
std::optional<Number> where_pow_text_differs_from_product(int exponent);

}  // namespace kvamel::calc::testing
