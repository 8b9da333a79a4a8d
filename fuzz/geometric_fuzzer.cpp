// solve_geometric on arbitrary texts of b1, n and q, one line each.

#include "fuzz/press.h"

#include <cmath>

using namespace kvamel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::array<const char*, 2> labels{"rez3", "rez4"};
    fuzz::press<3>(
        data, size, labels,
        [](const auto& f, const calc::result_sink& sink) {
            calc::solve_geometric(f[0], f[1], f[2], sink);
        },
        [](const std::array<double, 3>& v) {
            const double b1 = v[0];
            const double n = v[1];
            const double q = v[2];
            // A zero divisor gives inf or nan here, where the calculation faults.
            return std::array<double, 2>{(b1 * (1 - std::pow(q, n))) / (1 - q),
                                         b1 * std::pow(q, n - 1)};
        });
    return 0;
}
