#pragma once

// The result text rule, formulated apart from the library: the C library's
// printf gives the digits (the shortest of up to 15 that read back, else 15),
// printf's fixed form the plain text, and whatever separator printf used is
// replaced by the one asked for.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kvamel::calc::testing {

// printf's text with its separator, whatever the locale gave, as `point`.
inline std::string with_point(const char* printed, std::string_view point) {
    std::string text;
    bool in_separator = false;
    for (const char* p = printed; *p != '\0'; ++p) {
        const char c = *p;
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e') {
            text += c;
            in_separator = false;
        } else if (!in_separator) {
            text += point;
            in_separator = true;
        }
    }
    return text;
}

inline std::string reference_text(double value, std::string_view point) {
    if (value == 0) return "0";
    char printed[64];
    int digits = 1;
    for (; digits < 15; ++digits) {
        std::snprintf(printed, sizeof printed, "%.*e", digits - 1, value);
        // strtod reads the separator printf wrote: both follow the locale.
        if (std::strtod(printed, nullptr) == value) break;
    }
    std::snprintf(printed, sizeof printed, "%.*e", digits - 1, value);
    const std::string scientific = with_point(printed, ".");
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string mantissa = scientific.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    if (exponent >= -5 && exponent < 15) {
        // As many places as the digits reach below the point.
        const int significant =
            static_cast<int>(mantissa.size()) - (mantissa[0] == '-') - (mantissa.find('.') != std::string::npos);
        const int places = significant - 1 - exponent;
        std::snprintf(printed, sizeof printed, "%.*f", places > 0 ? places : 0, value);
        return with_point(printed, point);
    }
    std::string text = with_point(mantissa.c_str(), point);
    text += exponent < 0 ? "E-" : "E+";
    text += std::to_string(std::abs(exponent));
    return text;
}

}  // namespace kvamel::calc::testing
