// solve_formulas on arbitrary texts of a and b, one line each.

#include "calc/tests/plain_calculations.h"
#include "fuzz/press.h"

using namespace kvamel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::press<2>(
        data, size, calc::formulas_labels,
        [](const auto& f, const calc::result_sink& sink) { return calc::solve_formulas(f[0], f[1], sink); },
        [](const std::array<double, 2>& v) { return plain::formulas(v[0], v[1]); });
    return 0;
}
