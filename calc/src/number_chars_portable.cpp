// For a C++ library without floating-point charconv: reading by the C
// library's strtod over the span that from_chars would take, writing by
// fmt's Dragonbox, both shaped to std::from_chars/std::to_chars;
// rounding to fewer digits from Dragonbox's, with fmt's bigint where the
// exact value decides.
#include "number_chars.h"

#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <locale.h>

namespace kvamel::calc {

namespace {

const char* digits_end(const char* p, const char* last) {
    while (p != last && is_digit(*p)) ++p;
    return p;
}

// Whether [p, last) starts with word, in either case.
bool starts_with_word(const char* p, const char* last, const char* word) {
    for (; *word != 0; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// The end of the decimal number that starts at p (no sign), as from_chars
// reads it with chars_format::general, or p where there is none.
const char* decimal_end(const char* p, const char* last) {
    const char* whole_end = digits_end(p, last);
    const char* end = whole_end;
    if (end != last && *end == '.') end = digits_end(end + 1, last);
    if (end - p == (whole_end != end ? 1 : 0)) return p;  // no digit at all
    if (end != last && (*end == 'e' || *end == 'E')) {
        const char* exponent = end + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        const char* exponent_end = digits_end(exponent, last);
        if (exponent_end != exponent) end = exponent_end;
    }
    return end;
}

// A zero counts as an underflow only when some digit is not 0.
bool has_nonzero_digit(const char* first, const char* last) {
    for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '1' && *p <= '9') return true;
    return false;
}

std::to_chars_result too_large(char* last) { return {last, std::errc::value_too_large}; }

// Decimal digits of a whole number; fmt's own formatting would bring in far
// more code than the page can carry.
char* write_digits(char* out, std::uint64_t number, int at_least = 1) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0 || count < at_least);
    while (count > 0) *out++ = reversed[--count];
    return out;
}

unsigned decimal_length(std::uint64_t number) {
    unsigned length = 1;
    while (number >= 10) {
        number /= 10;
        ++length;
    }
    return length;
}

std::uint64_t power_of_ten(int exponent) {
    std::uint64_t power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

// The sign of x - significand * 10^exponent, exactly, for a positive finite x.
int compare_exact(Number x, std::uint64_t significand, int exponent) {
    int binary = 0;
    const Number fraction = std::frexp(x, &binary);
    // x = whole * 2^binary with a whole number below 2^53, subnormals included.
    const auto whole = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    binary -= 53;
    // whole * 2^binary against significand * 5^exponent * 2^exponent.
    fmt::detail::bigint left(whole);
    fmt::detail::bigint right(significand);
    for (int i = 0; i < exponent; ++i) right *= 5u;
    for (int i = 0; i < -exponent; ++i) left *= 5u;
    // Shifts below a whole bigit: fmt's compare counts the bigits that a
    // longer shift leaves implicit, zeros or not, as larger.
    const auto shift = [](fmt::detail::bigint& number, int bits) {
        for (; bits > 0; bits -= 31) number <<= bits < 31 ? bits : 31;
    };
    shift(left, binary - exponent);
    shift(right, exponent - binary);
    return compare(left, right);
}

// "e+07", "e-300": sign, at least two digits.
char* write_exponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    return write_digits(out, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), 2);
}

}  // namespace

// strtod rounds correctly and is small beside a reader with its own tables;
// it sees only the span checked here, so never a space, a '+' or a hex
// form, and reads it in the C locale, whatever the program's locale is.
std::from_chars_result read_number(const char* first, const char* last, Number& value) {
    const bool negative = first != last && *first == '-';
    const char* p = negative ? first + 1 : first;
    if (starts_with_word(p, last, "inf")) {
        p += starts_with_word(p, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<Number>::infinity() : std::numeric_limits<Number>::infinity();
        return {p, std::errc{}};
    }
    if (starts_with_word(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (is_digit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = negative ? -std::numeric_limits<Number>::quiet_NaN() : std::numeric_limits<Number>::quiet_NaN();
        return {p, std::errc{}};
    }
    const char* end = decimal_end(p, last);
    if (end == p) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
#ifdef __EMSCRIPTEN__
    // Its C library reads numbers in the C locale only; a locale object
    // would only add code.
    const Number read = std::strtod(text.c_str(), nullptr);
#else
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const Number read = strtod_l(text.c_str(), nullptr, c_locale);
#endif
    // From_chars reports out of range where strtod gives ±inf or ±0.
    if (std::isinf(read) || (read == 0 && has_nonzero_digit(p, end))) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc{}};
}

std::to_chars_result write_number(char* first, char* last, Number value, std::chars_format format) {
    char text[48];
    char* out = text;
    if (std::signbit(value)) *out++ = '-';
    if (value == 0) {
        *out++ = '0';
        if (format == std::chars_format::scientific) out = std::strcpy(out, "e+00") + 4;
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
                if (point > 24) return too_large(last);  // never in this library's plain range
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
    if (length > last - first) return too_large(last);
    return {std::copy(text, out, first), std::errc{}};
}

std::to_chars_result write_short(char* first, char* last, Number value, int digits) {
    if (digits < 1) return {last, std::errc::invalid_argument};
    if (value == 0 || digits >= 17) return write_number(first, last, value, std::chars_format::scientific);
    const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
    std::uint64_t significand = decimal.significand;
    int exponent = decimal.exponent;  // |value| reads back from significand * 10^exponent
    int count = static_cast<int>(decimal_length(significand));
    if (count > digits) {
        // Rounding the shortest digits rounds the exact value alike: a
        // midpoint between them would be a shorter (or nearer) decimal that
        // reads back as value. Only where they are the midpoint itself does
        // the exact value decide.
        const std::uint64_t unit = power_of_ten(count - digits);
        std::uint64_t kept = significand / unit;
        const std::uint64_t rest = significand % unit;
        bool up = rest > unit / 2;
        if (rest == unit / 2) {
            const int side = compare_exact(std::fabs(value), significand, exponent);
            up = side > 0 || (side == 0 && kept % 2 == 1);
        }
        kept += up ? 1 : 0;
        exponent += count - digits;
        if (kept == power_of_ten(digits)) {  // 9.99… rounded up to 10.0…
            kept /= 10;
            ++exponent;
        }
        significand = kept;
        count = digits;
    }
    char text[48];
    char* out = text;
    if (std::signbit(value)) *out++ = '-';
    char shown[20];
    write_digits(shown, significand, count);
    *out++ = shown[0];
    if (count > 1) {
        *out++ = '.';
        out = std::copy(shown + 1, shown + count, out);
    }
    out = write_exponent(out, exponent + count - 1);
    if (out - text > last - first) return too_large(last);
    return {std::copy(text, out, first), std::errc{}};
}

}  // namespace kvamel::calc
