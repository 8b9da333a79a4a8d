#include "calc/calc.h"
#include "locale_guard.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

namespace kvamel::calc {
namespace {

using testing::outcome;
using testing::written;

struct progression_case {
    const char* name;
    const char* first;  // a1 or b1
    const char* n;
    const char* step;   // d or q
    outcome expected;
};

void PrintTo(const progression_case& c, std::ostream* out)
{
    *out << c.name;
}

class progression : public ::testing::TestWithParam<progression_case> {
protected:
    testing::locale_guard locale{"C"};
};

constexpr auto division_by_zero = fault_kind::division_by_zero;
constexpr auto undefined_power = fault_kind::undefined_power;
constexpr auto overflow = fault_kind::overflow;

class arithmetic : public progression {};

TEST_P(arithmetic, hands_out_the_sum_then_the_nth_term)
{
    ASSERT_TRUE(locale.ok());
    const progression_case& c = GetParam();
    EXPECT_EQ(testing::record([&](const result_sink& sink) { solve_arithmetic(c.first, c.n, c.step, sink); }),
              c.expected);
}

outcome sum_and_term(const char* sn, const char* an)
{
    return {written{{"rez1", sn}, {"rez2", an}}, {}, {}};
}

const progression_case arithmetic_cases[] = {
    {"empty_fields", "", "", "", sum_and_term("0", "0")},
    {"odd_numbers", "1", "5", "2", sum_and_term("25", "9")},
    {"step_four", "3", "10", "4", sum_and_term("210", "39")},
    {"one_term", "7", "1", "3", sum_and_term("7", "7")},
    {"constant", "2.5", "4", "0", sum_and_term("10", "2.5")},
    {"zero_terms", "1", "0", "1", sum_and_term("0", "0")},
    {"negative_zero_sum", "1", "0", "5", sum_and_term("0", "-4")},
    {"fractional_n", "1", "2.5", "2", sum_and_term("6.25", "4")},
    {"negative_n", "1", "-2", "1", sum_and_term("1", "-2")},
    {"million_terms", "1", "1e6", "1", sum_and_term("500000500000", "1000000")},
    {"halving_comes_first", "8e307", "2", "0", sum_and_term("1.6E+308", "8E+307")},
    // A fused multiply-add would give An = 1.3 and Sn = 6.600000000000001.
    {"no_fused_term", "0.1", "7", "0.2", sum_and_term("4.9", "1.3000000000000003")},
    {"no_fused_sum", "0.1", "11", "0.1", sum_and_term("6.6", "1.1")},
    {"sum_overflows", "1e200", "1e200", "0", {{}, overflow, "rez1"}},
    {"field_beyond_range", "1", "1e999", "1", {{}, overflow, ""}},
};

INSTANTIATE_TEST_SUITE_P(table, arithmetic, ::testing::ValuesIn(arithmetic_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class geometric : public progression {};

TEST_P(geometric, hands_out_the_sum_then_the_nth_term)
{
    ASSERT_TRUE(locale.ok());
    const progression_case& c = GetParam();
    EXPECT_EQ(testing::record([&](const result_sink& sink) { solve_geometric(c.first, c.n, c.step, sink); }),
              c.expected);
}

outcome both(const char* sn, const char* bn)
{
    return {written{{"rez3", sn}, {"rez4", bn}}, {}, {}};
}

outcome sum_then(const char* sn, fault_kind kind)
{
    return {written{{"rez3", sn}}, kind, "rez4"};
}

outcome none(fault_kind kind)
{
    return {{}, kind, "rez3"};
}

const progression_case geometric_cases[] = {
    {"empty_fields", "", "", "", sum_then("0", division_by_zero)},
    {"doubling", "1", "5", "2", both("31", "16")},
    {"three_doubling", "3", "4", "2", both("45", "24")},
    {"tripling", "2", "3", "3", both("26", "18")},
    {"halving", "8", "3", "0.5", both("14", "2")},
    {"one_term", "5", "1", "2", both("5", "5")},
    {"zero_terms", "5", "0", "0.5", both("0", "10")},
    {"zero_terms_negative_zero_sum", "5", "0", "2", both("0", "2.5")},
    {"ratio_one_is_zero_over_zero", "5", "3", "1", none(division_by_zero)},
    {"ratio_zero", "5", "3", "0", both("5", "0")},
    {"ratio_zero_negative_zero_term", "-5", "3", "0", both("-5", "0")},
    {"ratio_zero_one_term", "5", "1", "0", both("5", "5")},
    {"ratio_zero_zero_terms", "5", "0", "0", sum_then("0", division_by_zero)},
    {"ratio_zero_half_term", "5", "0.5", "0", sum_then("5", division_by_zero)},
    {"ratio_zero_negative_n", "5", "-1", "0", none(division_by_zero)},
    {"alternating_even", "5", "4", "-1", both("0", "-5")},
    {"alternating_odd", "5", "3", "-1", both("5", "5")},
    {"negative_ratio", "1", "3", "-2", both("3", "4")},
    {"negative_ratio_fractional_n", "1", "0.5", "-2", none(undefined_power)},
    {"fractional_n", "1", "0.5", "2", both("0.41421356237309515", "0.7071067811865476")},
    {"negative_n", "1", "-1", "2", both("-0.5", "0.25")},
    {"just_in_range", "1", "1023", "2", both("8.98846567431158E+307", "4.49423283715579E+307")},
    {"power_overflows", "1", "1024", "2", none(overflow)},
    {"numerator_overflows", "4", "645", "3", none(overflow)},
    {"powers_underflow", "1", "1e6", "0.5", both("2", "0")},
};

INSTANTIATE_TEST_SUITE_P(table, geometric, ::testing::ValuesIn(geometric_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvamel::calc
