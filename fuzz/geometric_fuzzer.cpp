// solve_geometric on arbitrary texts of b1, n and q, one line each.

#include "calc/tests/plain_calculations.h"
#include "fuzz/press.h"

using namespace kvamel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::press<3>(
        data, size, calc::geometric_labels,
        [](const auto& f, const calc::result_sink& sink) { return calc::solve_geometric(f[0], f[1], f[2], sink); },
        [](const std::array<double, 3>& v) { return plain::geometric(v[0], v[1], v[2]); });
    return 0;
}
