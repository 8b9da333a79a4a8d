// solve_powers on arbitrary text.

#include "calc/tests/plain_calculations.h"
#include "fuzz/press.h"

using namespace kvamel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With one field nothing is split: the whole input, line feeds included, is the text, and its
    // length's parity picks the locale.
    fuzz::press<1>(
        data, size, calc::powers_labels,
        [](const auto& f, const calc::result_sink& sink) { return calc::solve_powers(f[0], sink); },
        [](const std::array<double, 1>& v) { return plain::powers(v[0]); });
    return 0;
}
