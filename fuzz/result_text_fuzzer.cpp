// result_text on arbitrary finite doubles reads back as the same bits, a
// zero's sign aside, in the C locale and in a decimal-comma locale.

#include "calc/calc.h"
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

void check_round_trip(double value, locale_t locale, const char* separator)
{
    uselocale(locale);
    KVAMEL_CHECK(std::strcmp(std::localeconv()->decimal_point, separator) == 0, "separator '%s'",
                 std::localeconv()->decimal_point);
    const std::string text = calc::result_text(value);
    double back = 0;
    KVAMEL_CHECK(fuzz::read_result_text(text, separator, back), "%a shows as '%s'", value,
                 text.c_str());
    if (value == 0)
        KVAMEL_CHECK(back == 0, "%a shows as '%s'", value, text.c_str());
    else
        KVAMEL_CHECK(fuzz::same_bits(back, value), "%a shows as '%s', read back %a", value,
                     text.c_str(), back);

    // Typed back into a field, the text reads with a full stop only: all of it
    // in C, up to the comma elsewhere.
    const fuzz::reading typed = fuzz::read_leading_number(text);
    const double read = calc::field_value(text);
    KVAMEL_CHECK(!typed.overflow && fuzz::same_bits(read, typed.value), "'%s' reads as %a, not %a",
                 text.c_str(), read, typed.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, data, size < sizeof pattern ? size : sizeof pattern);
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value))
        return -1;  // results are finite; keep such inputs out of the corpus

    check_round_trip(value, fuzz::plain_c_locale(), ".");
    check_round_trip(value, fuzz::comma_locale(), ",");
    return 0;
}
