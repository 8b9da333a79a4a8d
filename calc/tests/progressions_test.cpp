/*
 * Presses the arithmetic and geometric progressions with each table row's field texts and compares
 * the whole recorded outcome: labels, texts, their order and any fault. A row lists its texts in
 * label order, the sum before the nth term; outcome_of pairs them with the labels and puts a
 * calculation's fault on the first label left without a text. A row that does not fit the labels
 * throws there and fails its own test.
 */
#include "calc/calc.h"
#include "locale_guard.h"
#include "plain_calculations.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

namespace kvamel::calc {
namespace {

using testing::done;
using testing::expected;
using testing::fault_after;
using testing::libm;

struct progression_case {
    const char* name;
    const char* first;  // a1 or b1
    const char* n;
    const char* step;  // d or q
    expected results;
};

void PrintTo(const progression_case& c, std::ostream* out) { *out << c.name; }

class progression : public ::testing::TestWithParam<progression_case> {
protected:
    // Built anew for each test before its body runs, so results are written with the point the
    // tables use.
    testing::locale_guard locale{"C"};
};

constexpr auto division_by_zero = fault_kind::division_by_zero;
constexpr auto undefined_power = fault_kind::undefined_power;
constexpr auto overflow = fault_kind::overflow;

class arithmetic : public progression {};

TEST_P(arithmetic, hands_out_the_sum_then_the_nth_term) {
    ASSERT_TRUE(locale.ok());
    const progression_case& c = GetParam();
    EXPECT_EQ(testing::press_arithmetic(c.first, c.n, c.step),
              testing::outcome_of(testing::arithmetic_labels, c.results));
}

// With a1 = 1, n = 5, d = 2 the nth term is 1 + 4 * 2 = 9 and the sum (1 + 9) / 2 * 5 = 25. In
// halving_comes_first 1.6e308 / 2 * 2 stays in range, while multiplying by n first would pass the
// largest double, about 1.8e308.
const progression_case arithmetic_cases[] = {
    {"empty_fields", "", "", "", done({"0", "0"})},
    {"odd_numbers", "1", "5", "2", done({"25", "9"})},
    {"step_four", "3", "10", "4", done({"210", "39"})},
    {"one_term", "7", "1", "3", done({"7", "7"})},
    {"constant", "2.5", "4", "0", done({"10", "2.5"})},
    {"zero_terms", "1", "0", "1", done({"0", "0"})},
    {"negative_zero_sum", "1", "0", "5", done({"0", "-4"})},
    {"fractional_n", "1", "2.5", "2", done({"6.25", "4"})},
    {"negative_n", "1", "-2", "1", done({"1", "-2"})},
    {"million_terms", "1", "1e6", "1", done({"500000500000", "1000000"})},
    {"halving_comes_first", "8e307", "2", "0", done({"1.6E+308", "8E+307"})},
    // A fused multiply-add would give An = 9.20082680422535.
    {"no_fused_term", "0.118439148577435", "13", "0.75686563797066", done({"60.5752286932181", "9.20082680422536"})},
    // A fused multiply-add would give Sn = 59.8436397561225.
    {"no_fused_sum", "0.668684772965651", "13", "0.655778688558578", done({"59.8436397561226", "8.53802903566859"})},
    {"tenths_show_as_a_pupil_writes_them", "0.1", "11", "0.1", done({"6.6", "1.1"})},
    {"sum_overflows", "1e200", "1e200", "0", fault_after(overflow, {})},
    {"field_beyond_range", "1", "1e999", "1", testing::field_beyond_range()},
};

// The row names become test names, so they must be unique within the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(table, arithmetic, ::testing::ValuesIn(arithmetic_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class geometric : public progression {};

TEST_P(geometric, hands_out_the_sum_then_the_nth_term) {
    ASSERT_TRUE(locale.ok());
    const progression_case& c = GetParam();
    // Called only when a row leaves a text to libm; it reads the same field texts as the press.
    const auto plain = [&] { return plain::geometric(field_value(c.first), field_value(c.n), field_value(c.step)); };
    EXPECT_EQ(testing::press_geometric(c.first, c.n, c.step),
              testing::outcome_of(testing::geometric_labels, c.results, plain));
}

// With b1 = 1, n = 5, q = 2 the sum is (32 - 1) / (2 - 1) = 31 and the nth term 2^4 = 16. With q =
// 0 and n = 0.5 the sum still gives 5, then 0 to the power -0.5 divides by zero, so that fault
// follows one text. In numerator_overflows 3^645, about 5.5e307, fits but four times it does not.
const progression_case geometric_cases[] = {
    {"empty_fields", "", "", "", fault_after(division_by_zero, {"0"})},
    {"doubling", "1", "5", "2", done({"31", "16"})},
    {"three_doubling", "3", "4", "2", done({"45", "24"})},
    {"tripling", "2", "3", "3", done({"26", "18"})},
    {"halving", "8", "3", "0.5", done({"14", "2"})},
    {"one_term", "5", "1", "2", done({"5", "5"})},
    {"zero_terms", "5", "0", "0.5", done({"0", "10"})},
    {"zero_terms_negative_zero_sum", "5", "0", "2", done({"0", "2.5"})},
    {"ratio_one_is_zero_over_zero", "5", "3", "1", fault_after(division_by_zero, {})},
    {"ratio_zero", "5", "3", "0", done({"5", "0"})},
    {"ratio_zero_negative_zero_term", "-5", "3", "0", done({"-5", "0"})},
    {"ratio_zero_one_term", "5", "1", "0", done({"5", "5"})},
    {"ratio_zero_zero_terms", "5", "0", "0", fault_after(division_by_zero, {"0"})},
    {"ratio_zero_half_term", "5", "0.5", "0", fault_after(division_by_zero, {"5"})},
    {"ratio_zero_negative_n", "5", "-1", "0", fault_after(division_by_zero, {})},
    {"alternating_even", "5", "4", "-1", done({"0", "-5"})},
    {"alternating_odd", "5", "3", "-1", done({"5", "5"})},
    {"negative_ratio", "1", "3", "-2", done({"3", "4"})},
    {"negative_ratio_fractional_n", "1", "0.5", "-2", fault_after(undefined_power, {})},
    // The square root of 2, less 1, and one over it: this machine's pow.
    {"fractional_n", "1", "0.5", "2", done({libm, libm})},
    {"fractional_n_exact_power", "1", "0.5", "4", done({"0.333333333333333", "0.5"})},
    {"negative_n", "1", "-1", "2", done({"-0.5", "0.25"})},
    {"just_in_range", "1", "1023", "2", done({"8.98846567431158E+307", "4.49423283715579E+307"})},
    {"power_overflows", "1", "1024", "2", fault_after(overflow, {})},
    {"numerator_overflows", "4", "645", "3", fault_after(overflow, {})},
    {"powers_underflow", "1", "1e6", "0.5", done({"2", "0"})},
};

INSTANTIATE_TEST_SUITE_P(table, geometric, ::testing::ValuesIn(geometric_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvamel::calc
