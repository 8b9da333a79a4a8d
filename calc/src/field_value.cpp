#include "calc/calc.h"
#include "number_chars.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

namespace kvamel::calc {

namespace {

// The leading number of a text, as scanned by our grammar; from_chars gets
// only [begin, end), so it never sees a sign, "inf", "nan" or a hex form.
struct scanned {
    std::size_t begin = 0;
    std::size_t end = 0;  // empty span: no number
    bool negative = false;
    // Decimal exponent of the leading significant digit, saturated; tells
    // an overflow from an underflow when from_chars reports out of range.
    long long magnitude = 0;
    bool all_zero = true;
};

scanned scan(std::string_view t) {
    scanned r;
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        r.negative = t[i] == '-';
        ++i;
    }
    const std::size_t begin = i;

    constexpr long long cap = 1'000'000'000;
    long long leading = 0;  // position of the first nonzero digit relative to the point
    bool seen_digit = false;
    long long int_digits = 0;
    while (i < t.size() && is_digit(t[i])) {
        if (r.all_zero && t[i] != '0') {
            r.all_zero = false;
            leading = int_digits;
        }
        if (int_digits < cap) ++int_digits;
        seen_digit = true;
        ++i;
    }
    long long first_nonzero = r.all_zero ? 0 : int_digits - leading - 1;
    if (i < t.size() && t[i] == '.') {
        ++i;
        long long frac_digits = 0;
        while (i < t.size() && is_digit(t[i])) {
            if (frac_digits < cap) ++frac_digits;
            if (r.all_zero && t[i] != '0') {
                r.all_zero = false;
                first_nonzero = -frac_digits;
            }
            seen_digit = true;
            ++i;
        }
    }
    if (!seen_digit) return {};

    std::size_t end = i;
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        bool exp_negative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            exp_negative = t[j] == '-';
            ++j;
        }
        if (j < t.size() && is_digit(t[j])) {
            while (j < t.size() && is_digit(t[j])) {
                if (exponent < cap) exponent = exponent * 10 + (t[j] - '0');
                ++j;
            }
            if (exp_negative) exponent = -exponent;
            end = j;
        }
    }
    r.begin = begin;
    r.end = end;
    r.magnitude = first_nonzero + exponent;
    return r;
}

}  // namespace

Number field_value(std::string_view text) {
    const scanned s = scan(text);
    if (s.begin == s.end) return 0;

    Number value = 0;
    const char* first = text.data() + s.begin;
    const char* last = text.data() + s.end;
    // The scan admits only spans that from_chars reads whole.
    const auto ec = read_number(first, last, value).ec;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the largest Number: an infinity, which the calculation
        // reports as a fault; below the smallest subnormal: zero, the nearest.
        value = s.magnitude > 0 ? std::numeric_limits<Number>::infinity() : 0;
    }
    return s.negative ? -value : value;
}

std::size_t field_number_length(std::string_view text) {
    const scanned s = scan(text);
    return s.begin == s.end ? 0 : s.end;
}

}  // namespace kvamel::calc
