// Shortened readings of result texts, and what a result label shows when
// its whole text does not fit.

#include "calc/calc.h"
#include "model/fitting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kvamel::model;

namespace {

// Keeps only the texts, in order; the exact flag has a test of its own below.
std::vector<std::string> texts(const std::vector<reading>& rs) {
    std::vector<std::string> out;
    for (const reading& r : rs) out.push_back(r.text);
    return out;
}

struct readings_case {
    const char* name;
    const char* text;
    // Used only when the text has no separator of its own: "-2,5937424601000023" keeps its comma
    // although "." is given here.
    const char* separator;
    std::vector<std::string> expected;
};

class readings : public ::testing::TestWithParam<readings_case> {};

TEST_P(readings, are_rounded_on_the_decimal_digits) {
    const readings_case& c = GetParam();
    // The whole list is compared, so the order, a repeated reading and a missing one all matter.
    EXPECT_EQ(texts(shorter_readings(c.text, c.separator)), c.expected);
}

// Readings run from more digits to fewer, and each is rounded from the original text, not from the
// reading before it: 0.00012345 gives 0.0001235 and then 0.000123, where rounding 1235 again would
// give 124. A half rounds away from zero, so -1.25E+20 becomes -1.3E+20. Readings that come out
// alike appear once: 1.9999999999999998 carries to 2 at every length and leaves the single entry
// "2".
const readings_case readings_cases[] = {
    {"trailing_zeros_dropped_after_rounding", "1.2100000000000002", ".", {"1.21", "1.2", "1"}},
    {"decimal_comma_kept_negative",
     "-2,5937424601000023",
     ".",
     {"-2,593742460100002", "-2,5937424601", "-2,59374246", "-2,5937425", "-2,593742", "-2,59374", "-2,5937", "-2,594",
      "-2,59", "-2,6", "-3"}},
    {"half_rounds_up", "0.125", ".", {"0.13", "0.1"}},
    {"below_half_rounds_down",
     "2.1435888100000016",
     ".",
     {"2.143588810000002", "2.14358881", "2.1435888", "2.143589", "2.14359", "2.1436", "2.144", "2.14", "2.1", "2"}},
    {"carry_into_a_new_integer_digit", "9.96", ".", {"10", "1E+1"}},
    {"carry_through_nines", "1.9999999999999998", ".", {"2"}},
    {"e_form_keeps_its_exponent",
     "1,7976931348623157E+308",
     ",",
     {"1,797693134862316E+308", "1,79769313486232E+308", "1,7976931348623E+308", "1,797693134862E+308",
      "1,79769313486E+308", "1,7976931349E+308", "1,797693135E+308", "1,79769313E+308", "1,7976931E+308",
      "1,797693E+308", "1,79769E+308", "1,7977E+308", "1,798E+308", "1,8E+308", "2E+308"}},
    {"e_form_carry_moves_the_exponent", "9.96E-6", ".", {"1E-5"}},
    {"negative_e_form", "-1.25E+20", ".", {"-1.3E+20", "-1E+20"}},
    {"small_plain_number_also_offered_in_the_shorter_e_form",
     "0.00012345",
     ".",
     {"1.2345E-4", "0.0001235", "1.235E-4", "0.000123", "1.23E-4", "0.00012", "1.2E-4", "0.0001", "1E-4"}},
    {"long_integer_goes_to_e_form_with_the_given_separator",
     "123456789012345",
     ",",
     {"1,2345678901235E+14", "1,234567890123E+14", "1,23456789012E+14", "1,2345678901E+14", "1,23456789E+14",
      "1,2345679E+14", "1,234568E+14", "1,23457E+14", "1,2346E+14", "1,235E+14", "1,23E+14", "1,2E+14", "1E+14"}},
    {"round_integer_written_shorter", "100000000000000", ".", {"1E+14"}},
    {"integer_with_a_fraction_keeps_its_integer_digits",
     "123456789012.345",
     ".",
     {"123456789012.35", "123456789012.3", "123456789012", "1.2345678901E+11", "1.23456789E+11", "1.2345679E+11",
      "1.234568E+11", "1.23457E+11", "1.2346E+11", "1.235E+11", "1.23E+11", "1.2E+11", "1E+11"}},
};

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so a new
// case must follow that too.
INSTANTIATE_TEST_SUITE_P(table, readings, ::testing::ValuesIn(readings_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A reading is exact when it only writes the same value in another form, as 1E+14 does for
// 100000000000000. Dropping any digit other than zero makes it inexact.
TEST(readings, tell_a_rewritten_number_from_a_rounded_one) {
    const struct {
        const char* text;
        const char* reading;
        bool exact;
    } cases[] = {
        {"100000000000000", "1E+14", true},
        {"1.2100000000000002", "1.21", false},
        {"1.5E+300", "2E+300", false},
    };
    for (const auto& c : cases) {
        const auto rs = shorter_readings(c.text, ".");
        const auto found = std::find_if(rs.begin(), rs.end(), [&](const reading& r) { return r.text == c.reading; });
        // Stops before the end iterator would be dereferenced.
        ASSERT_NE(found, rs.end()) << c.text;
        EXPECT_EQ(found->exact, c.exact) << c.text;
    }
}

// Empty, malformed, zero and single-digit texts give an empty list rather than an error.
TEST(readings, none_for_what_is_not_a_long_number) {
    for (const char* text : {"", "0", "-0", "abc", "1.2.3", "1E+", "12abc", "7"})
        EXPECT_TRUE(shorter_readings(text, ".").empty()) << '"' << text << '"';
}

// A label as wide as `room` characters: every character one unit, "≈" too.
auto room(std::size_t characters) {
    // The limit is captured by value, because the lambda is used after this function has returned.
    return [characters](std::string_view s) {
        std::size_t n = 0;
        // Counts the UTF-8 bytes that start a character and skips continuation bytes, which have
        // the form 10xxxxxx. The three bytes of "≈" thus count as one.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n <= characters;
    };
}

class shown_result_test : public ::testing::Test {
protected:
    // The separator is shared state that outlives a test, so it is cleared after each one to keep
    // a comma set here out of later tests.
    void TearDown() override { kvamel::calc::set_decimal_separator({}); }
};

TEST_F(shown_result_test, a_text_that_fits_is_shown_whole) {
    // The text has exactly 12 characters, so a full label still counts as fitting.
    EXPECT_EQ(shown_result("38.443359375", room(12)), "38.443359375");
}

TEST_F(shown_result_test, a_rounded_text_is_marked_and_an_exact_one_is_not) {
    // The mark takes room as well: "≈1.21" fills all five characters.
    EXPECT_EQ(shown_result("1.2100000000000002", room(5)), "≈1.21");
    EXPECT_EQ(shown_result("100000000000000", room(6)), "1E+14");
}

TEST_F(shown_result_test, the_shortest_reading_when_nothing_fits) {
    // Even "≈1" needs two characters. It is returned all the same, so a caller cannot rely on the
    // result fitting.
    EXPECT_EQ(shown_result("1.2100000000000002", room(1)), "≈1");
}

TEST_F(shown_result_test, a_text_without_separator_is_shortened_with_the_result_separator) {
    kvamel::calc::set_decimal_separator(",");
    // With its mark this reading is exactly 12 characters long; the next longer one, 1,234568E+14,
    // would need 13.
    EXPECT_EQ(shown_result("123456789012345", room(12)), "≈1,23457E+14");
    kvamel::calc::set_decimal_separator(".");
    EXPECT_EQ(shown_result("123456789012345", room(12)), "≈1.23457E+14");
}

}  // namespace
