#include "calc/calc.h"
#include "number_chars.h"

#include <charconv>
#include <clocale>
#include <cmath>

namespace kvamel::calc {

namespace {

constexpr Number plain_from = 1e-5;
constexpr Number plain_below = 1e15;

// Set by a front end at start, before any result; empty: the locale's.
std::string& chosen_separator()
{
    static std::string separator;
    return separator;
}

}  // namespace

std::string decimal_separator()
{
    if (!chosen_separator().empty())
        return chosen_separator();
    const std::lconv* conv = std::localeconv();
    if (conv == nullptr || conv->decimal_point == nullptr || *conv->decimal_point == '\0')
        return ".";
    return conv->decimal_point;
}

void set_decimal_separator(std::string_view separator)
{
    chosen_separator() = separator;
}

std::string result_text(Number value)
{
    if (value == 0 || !std::isfinite(value))
        return "0";  // covers -0; results are finite, so the second test is only a guard

    const Number magnitude = std::fabs(value);
    const bool plain = magnitude >= plain_from && magnitude < plain_below;
    // The shortest digits that read back as the same Number; with at most 17
    // significant digits and the plain form's bounds, 64 bytes always suffice.
    char buffer[64];
    const auto result = write_number(buffer, buffer + sizeof buffer, value,
                                     plain ? std::chars_format::fixed : std::chars_format::scientific);
    const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));

    const std::string point = decimal_separator();
    std::string text;
    text.reserve(digits.size() + point.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c == '.') {
            text += point;
        } else if (c == 'e') {
            // "e+07" becomes "E+7": capital E, sign kept, no padding zeros.
            text += 'E';
            text += digits[++i];
            std::size_t j = i + 1;
            while (j + 1 < digits.size() && digits[j] == '0')
                ++j;
            text.append(digits.substr(j));
            break;
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace kvamel::calc
