/*
 * Checks how numbers become result texts and which decimal separator they carry. A table pins
 * chosen values in two locales, a large generated set is compared with a separate formulation of
 * the rule, and random doubles are turned into text and read back. The last tests change the
 * locale or set a separator between calls. Both are shared state, so each test holds them in
 * scoped objects, and a text must be made and compared while the right ones are alive.
 */
#include "calc/calc.h"
#include "locale_guard.h"
#include "number_chars.h"
#include "recording_sink.h"
#include "reference_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::calc {
namespace {

struct shown {
    const char* name;
    Number value;
    const char* in_c;
    const char* in_russian;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in a failure instead
// of the struct's raw bytes.
void PrintTo(const shown& s, std::ostream* out) { *out << s.name; }

class result_texts : public ::testing::TestWithParam<shown> {};

TEST_P(result_texts, have_at_most_fifteen_digits_and_use_the_locale_separator) {
    const shown& s = GetParam();
    {
        // Each locale has its own block, so this guard is gone before the next one is made.
        testing::locale_guard locale("C");
        ASSERT_TRUE(locale.ok());
        EXPECT_EQ(result_text(s.value), s.in_c);
    }
    {
        testing::locale_guard locale("ru_RU.UTF-8");
        ASSERT_TRUE(locale.ok()) << "ru_RU.UTF-8 is not installed";
        EXPECT_EQ(result_text(s.value), s.in_russian);
    }
}

// The choice between plain and E form follows the rounded digits, not the raw value.
// 999999999999999.5 is a tie at the fifteenth digit, goes to the even neighbour and becomes 1E+15.
// 9.999999999999999e-6 has sixteen nines and rounds up to 0.00001, while the value with fifteen
// nines keeps them all and stays in E form.
const shown shown_values[] = {
    {"zero", 0.0, "0", "0"},
    {"negative_zero", -0.0, "0", "0"},
    {"integer", 1024, "1024", "1024"},
    {"negative_fraction", -2.5, "-2.5", "-2,5"},
    {"no_grouping", 500000500000, "500000500000", "500000500000"},
    {"seventeen_digit_sum", 0.1 + 0.2, "0.3", "0,3"},
    {"seventeen_digit_square", 1.2100000000000002, "1.21", "1,21"},
    {"seventeen_digit_negative", -1.2100000000000002, "-1.21", "-1,21"},
    {"sixteen_digit_power", 693.4395700000001, "693.43957", "693,43957"},
    {"sixteen_digit_chain", 1.4641000000000006, "1.4641", "1,4641"},
    {"sixteen_digit_sixth_power", 1.7715610000000008, "1.771561", "1,771561"},
    {"sixteen_digit_square_of_a_sum", 0.09000000000000002, "0.09", "0,09"},
    {"two_thirds_rounded_up", 2.0 / 3, "0.666666666666667", "0,666666666666667"},
    {"fifteen_digits_kept", 123456789012345, "123456789012345", "123456789012345"},
    {"fifteen_digit_fraction_kept", 0.123456789012345, "0.123456789012345", "0,123456789012345"},
    {"fifteen_digit_power_of_two", 0x1p1023, "8.98846567431158E+307", "8,98846567431158E+307"},
    {"sixteen_digit_power_of_two", 0x1p60, "1.15292150460685E+18", "1,15292150460685E+18"},
    {"carry_to_one", 0.9999999999999999, "1", "1"},
    {"decimal_tie_exact_value_above", 1.000000000000005, "1.00000000000001", "1,00000000000001"},
    {"decimal_tie_exact_value_below", 1.234567890123455, "1.23456789012345", "1,23456789012345"},
    {"decimal_tie_below_nines", 9.999999999999995, "9.99999999999999", "9,99999999999999"},
    {"exact_tie_to_even_down", 123456789012344.5, "123456789012344", "123456789012344"},
    {"exact_tie_to_even_up", 123456789012345.5, "123456789012346", "123456789012346"},
    {"exact_tie_in_the_fraction", 12345678901234.25, "12345678901234.2", "12345678901234,2"},
    {"exact_tie_in_the_fraction_up", 12345678901234.75, "12345678901234.8", "12345678901234,8"},
    {"below_ten_to_fifteen", 999999999999999.4, "999999999999999", "999999999999999"},
    {"tie_below_ten_to_fifteen", 999999999999999.5, "1E+15", "1E+15"},
    {"rounds_up_to_ten_to_fifteen", 999999999999999.6, "1E+15", "1E+15"},
    {"ten_to_fifteen", 1e15, "1E+15", "1E+15"},
    {"smallest_plain", 1e-5, "0.00001", "0,00001"},
    {"above_smallest_plain", 0.000010000000000000003, "0.00001", "0,00001"},
    {"fifteen_digits_above_smallest_plain", 1.00000000000001e-5, "0.0000100000000000001", "0,0000100000000000001"},
    {"rounds_up_to_smallest_plain", 9.999999999999999e-6, "0.00001", "0,00001"},
    {"below_smallest_plain", 9.99999999999999e-6, "9.99999999999999E-6", "9,99999999999999E-6"},
    {"plain_small_fraction", 0.0009765625, "0.0009765625", "0,0009765625"},
    {"near_max", 1.6e308, "1.6E+308", "1,6E+308"},
    {"largest_number", std::numeric_limits<Number>::max(), "1.79769313486232E+308", "1,79769313486232E+308"},
    {"smallest_normal", 2.2250738585072014e-308, "2.2250738585072E-308", "2,2250738585072E-308"},
    {"largest_subnormal", 2.2250738585072009e-308, "2.2250738585072E-308", "2,2250738585072E-308"},
    {"tiny", 1e-40, "1E-40", "1E-40"},
    {"negative_tiny", -1e-40, "-1E-40", "-1E-40"},
    {"subnormal", 1e-320, "1E-320", "1E-320"},
    {"smallest_subnormal", 4.9406564584124654e-324, "5E-324", "5E-324"},
    {"hundred_digit_exponent", 1e100, "1E+100", "1E+100"},
};

INSTANTIATE_TEST_SUITE_P(table, result_texts, ::testing::ValuesIn(shown_values),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads a result text back with the given separator, E form included.
Number read_back(const std::string& shown, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The separator may be several bytes long but not empty: i skips all but its last byte
        // here, and the loop's own step takes that one.
        if (shown.compare(i, separator.size(), separator) == 0) {
            text += '.';
            i += separator.size() - 1;
        } else {
            text += shown[i];
        }
    }
    Number value = 0;
    // Both checks are EXPECT because the ASSERT macros need a function returning void. The second
    // one catches a text that was read only in part.
    const auto [ptr, ec] = read_number(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(ec, std::errc{}) << text;
    EXPECT_EQ(ptr, text.data() + text.size()) << text;
    return value;
}

// Bit patterns of every exponent, decimals as a pupil types them, their
// powers by the machine's pow and by chains, and the 15-digit ties, decimal
// and exact.
std::vector<Number> mixed_values() {
    std::vector<Number> values;
    // The fixed seed repeats the sequence from run to run. Adding or removing a draw shifts all
    // the values after it.
    std::mt19937_64 bits(20261220);
    // Draws of 0, 12 and 34 give "-12.34". The fraction is printed without leading zeros, so 34
    // gives .34, not .0034.
    const auto decimal = [&bits] {
        std::string text = bits() % 4 == 0 ? "-" : "";
        text += std::to_string(bits() % 1000);
        text += '.';
        text += std::to_string(bits() % 10000);
        return field_value(text);
    };
    for (int i = 0; i < 10000; ++i) {
        Number value;
        const std::uint64_t pattern = bits();
        // Copying raw bits spreads the values over all exponents, subnormals included; the
        // patterns that are infinities or NaN are dropped below.
        std::memcpy(&value, &pattern, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        const Number typed = decimal();
        values.push_back(typed);
        values.push_back(std::pow(typed, static_cast<Number>(2 + bits() % 9)));
        Number chain = typed;
        // Runs one to six times, so the chain ends at a power from 2 to 7: a draw of 2 multiplies
        // three times and gives the fourth power.
        for (int k = static_cast<int>(bits() % 6); k >= 0; --k) chain = chain * typed;
        values.push_back(chain);
        // Fifteen digits and a final 5, halfway between two 15-digit decimals: 123456789012345
        // with exponent -15 makes 1.234567890123455. The exponents run from -310 to 289, which
        // keeps the number finite.
        const std::string tie = std::to_string(100000000000000 + bits() % 900000000000000) + "5e" +
                                std::to_string(static_cast<int>(bits() % 600) - 310);
        // Moves one double off the parsed tie, towards 0 or towards 1e300, so rounding must tell
        // close neighbours apart.
        values.push_back(std::nextafter(field_value(tie), bits() % 2 ? 0.0 : 1e300));
        // A fraction of a power of two: often an exact tie at the fifteenth digit.
        values.push_back(
            std::ldexp(static_cast<Number>(1 + bits() % (std::uint64_t{1} << 24)), -static_cast<int>(1 + bits() % 40)));
    }
    return values;
}

TEST(result_text, agrees_with_a_reference_formulation_of_the_rule) {
    const std::vector<Number> values = mixed_values();
    // Each round adds five values and a sixth if its bit pattern is finite, so this needs at least
    // half of the patterns to survive.
    ASSERT_GE(values.size(), 55000u);
    for (const char* name : {"C", "ru_RU.UTF-8"}) {
        testing::locale_guard locale(name);
        ASSERT_TRUE(locale.ok()) << name;
        // Read while the guard is alive, since the separator follows the locale in force.
        const std::string separator = decimal_separator();
        for (const Number value : values) {
            if (!std::isfinite(value)) continue;
            const std::string text = result_text(value);
            ASSERT_EQ(text, testing::reference_text(value, separator)) << std::hexfloat << value;
        }
    }
}

TEST(result_text, reads_back_within_half_a_unit_of_the_fifteenth_digit) {
    std::mt19937_64 bits(20261222);
    for (const char* name : {"C", "ru_RU.UTF-8"}) {
        testing::locale_guard locale(name);
        ASSERT_TRUE(locale.ok()) << name;
        const std::string separator = decimal_separator();
        for (int i = 0; i < 20000; ++i) {
            Number value;
            const std::uint64_t pattern = bits();
            std::memcpy(&value, &pattern, sizeof value);
            if (!std::isfinite(value) || value == 0) continue;
            const std::string text = result_text(value);
            // The bound is tightest for a leading digit of 1: half a unit of the fifteenth digit
            // is then 5e-15 of the value, and reading into a double adds about 1.1e-16, which
            // 5.2e-15 covers.
            const Number back = read_back(text, separator);
            // Half a unit of the fifteenth digit and of the double read; subnormals
            // have fewer digits of their own, and their shortest text reads back exactly.
            ASSERT_TRUE(back == value || std::fabs(back - value) <= std::fabs(value) * 5.2e-15) << text;
            // Rejects a lower-case exponent mark and the letters of inf and nan; the capital E
            // stays allowed.
            ASSERT_EQ(text.find_first_of("einaIN"), std::string::npos) << text;
            // A decimal of at most 15 digits comes back unchanged.
            ASSERT_EQ(result_text(back), text);
        }
    }
}

TEST(result_text, typed_back_under_a_decimal_comma_reads_up_to_the_comma) {
    testing::locale_guard locale("ru_RU.UTF-8");
    ASSERT_TRUE(locale.ok());
    // The text is "2,25" here, and field reading stops at the comma, which is why read_back swaps
    // the separator first.
    EXPECT_EQ(field_value(result_text(2.25)), 2);
}

// The one state the calculations keep between presses is the separator; a
// press must read it afresh every time, never keep the one it saw first.
TEST(decimal_separator, follows_a_locale_change_between_presses) {
    for (const char* first : {"C", "ru_RU.UTF-8"}) {
        testing::locale_guard outer(first);
        ASSERT_TRUE(outer.ok()) << first;
        const testing::outcome before = testing::press_powers("1.5");
        {
            testing::locale_guard other(std::string(first) == "C" ? "ru_RU.UTF-8" : "C");
            ASSERT_TRUE(other.ok());
            // The results of 1.5 have fractions, so a separator kept from the first press would
            // make the two outcomes equal.
            EXPECT_NE(testing::press_powers("1.5"), before) << "after " << first;
        }
        EXPECT_EQ(testing::press_powers("1.5"), before) << first;
    }
}

// Puts the separator back to the locale's after a test that sets one.
struct chosen_separator {
    explicit chosen_separator(std::string_view separator) { set_decimal_separator(separator); }
    // Clears the choice rather than restoring an earlier one, so two of these must not be nested.
    // A copy would clear it too early, hence the deleted copying.
    ~chosen_separator() { set_decimal_separator(""); }
    chosen_separator(const chosen_separator&) = delete;
    chosen_separator& operator=(const chosen_separator&) = delete;
};

TEST(decimal_separator, one_set_by_a_front_end_holds_in_every_locale_until_cleared) {
#ifdef __EMSCRIPTEN__
    // musl has no locales but C, and the tests' locale guard stands in for
    // them by setting a separator itself: here only musl's own "." is left
    // to hold against and to go back to.
    {
        const chosen_separator comma(",");
        EXPECT_EQ(decimal_separator(), ",");
        EXPECT_EQ(result_text(-2.5), "-2,5");
        EXPECT_EQ(result_text(1.6e308), "1,6E+308");
    }
    EXPECT_EQ(decimal_separator(), ".");
    EXPECT_EQ(result_text(-2.5), "-2.5");
#else
    {
        // Outlives both guards, so the locale changes while the comma is set; under C it shows
        // that the choice wins over the locale.
        const chosen_separator comma(",");
        for (const char* name : {"C", "ru_RU.UTF-8"}) {
            testing::locale_guard locale(name);
            ASSERT_TRUE(locale.ok()) << name;
            EXPECT_EQ(decimal_separator(), ",") << name;
            EXPECT_EQ(result_text(-2.5), "-2,5") << name;
            EXPECT_EQ(result_text(1.6e308), "1,6E+308") << name;
        }
    }
    testing::locale_guard locale("ru_RU.UTF-8");
    ASSERT_TRUE(locale.ok());
    {
        const chosen_separator point(".");
        EXPECT_EQ(result_text(-2.5), "-2.5");
    }
    // This comma comes from the locale, whose guard is still alive; both chosen separators are
    // gone by now.
    EXPECT_EQ(decimal_separator(), ",");
    EXPECT_EQ(result_text(-2.5), "-2,5");
#endif
}

}  // namespace
}  // namespace kvamel::calc
