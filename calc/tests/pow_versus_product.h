#pragma once

#include "calc/calc.h"

#include <optional>

namespace kvamel::calc::testing {

// The first of a fixed sequence of Numbers in [0.5, 1) whose power to the
// whole exponent, as this machine's C library computes it, differs from the
// chain of products x·x·…·x; none when the first million all agree. Which x
// that is depends on the pow at hand, so tests choose it at run time.
std::optional<Number> where_pow_differs_from_product(int exponent);

}  // namespace kvamel::calc::testing
