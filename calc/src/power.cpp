#include "power.h"

#include <cmath>

namespace kvamel::calc {

Number power(Number base, Number exponent)
{
    return std::pow(base, exponent);
}

}  // namespace kvamel::calc
