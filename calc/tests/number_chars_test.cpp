// The portable number reading and writing (strtod and fmt), built
// natively, against the C++ library's own from_chars and to_chars.
#include "number_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace kvamel::calc {
namespace {

// Copies the bits rather than converting the integer, so every pattern can come out, infinities
// and NaNs included. Number must be as wide as the 64-bit integer.
Number from_bits(std::uint64_t bits) {
    Number value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Turns a written number or its error into one string, so that two writers can be compared in a
// single check. The length comes from result.ptr because to_chars writes no terminating zero;
// first must be the start of the buffer that was written to.
std::string shown(char* first, std::to_chars_result result) {
    if (result.ec != std::errc{}) return "error " + std::make_error_code(result.ec).message();
    return std::string(first, result.ptr);
}

// Finite doubles of every exponent and digit count, the edges, and values at
// the rounding boundaries of 15 significant digits.
std::vector<Number> values() {
    // The values near 1e15 and 1e-5 stand on both sides of the limits of the plain range. At 15
    // digits 999999999999999.5 rounds up to 1e15 and so gains a power of ten.
    std::vector<Number> all = {0.0,
                               -0.0,
                               1.0,
                               0.1,
                               1.2100000000000002,
                               999999999999999.4,
                               999999999999999.5,
                               999999999999999.6,
                               1e15,
                               9.999999999999999e-6,
                               1e-5,
                               123456789012345.5,
                               123456789012344.5,
                               0x1p60,
                               2.0 / 3,
                               std::numeric_limits<Number>::max(),
                               std::numeric_limits<Number>::min(),
                               std::numeric_limits<Number>::denorm_min(),
                               2.2250738585072014e-308};
    // The seed is fixed and the generator starts anew in every call, so the tests that use this
    // list see the same numbers and a failure can be repeated.
    std::mt19937_64 bits(20261220);
    for (int i = 0; i < 100000; ++i) {
        const Number value = from_bits(bits());
        // Random bits give infinities and NaNs about once in 2048 draws; they are left out.
        if (std::isfinite(value)) all.push_back(value);
    }
    // Sixteen-digit decimals ending in 5 and their neighbours.
    std::uniform_int_distribution<std::int64_t> significand(100000000000000, 999999999999999);
    // Keeps the values in range: the significand and its 5 make 16 digits, so the largest is just
    // under 1e16 * 1e292 = 1e308 and the smallest about 1e15 * 1e-320 = 1e-305.
    std::uniform_int_distribution<int> exponent(-320, 292);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = std::to_string(significand(bits)) + "5e" + std::to_string(exponent(bits));
        Number value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        // The nearest Number to such a decimal is seldom the exact tie, so its neighbours are
        // taken too, to have values close to the boundary from which a rounding error would show.
        for (Number near : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)})
            if (std::isfinite(near)) all.push_back(near);
    }
    // Fractions of powers of two: their exact decimals end in 5, and many
    // have 16 digits, a tie at the fifteenth that only the exact value breaks.
    for (int i = 0; i < 50000; ++i) {
        const auto whole = static_cast<Number>(1 + bits() % (std::uint64_t{1} << (1 + bits() % 30)));
        // Scaling by a power of two is exact here, as whole is at most 2^30. For example 32769 /
        // 2^15 = 1.000030517578125 has 16 digits and ends in 5, a true tie at the fifteenth.
        all.push_back(std::ldexp(whole, -static_cast<int>(1 + bits() % 40)));
    }
    return all;
}

TEST(portable_number_chars, writes_the_shortest_digits_as_the_standard_library_does) {
    for (const Number value : values()) {
        // Zero is let through to the fixed form although it is below 1e-5.
        for (const auto format : {std::chars_format::scientific, std::chars_format::fixed}) {
            // The fixed form is asked only for the plain range of result texts.
            if (format == std::chars_format::fixed && value != 0 &&
                (std::fabs(value) < 1e-5 || std::fabs(value) >= 1e15))
                continue;
            // Ample for both forms: the longest shortest-digits text in scientific form, such as
            // -2.2250738585072014e-308, has 24 characters.
            char mine[64];
            char theirs[64];
            const auto a = write_number(mine, mine + sizeof mine, value, format);
            const auto b = std::to_chars(theirs, theirs + sizeof theirs, value, format);
            // The failing value is shown in hexadecimal, which gives its exact bits.
            ASSERT_EQ(shown(mine, a), shown(theirs, b)) << std::hexfloat << value;
        }
    }
}

