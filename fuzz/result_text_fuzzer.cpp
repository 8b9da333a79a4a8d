// result_text on arbitrary finite doubles follows the rule as printf gives
// it (the shortest digits up to 15 that read back, else 15, rounded exactly)
// and reads back within half a unit of its last digit (and of the double
// read), in the C locale and in a decimal-comma locale.

#include "calc/calc.h"
#include "calc/tests/reference_text.h"
#include "fuzz/check.h"
#include "fuzz/locales.h"
#include "fuzz/reference.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

using namespace kvamel;

namespace {

void check_round_trip(double value, locale_t locale, const char* separator) {
    uselocale(locale);
    KVAMEL_CHECK(std::strcmp(std::localeconv()->decimal_point, separator) == 0, "separator '%s'",
                 std::localeconv()->decimal_point);
    const std::string text = calc::result_text(value);
    const std::string expected = calc::testing::reference_text(value, separator);
    KVAMEL_CHECK(text == expected, "%a shows as '%s', not '%s'", value, text.c_str(), expected.c_str());

    // Rounded to 15 digits, the largest Numbers show as 1.79769313486232E+308,
    // which lies beyond them; every other text reads back as a Number.
    const bool beyond = std::fabs(value) >= 0x1.ffffffffffffcp+1023;
    double back = 0;
    KVAMEL_CHECK(fuzz::read_result_text(text, separator, back) != beyond, "%a shows as '%s'", value, text.c_str());
    KVAMEL_CHECK(beyond || back == value || std::fabs(back - value) <= std::fabs(value) * 5.2e-15,
                 "%a shows as '%s', read back %a", value, text.c_str(), back);

    // Typed back into a field, the text reads with a full stop only: all of it
    // in C, up to the comma elsewhere.
    const fuzz::reading typed = fuzz::read_leading_number(text);
    const double read = calc::field_value(text);
    if (typed.overflow)
        KVAMEL_CHECK(std::isinf(read), "'%s' beyond range reads as %a", text.c_str(), read);
    else
        KVAMEL_CHECK(fuzz::same_bits(read, typed.value), "'%s' reads as %a, not %a", text.c_str(), read, typed.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, data, size < sizeof pattern ? size : sizeof pattern);
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) return -1;  // results are finite; keep such inputs out of the corpus

    check_round_trip(value, fuzz::plain_c_locale(), ".");
    check_round_trip(value, fuzz::comma_locale(), ",");
    return 0;
}
