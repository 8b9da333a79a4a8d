#include "pow_versus_product.h"
#include "plain_calculations.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace kvamel::calc::testing {

// In a file of its own, so that the exponent stays a run-time value here and
// no compiler can turn this pow into products.
std::optional<Number> where_pow_differs_from_product(int exponent) {
    std::mt19937_64 bits(20261220);
    for (int i = 0; i < 1'000'000; ++i) {
        // 52 random bits under a set top bit, scaled into [0.5, 1) exactly.
        const Number x = std::ldexp(static_cast<Number>((bits() >> 11) | (std::uint64_t{1} << 52)), -53);
        Number chain = x;
        for (int k = 1; k < exponent; ++k) chain = chain * x;
        if (plain::library_pow(x, exponent) != chain) return x;
    }
    return std::nullopt;
}

std::optional<Number> where_pow_text_differs_from_product(int exponent) {
    std::mt19937_64 bits(20261220);
    for (int i = 0; i < 1'000'000; ++i) {
        const std::string typed = "0." + std::to_string(500000000000000 + bits() % 500000000000000);
        const Number x = field_value(typed);
        Number chain = x;
        for (int k = 1; k < exponent; ++k) chain = chain * x;
        if (result_text(plain::library_pow(x, exponent)) != result_text(chain)) return x;
    }
    return std::nullopt;
}

}  // namespace kvamel::calc::testing