// The standard library's form of write_short.
std::to_chars_result standard_short(char* first, char* last, Number value, int digits) {
    // Writes the shortest digits first just to count them. If there are more than asked for, the
    // number is written again from value itself and not from the text, because rounding an already
    // rounded text could go the wrong way at a tie.
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    const std::string text(shortest, written.ptr);
    const std::string mantissa = text.substr(0, text.find('e'));
    // Leaves out the minus and the point, each comparison counting as 0 or 1: the mantissa
    // 3.0000000000000004 has 18 characters and 17 digits.
    const auto count = mantissa.size() - (mantissa[0] == '-') - (mantissa.find('.') != std::string::npos);
    // The precision counts the digits after the point, hence digits - 1. For 15 digits
    // 0.30000000000000004 becomes 3.00000000000000e-01, its zeros kept.
    if (static_cast<int>(count) > digits)
        return std::to_chars(first, last, value, std::chars_format::scientific, digits - 1);
    return std::to_chars(first, last, value, std::chars_format::scientific);
}

TEST(portable_number_chars, rounds_long_digits_as_the_standard_library_does) {
    for (const Number value : values()) {
        // 1 gives a mantissa without a point, and 17 never rounds, since 17 digits are enough for
        // the shortest form of any double.
        for (const int digits : {1, 2, 5, 14, 15, 16, 17}) {
            char mine[64];
            char theirs[64];
            const auto a = write_short(mine, mine + sizeof mine, value, digits);
            const auto b = standard_short(theirs, theirs + sizeof theirs, value, digits);
            ASSERT_EQ(shown(mine, a), shown(theirs, b)) << std::hexfloat << value << " to " << digits;
        }
    }
}

TEST(portable_number_chars, reports_a_buffer_too_short) {
    for (const Number value : {-1.7976931348623157e308, 0.30000000000000004, -2.2250738585072014e-308}) {
        char text[64];
        const auto whole = write_number(text, text + sizeof text, value, std::chars_format::scientific);
        // The full length is measured first, so that a buffer one character shorter is the closest
        // one that must fail. As with to_chars, the error comes with ptr at the end of the buffer.
        const auto length = whole.ptr - text;
        const auto short_one = write_number(text, text + length - 1, value, std::chars_format::scientific);
        EXPECT_EQ(short_one.ec, std::errc::value_too_large) << value;
        EXPECT_EQ(short_one.ptr, text + length - 1) << value;
        // Each is 20 characters or more rounded to 15 digits.
        const auto rounded = write_short(text, text + 19, value, 15);
        EXPECT_EQ(rounded.ec, std::errc::value_too_large) << value;
        EXPECT_EQ(rounded.ptr, text + 19) << value;
    }
}

TEST(portable_number_chars, reads_as_the_standard_library_does) {
    std::mt19937_64 bits(20261221);
    // Some texts sit next to a rounding limit: 2e-324 is less than half the smallest subnormal and
    // 3e-324 more than half, while 1.7976931348623159e308 is just too large to round down to the
    // largest Number.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "1e400",
                                      "-1e400",
                                      "1e-400",
                                      "2e-324",
                                      "3e-324",
                                      "4.9e-324",
                                      "1.7976931348623157e308",
                                      "1.7976931348623159e308",
                                      "0e999",
                                      ".5",
                                      "5.",
                                      "1e",
                                      "1e+",
                                      "abc",
                                      "",
                                      "-",
                                      "0x10",
                                      "inf",
                                      "-infinity",
                                      "nan",
                                      "-nan",
                                      "00012.50e-1x"};
    for (int i = 0; i < 50000; ++i) {
        std::string text = bits() % 3 == 0 ? "-" : "";
        const int count = 1 + static_cast<int>(bits() % 25);
        for (int d = 0; d < count; ++d) text += static_cast<char>('0' + bits() % 10);
        // The point goes at most count - 1 places before the end, so at least one digit stays
        // ahead of it and it can't land before the minus.
        if (bits() % 2) text.insert(text.size() - bits() % count, ".");
        // Exponents run from -350 to 349, which with up to 25 digits reaches past both ends of the
        // range.
        if (bits() % 2) text += "e" + std::to_string(static_cast<int>(bits() % 700) - 350);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        Number mine = -1;
        Number theirs = -1;
        const auto a = read_number(text.data(), text.data() + text.size(), mine);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs, std::chars_format::general);
        ASSERT_EQ(a.ec, b.ec) << text;
        // Both readers must stop at the same character, also after an error; for "1e+" that is
        // right after the 1.
        ASSERT_EQ(a.ptr, b.ptr) << text;
        // The numbers are compared after a success only, as from_chars leaves its target unchanged
        // on an error. Comparing bytes tells -0 from 0 and lets a NaN match, which == would not.
        if (a.ec == std::errc{}) {
            ASSERT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << text;
        }
    }
}

}  // namespace
}  // namespace kvamel::calc
