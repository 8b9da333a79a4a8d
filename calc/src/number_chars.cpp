/*
 * Wraps the standard floating-point conversions, which ignore the locale and report failure
 * through the returned ec instead of throwing.
 */
#include "number_chars.h"

#include <algorithm>

namespace kvamel::calc {

std::from_chars_result read_number(const char* first, const char* last, Number& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

std::to_chars_result write_number(char* first, char* last, Number value, std::chars_format format) {
    return std::to_chars(first, last, value, format);
}

std::to_chars_result write_short(char* first, char* last, Number value, int digits) {
    if (digits < 1) return {last, std::errc::invalid_argument};
    char shortest[32];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    const char* const e = std::find(shortest, written.ptr, 'e');
    // Only digits before the e count, not the point or the exponent. 0.1 is 1e-01, one digit; 1/3
    // has 16, so with digits = 3 it is converted again from value, giving 3.33e-01.
    if (std::count_if(static_cast<const char*>(shortest), e, [](char c) { return c >= '0' && c <= '9'; }) > digits)
        return std::to_chars(first, last, value, std::chars_format::scientific, digits - 1);
    if (written.ptr - shortest > last - first) return {last, std::errc::value_too_large};
    return {std::copy(shortest, written.ptr, first), std::errc{}};
}

}  // namespace kvamel::calc
