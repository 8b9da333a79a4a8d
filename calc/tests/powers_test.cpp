/*
 * Types a text into the powers calculation and compares everything the press hands out with a
 * table row: labels, result texts, order and any fault. Each row's text goes through press_powers,
 * which records the sink calls as an outcome, while outcome_of builds the outcome the row stands
 * for from the same label list. Result texts depend on the current locale, so a locale guard has
 * to be in place before a press.
 */
#include "calc/calc.h"
#include "locale_guard.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

namespace kvamel::calc {
namespace {

using testing::done;
using testing::expected;
using testing::fault_after;
using testing::outcome;

// No result uses the power operation, so every text is pinned.
struct powers_case {
    // Used as the test's name suffix, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // The field's text as typed, so a row covers the reading of the number as well as the
    // products.
    const char* x;
    expected results;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name instead of its raw
// bytes.
void PrintTo(const powers_case& c, std::ostream* out) { *out << c.name; }

class powers : public ::testing::TestWithParam<powers_case> {
protected:
    // GoogleTest builds a new fixture for each row, so the guard is set up before the body runs
    // and the pinned texts can use a point.
    testing::locale_guard locale{"C"};
};

TEST_P(powers, hands_out_each_chain_in_order_and_stops_at_a_fault) {
    ASSERT_TRUE(locale.ok());
    const powers_case& c = GetParam();
    EXPECT_EQ(testing::press_powers(c.x), testing::outcome_of(testing::powers_labels, c.results));
}

constexpr auto overflow = fault_kind::overflow;

// A row without a fault needs one text per label. With a fault, the number of texts places it:
// 1e31 has eight, so the fault belongs to the ninth label, the tenth power, where 1e310 passes the
// largest double, about 1.8e308. With no texts, square_overflows still expects the first label,
// while field_beyond_range expects none. Underflow goes on to the end: 1e-360 is below the
// smallest subnormal and becomes 0.
const powers_case powers_cases[] = {
    {"empty_field", "", done({"0", "0", "0", "0", "0", "0", "0", "0", "0"})},
    {"no_number", "abc", done({"0", "0", "0", "0", "0", "0", "0", "0", "0"})},
    {"one", "1", done({"1", "1", "1", "1", "1", "1", "1", "1", "1"})},
    {"minus_one", "-1", done({"1", "-1", "1", "-1", "1", "-1", "1", "-1", "1"})},
    {"minus_two", "-2", done({"4", "-8", "16", "-32", "64", "-128", "256", "-512", "1024"})},
    {"two", "2", done({"4", "8", "16", "32", "64", "128", "256", "512", "1024"})},
    {"comma_reads_as_two", "2,5", done({"4", "8", "16", "32", "64", "128", "256", "512", "1024"})},
    {"half_is_exact", "0.5",
     done(
         {"0.25", "0.125", "0.0625", "0.03125", "0.015625", "0.0078125", "0.00390625", "0.001953125", "0.0009765625"})},
    // The chain's rounding noise stays below the fifteenth digit.
    {"tenths_show_as_a_pupil_writes_them", "1.1",
     done(
         {"1.21", "1.331", "1.4641", "1.61051", "1.771561", "1.9487171", "2.14358881", "2.357947691", "2.5937424601"})},
    // The chain's rounding, not the nearest power: x^7 is ...297, not ...296,
    // and x^9 ...772, not ...7719.
    {"chain_rounding", "1.36",
     done({"1.8496", "2.515456", "3.42102016", "4.6525874176", "6.327518887936", "8.60542568759297", "11.7033789351264",
           "15.916595351772", "21.6465696784099"})},
    {"chain_rounding_sixth", "0.68",
     done({"0.4624", "0.314432", "0.21381376", "0.1453933568", "0.0988674826240001", "0.06722988818432",
           "0.0457163239653376", "0.0310871002964296", "0.0211392282015721"})},
    // Each product rounded once, to a double: an x87 build rounds it to 64
    // bits first and then to 53, which shows here as x^9 ...682.3301 and
    // x^10 of 1.143 as ...974.
    {"each_product_rounded_once_not_twice", "15.67",
     done({"245.5489", "3847.751263", "60294.26229121", "944811.090103261", "14805189.7819181", "231997323.882657",
           "3635398065.24123", "56966687682.33", "892667995982.112"})},
    {"each_product_rounded_once_not_twice_below_two", "1.143",
     done({"1.306449", "1.493271207", "1.706808989601", "1.95088267511394", "2.22985889765524", "2.54872872001994",
           "2.91319692698279", "3.32978408754133", "3.80594321205973"})},
    {"underflow_is_no_fault", "1e-40",
     done({"1E-80", "1E-120", "1E-160", "9.99999999999999E-201", "9.99999999999999E-241", "9.99999999999999E-281",
           "1E-320", "0", "0"})},
    {"tenth_overflows", "1e31",
     fault_after(overflow, {"1E+62", "1E+93", "1E+124", "1E+155", "1E+186", "1E+217", "1E+248", "1E+279"})},
    {"tenth_overflows_for_negative", "-1e31",
     fault_after(overflow, {"1E+62", "-1E+93", "1E+124", "-1E+155", "1E+186", "-1E+217", "1E+248", "-1E+279"})},
    {"eighth_overflows", "1e40", fault_after(overflow, {"1E+80", "1E+120", "1E+160", "1E+200", "1E+240", "1E+280"})},
    {"square_overflows", "2e154", fault_after(overflow, {})},
    {"field_beyond_range", "1e400", testing::field_beyond_range()},
};

INSTANTIATE_TEST_SUITE_P(table, powers, ::testing::ValuesIn(powers_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(powers_locale, texts_follow_the_decimal_comma) {
    testing::locale_guard locale("ru_RU.UTF-8");
    ASSERT_TRUE(locale.ok()) << "ru_RU.UTF-8 is not installed";
    const outcome o = testing::press_powers("1.5");
    // Stops here on a fault, since front() and back() on an empty list would be undefined.
    ASSERT_FALSE(o.fault);
    EXPECT_EQ(o.results.front().second, "2,25");
    EXPECT_EQ(o.results.back().second, "57,6650390625");
}

}  // namespace
}  // namespace kvamel::calc
