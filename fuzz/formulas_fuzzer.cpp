// solve_formulas on arbitrary texts of a and b, one line each.

#include "fuzz/press.h"

#include <cmath>

using namespace kvamel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::array<const char*, 12> labels{"r1", "r2", "r3", "r4",  "r5",  "r6",
                                                        "r7", "r8", "r9", "r10", "r11", "r12"};
    fuzz::press<2>(
        data, size, labels,
        [](const auto& f, const calc::result_sink& sink) { calc::solve_formulas(f[0], f[1], sink); },
        [](const std::array<double, 2>& v) {
            const double a = v[0];
            const double b = v[1];
            using std::pow;
            return std::array<double, 12>{
                (pow(a, 2) + (2 * a) * b) + pow(b, 2),
                (pow(a, 2) - (2 * a) * b) + pow(b, 2),
                ((pow(a, 3) + (3 * pow(a, 2)) * b) + (3 * a) * pow(b, 2)) + pow(b, 3),
                ((pow(a, 3) - (3 * pow(a, 2)) * b) + (3 * a) * pow(b, 2)) - pow(b, 3),
                (((pow(a, 4) + (4 * pow(a, 3)) * b) + (6 * pow(a, 2)) * pow(b, 2)) + (4 * a) * pow(b, 3))
                    + pow(b, 4),
                (((pow(a, 4) - (4 * pow(a, 3)) * b) + (6 * pow(a, 2)) * pow(b, 2)) - (4 * a) * pow(b, 3))
                    + pow(b, 4),
                pow(a + b, 2) - (2 * a) * b,
                (a - b) * (a + b),
                (a + b) * ((pow(a, 2) - a * b) + pow(b, 2)),
                (a - b) * ((pow(a, 2) + a * b) + pow(b, 2)),
                pow(pow(a + b, 2) - (2 * a) * b, 2) - (2 * pow(a, 2)) * pow(b, 2),
                ((a - b) * (a + b)) * (pow(a, 2) + pow(b, 2)),
            };
        });
    return 0;
}
