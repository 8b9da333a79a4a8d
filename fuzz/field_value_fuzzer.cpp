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
    // A number beyond range reads as an infinity: the calculation's fault.
    const double value = calc::field_value(text);
    if (expected.overflow) {
        KVAMEL_CHECK(std::isinf(value), "read %a from a number beyond range", value);
    } else {
        KVAMEL_CHECK(std::isfinite(value), "infinity '%a' from a number in range (%a)", value, expected.value);
        KVAMEL_CHECK(fuzz::same_bits(value, expected.value), "read %a, reference %a", value, expected.value);
    }
    return 0;
}
