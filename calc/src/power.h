#pragma once

#include "calc/calc.h"

namespace kvamel::calc {

// The platform C runtime's own pow: the one every front end must share.
Number power(Number base, Number exponent);

}  // namespace kvamel::calc
