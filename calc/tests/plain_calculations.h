#pragma once

// Every calculation written out again in plain double arithmetic, one
// expression a result, bracketed as its formula is: the values the tests and
// the fuzzers hold the calculations to. Built, like everything else, with
// -ffp-contract=off and -fno-builtin-pow, so each operation rounds on its own
// and std::pow is the C library's, the same one the calculations call.
// Where a calculation faults, the value here is not finite.

#include <array>
#include <cmath>

#ifdef _WIN32
#include "power.h"
#endif

namespace kvamel::plain {

// The C library's pow as the calculations call it; on Windows that is
// ucrtbase's, which mingw-w64's std::pow is not.
inline double library_pow(double x, double y) {
#ifdef _WIN32
    return calc::power(x, y);
#else
    return std::pow(x, y);
#endif
}

// rez2 … rez10: a fresh chain of products for each power.
inline std::array<double, 9> powers(double x) {
    std::array<double, 9> p{};
    for (int n = 2; n <= 10; ++n) {
        double chain = x * x;
        for (int i = 2; i < n; ++i) chain = chain * x;
        p[n - 2] = chain;
    }
    return p;
}

// r1 … r12.
inline std::array<double, 12> formulas(double a, double b) {
    constexpr auto pow = library_pow;
    return {
        (pow(a, 2) + (2 * a) * b) + pow(b, 2),
        (pow(a, 2) - (2 * a) * b) + pow(b, 2),
        ((pow(a, 3) + (3 * pow(a, 2)) * b) + (3 * a) * pow(b, 2)) + pow(b, 3),
        ((pow(a, 3) - (3 * pow(a, 2)) * b) + (3 * a) * pow(b, 2)) - pow(b, 3),
        (((pow(a, 4) + (4 * pow(a, 3)) * b) + (6 * pow(a, 2)) * pow(b, 2)) + (4 * a) * pow(b, 3)) + pow(b, 4),
        (((pow(a, 4) - (4 * pow(a, 3)) * b) + (6 * pow(a, 2)) * pow(b, 2)) - (4 * a) * pow(b, 3)) + pow(b, 4),
        pow(a + b, 2) - (2 * a) * b,
        (a - b) * (a + b),
        (a + b) * ((pow(a, 2) - a * b) + pow(b, 2)),
        (a - b) * ((pow(a, 2) + a * b) + pow(b, 2)),
        pow(pow(a + b, 2) - (2 * a) * b, 2) - (2 * pow(a, 2)) * pow(b, 2),
        ((a - b) * (a + b)) * (pow(a, 2) + pow(b, 2)),
    };
}

// rez1 (sum), rez2 (n-th term).
inline std::array<double, 2> arithmetic(double first_term, double count, double difference) {
    const double a1 = first_term, n = count, d = difference;
    return {((2 * a1 + d * (n - 1)) / 2) * n, a1 + d * (n - 1)};
}

// rez3 (sum), rez4 (n-th term).
inline std::array<double, 2> geometric(double first_term, double count, double ratio) {
    const double b1 = first_term, n = count, q = ratio;
    return {(b1 * (1 - library_pow(q, n))) / (1 - q), b1 * library_pow(q, n - 1)};
}

}  // namespace kvamel::plain
