/*
 * Reads field texts with field_value and compares the numbers exactly, down to the sign of a zero.
 * Ordinary texts, malformed ones and those that underflow are rows of one table and must give a
 * finite number. Texts beyond the range go through a second suite, which expects an infinity and
 * then passes the same text to solve_powers to see it become an overflow fault before any result.
 * The last tests change the locale around the reading and try very long texts.
 */
#include "calc/calc.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace kvamel::calc {
namespace {

struct reading {
    const char* name;
    // A std::string, as some rows build their text from hundreds of zeros.
    std::string text;
    Number expected;
};

void PrintTo(const reading& r, std::ostream* out) { *out << r.name; }

class field_reading : public ::testing::TestWithParam<reading> {};

TEST_P(field_reading, reads_the_leading_number) {
    const reading& r = GetParam();
    const Number value = field_value(r.text);
    EXPECT_EQ(value, r.expected) << '"' << r.text << '"';
    // Tells -0 from 0, which compare equal: "-0" and "-1e-400" must both keep their minus.
    EXPECT_EQ(std::signbit(value), std::signbit(r.expected)) << '"' << r.text << '"';
}

// The number is judged as a whole, not by its parts: a 1 with 400 zeros is beyond the range by
// itself, but with e-400 it is exactly 1, and a zero stays 0 under any exponent. Too small is no
// error: 1e-400 lies below the smallest subnormal, 4.9e-324, and becomes 0. "0x10" and "0" read
// alike because the reading ends at the x.
const reading readings[] = {
    // The examples every field must read this way.
    {"empty", "", 0},
    {"letters", "abc", 0},
    {"integer", "7", 7},
    {"negative", "-3", -3},
    {"full_stop_decimal", "2.5", 2.5},
    {"comma_ends_the_number", "2,5", 2},
    {"trailing_letters", "12abc", 12},
    {"second_point_ends_it", "1.5.7", 1.5},
    {"exponent", "1.5e3", 1500},
    {"large_exponent", "8e307", 8e307},
    // Our choices where the rules leave one.
    {"leading_blanks_and_tabs", " \t 42", 42},
    {"blank_inside_ends_it", "1 000", 1},
    {"leading_plus", "+4", 4},
    {"leading_point", ".5", 0.5},
    {"trailing_point", "5.", 5},
    {"signed_point", "-.25", -0.25},
    {"capital_exponent", "2E-3", 0.002},
    {"exponent_without_digits", "1e", 1},
    {"exponent_sign_without_digits", "1e+", 1},
    {"exponent_then_letter", "3e-x", 3},
    {"lone_point", ".", 0},
    {"lone_sign", "-", 0},
    {"sign_then_blank", "- 5", 0},
    {"double_sign", "+-5", 0},
    {"newline_is_not_skipped", "\n5", 0},
    {"infinity_word", "inf", 0},
    {"infinity_signed", "-infinity", 0},
    {"nan_word", "nan", 0},
    {"hex_prefix", "0x10", 0},
    {"comma_first", ",5", 0},
    {"fullwidth_digits", "\xEF\xBC\x95", 0},  // U+FF15
    {"cyrillic_text", "\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C", 0},
    {"negative_zero", "-0", -0.0},
    {"subnormal", "4.9e-324", 4.9e-324},
    {"below_smallest_subnormal", "1e-400", 0},
    {"negative_below_smallest_subnormal", "-1e-400", -0.0},
    {"long_zero_fraction_underflows", "0." + std::string(400, '0') + "1", 0},
    {"largest_number", "1.7976931348623157e308", 1.7976931348623157e308},
    {"long_mantissa_rounds_once", "0.1000000000000000055511151231257827", 0.1},
    {"huge_exponent_of_zero", "0e99999999999999999999", 0},
    {"exponent_cancels_digits", "1" + std::string(400, '0') + "e-400", 1},
};

INSTANTIATE_TEST_SUITE_P(table, field_reading, ::testing::ValuesIn(readings),
                         [](const auto& info) { return std::string(info.param.name); });

class field_overflow : public ::testing::TestWithParam<std::string> {};

// An infinity of the number's sign, which a calculation takes as its fault.
TEST_P(field_overflow, raises_overflow_with_no_label) {
    const Number value = field_value(GetParam());
    EXPECT_TRUE(std::isinf(value)) << value;
    // Looks for a minus anywhere in the text, which works as long as no value in the list has a
    // negative exponent.
    EXPECT_EQ(std::signbit(value), GetParam().find('-') != std::string::npos);
    const std::optional<arithmetic_fault> fault =
        solve_powers(GetParam(), [](std::string_view, std::string_view) { ADD_FAILURE() << "a result"; });
    ASSERT_TRUE(fault) << "no fault";
    EXPECT_EQ(fault->kind(), fault_kind::overflow);
    EXPECT_TRUE(fault->label().empty());
}

// 1.8e308 lies just above the largest Number, about 1.7977e308. The last value shows that blanks,
// a plus and trailing letters don't hide the overflow.
INSTANTIATE_TEST_SUITE_P(table, field_overflow,
                         ::testing::Values("1e400", "-1e400", "1" + std::string(400, '0'), "1.8e308",
                                           "  +2e99999999999999999999x"));

// The Russian and German locales write a decimal comma, so a reader that followed the locale would
// take "2,5" as 2.5 and stop "2.5" at 2. A missing locale fails the test rather than passing it
// unchecked.
TEST(field_value, reads_the_full_stop_whatever_the_locale) {
    for (const char* name : {"C", "ru_RU.UTF-8", "de_DE.UTF-8"}) {
        testing::locale_guard locale(name);
        ASSERT_TRUE(locale.ok()) << name << " is not installed";
        EXPECT_EQ(field_value("2.5"), 2.5) << name;
        EXPECT_EQ(field_value("2,5"), 2) << name;
    }
}

TEST(field_value, a_million_characters_read_whole) {
    // The text is "0." and a million sevens, whose nearest Number is that of 7/9. Cutting the
    // digits off early could be missed here, but the blanks and nines below need the whole text.
    EXPECT_EQ(field_value(std::string(1'000'000, '7').insert(0, "0.")), 0.7777777777777778);
    EXPECT_EQ(field_value(std::string(1'000'000, 'x')), 0);
    EXPECT_EQ(field_value(std::string(1'000'000, ' ') + "3"), 3);
    EXPECT_TRUE(std::isinf(field_value(std::string(1'000'000, '9'))));
}

}  // namespace
}  // namespace kvamel::calc
