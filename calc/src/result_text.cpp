#include "calc/calc.h"
#include "number_chars.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>

namespace kvamel::calc {

namespace {

// A decimal of up to 15 significant digits always comes back unchanged
// through a double, so that many are the number's own; the rest is noise.
constexpr int shown_digits = 15;
// Plain form for 10^-5 <= |shown value| < 10^15.
constexpr int plain_from_exponent = -5;
constexpr int plain_below_exponent = 15;

// Set by a front end at start, before any result; empty: the locale's.
std::string& chosen_separator() {
    static std::string separator;
    return separator;
}

}  // namespace

std::string decimal_separator() {
    if (!chosen_separator().empty()) return chosen_separator();
    const std::lconv* conv = std::localeconv();
    if (conv == nullptr || conv->decimal_point == nullptr || *conv->decimal_point == '\0') return ".";
    return conv->decimal_point;
}

void set_decimal_separator(std::string_view separator) { chosen_separator() = separator; }

std::string result_text(Number value) {
    if (value == 0 || !std::isfinite(value))
        return "0";  // covers -0; results are finite, so the second test is only a guard

    // The shortest digits that read back as the same Number, if they are few
    // enough; else the exact value rounded to the digits a double always
    // carries, so that binary rounding noise ("1.2100000000000002") is not
    // shown and every platform shows the same text. Either way in the
    // scientific form "-d.ddde+XX", at most 24 characters.
    char buffer[32];
    const auto written = write_short(buffer, buffer + sizeof buffer, value, shown_digits);
    const char* const e = std::find(buffer, written.ptr, 'e');
    const bool negative = buffer[0] == '-';
    std::string digits;
    for (const char* p = buffer; p != e; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;  // shown value = d.ddd * 10^exponent
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);

    const std::string point = decimal_separator();
    std::string text = negative ? "-" : "";
    // Judged on the shown value, so that a rounding up to 10^15 takes the E form.
    if (exponent >= plain_from_exponent && exponent < plain_below_exponent) {
        if (exponent < 0) {
            text += '0';
            text += point;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                text += digits;
                text.append(whole - digits.size(), '0');
            } else {
                text.append(digits, 0, whole);
                text += point;
                text.append(digits, whole);
            }
        }
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += point;
            text.append(digits, 1);
        }
        // Capital E, sign kept, no padding zeros: "E+7", "E-300".
        text += 'E';
        text += exponent < 0 ? '-' : '+';
        text += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    return text;
}

}  // namespace kvamel::calc
