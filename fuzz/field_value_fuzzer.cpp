// field_value on arbitrary bytes agrees with the reference reading, in a
// locale whose decimal separator is a comma.

#include "calc/calc.h"
#include "fuzz/check.h"
#include "fuzz/locales.h"
#include "fuzz/reference.h"

#include <cmath>
#include <cstdint>

using namespace kvamel;

// Runs once, before any input; uselocale changes the calling thread's locale only, while the
// reference reads with strtod_l under C regardless.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::use_comma_locale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::reading expected = fuzz::read_leading_number(text);
    try {
        const double value = calc::field_value(text);
        KVAMEL_CHECK(!expected.overflow, "read %a from a number beyond range", value);
        KVAMEL_CHECK(std::isfinite(value), "%a", value);
        // Compared by bits because == would let 0.0 pass for the -0.0 that "-0" must give.
        KVAMEL_CHECK(fuzz::same_bits(value, expected.value), "read %a, reference %a", value, expected.value);
    } catch (const calc::arithmetic_fault& fault) {
        // "1e999" is infinite in the reference, so it has to end here; "1e-999" merely underflows,
        // overflow stays false, and a fault on it fails.
        KVAMEL_CHECK(expected.overflow, "fault '%s' on a number in range (%a)", fault.what(), expected.value);
        KVAMEL_CHECK(fault.kind() == calc::fault_kind::overflow, "%s", fault.what());
        KVAMEL_CHECK(fault.label().empty(), "%s", fault.what());
    }
    return 0;
}
