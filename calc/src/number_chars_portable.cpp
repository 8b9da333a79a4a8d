// For a C++ library without floating-point charconv: reading by fast_float,
// shortest writing by fmt's Dragonbox and rounded writing by fmt's Grisu with
// its exact Dragon4 fallback, all shaped to std::from_chars/std::to_chars.
#include "number_chars.h"

#include <fast_float/fast_float.h>
#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kvamel::calc {

namespace {

// fast_float gives ±inf or ±0 with no error where from_chars reports
// result_out_of_range; a zero counts only when some digit is not 0.
bool has_nonzero_digit(const char* first, const char* last)
{
    for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '1' && *p <= '9')
            return true;
    return false;
}

bool has_digit(const char* first, const char* last)
{
    return std::any_of(first, last, [](char c) { return c >= '0' && c <= '9'; });
}

std::to_chars_result too_large(char* last)
{
    return {last, std::errc::value_too_large};
}

// Decimal digits of a whole number; fmt's own formatting would bring in far
// more code than the page can carry.
char* write_digits(char* out, std::uint64_t number, int at_least = 1)
{
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0 || count < at_least);
    while (count > 0)
        *out++ = reversed[--count];
    return out;
}

// "e+07", "e-300": sign, at least two digits.
char* write_exponent(char* out, int exponent)
{
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    return write_digits(out, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), 2);
}

}  // namespace

std::from_chars_result read_number(const char* first, const char* last, Number& value)
{
    Number read = 0;
    const auto result = fast_float::from_chars(first, last, read, fast_float::chars_format::general);
    if (result.ec != std::errc{})
        return {result.ptr, result.ec};
    // "inf" itself is no overflow; a number of digits that reads as inf is.
    if ((std::isinf(read) && has_digit(first, result.ptr)) || (read == 0 && has_nonzero_digit(first, result.ptr)))
        return {result.ptr, std::errc::result_out_of_range};
    value = read;
    return {result.ptr, std::errc{}};
}

std::to_chars_result write_number(char* first, char* last, Number value, std::chars_format format)
{
    char text[48];
    char* out = text;
    if (std::signbit(value))
        *out++ = '-';
    if (value == 0) {
        *out++ = '0';
        if (format == std::chars_format::scientific)
            out = std::strcpy(out, "e+00") + 4;
    } else {
        // The shortest digits that read back as value, nearest first.
        const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
        char digits[20];
        const int count = static_cast<int>(write_digits(digits, decimal.significand) - digits);
        const int exponent = decimal.exponent;  // value = digits * 10^exponent
        if (format == std::chars_format::scientific) {
            *out++ = digits[0];
            if (count > 1) {
                *out++ = '.';
                out = std::copy(digits + 1, digits + count, out);
            }
            out = write_exponent(out, exponent + count - 1);
        } else {
            const int point = count + exponent;  // digits before the point
            if (point < -24) {
                return too_large(last);  // never in this library's plain range
            } else if (point <= 0) {
                *out++ = '0';
                *out++ = '.';
                out = std::fill_n(out, -point, '0');
                out = std::copy(digits, digits + count, out);
            } else if (exponent >= 0) {
                if (point > 24)
                    return too_large(last);  // never in this library's plain range
                out = std::copy(digits, digits + count, out);
                out = std::fill_n(out, exponent, '0');
            } else {
                out = std::copy(digits, digits + point, out);
                *out++ = '.';
                out = std::copy(digits + point, digits + count, out);
            }
        }
    }
    const auto length = out - text;
    if (length > last - first)
        return too_large(last);
    return {std::copy(text, out, first), std::errc{}};
}

std::to_chars_result write_number(char* first, char* last, Number value, std::chars_format format,
                                  int precision)
{
    // A double's exact value never has more than 767 significant digits; the
    // rounded form this library asks for has 15.
    if (format != std::chars_format::scientific || precision < 0 || precision > 766)
        return {last, std::errc::invalid_argument};
    fmt::memory_buffer digits;
    int exponent = 0;  // value = digits * 10^exponent
    if (value == 0) {
        digits.resize(static_cast<std::size_t>(precision) + 1);
        std::fill_n(digits.data(), digits.size(), '0');
    } else {
        fmt::detail::float_specs specs{};
        specs.format = fmt::detail::float_format::exp;
        specs.showpoint = true;  // keeps the trailing zeros, as to_chars does
        exponent = fmt::detail::format_float(std::fabs(value), precision + 1, specs, digits);
    }
    const std::size_t count = digits.size();
    char text[800];  // sign, 767 digits, point and exponent
    char* out = text;
    if (std::signbit(value))
        *out++ = '-';
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        out = std::copy(digits.begin() + 1, digits.end(), out);
    }
    out = write_exponent(out, value == 0 ? 0 : exponent + static_cast<int>(count) - 1);
    const auto length = out - text;
    if (length > last - first)
        return too_large(last);
    return {std::copy(text, out, first), std::errc{}};
}

}  // namespace kvamel::calc
