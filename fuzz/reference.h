#pragma once

// An independent reading of field texts for the fuzzers: a plain scan of the
// leading-number grammar, then strtod in the C locale, whatever the process
// locale is.

#include "fuzz/locales.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

namespace kvamel::fuzz {

struct reading {
    double value = 0;
    bool overflow = false;  // the leading number lies beyond the finite doubles
};

// Length of the run of ASCII digits at t[i...].
inline std::size_t digits_at(std::string_view t, std::size_t i) {
    std::size_t n = 0;
    while (i + n < t.size() && t[i + n] >= '0' && t[i + n] <= '9') ++n;
    return n;
}

// [blanks] [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]
inline reading read_leading_number(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t whole = digits_at(t, i);
    i += whole;
    std::size_t fraction = 0;
    if (i < t.size() && t[i] == '.') {
        fraction = digits_at(t, i + 1);
        if (whole + fraction > 0) i += 1 + fraction;
    }
    if (whole + fraction == 0) return {};
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        if (const std::size_t exponent = digits_at(t, j); exponent > 0) i = j + exponent;
    }
    const std::string number(t.substr(start, i - start));
    char* end = nullptr;
    reading r;
    r.value = strtod_l(number.c_str(), &end, plain_c_locale());
    if (end != number.c_str() + number.size()) std::abort();  // the scan and strtod disagree on the grammar itself
    r.overflow = std::isinf(r.value);
    return r;
}

// A result text read back: the given separator stands for the decimal point.
// False unless the whole text is one finite number.
inline bool read_result_text(std::string_view text, std::string_view separator, double& value) {
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        if (!separator.empty() && text.substr(i, separator.size()) == separator) {
            plain += '.';
            i += separator.size();
        } else {
            const char c = text[i++];
            // Digits, sign and exponent only: no "inf", "nan", hex or blanks.
            if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'E')) return false;
            plain += c;
        }
    }
    if (plain.empty()) return false;
    char* end = nullptr;
    value = strtod_l(plain.c_str(), &end, plain_c_locale());
    return end == plain.c_str() + plain.size() && std::isfinite(value);
}

inline bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace kvamel::fuzz
