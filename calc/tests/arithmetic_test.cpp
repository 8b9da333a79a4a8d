/*
 * Runs the arithmetic operators and pow of checked numbers and looks at either the value or the
 * fault that comes out. A table of operand pairs drives most of this: apply picks the operator,
 * the left operand carries a label, and the row says whether to ask for value() or fault().
 * Separate tests pin down what a table of single operations can't show: the effect of grouping on
 * rounding, power as one library call, which operand gives its label, and which fault survives
 * when operations follow one another.
 */
#include "checked.h"
#include "plain_calculations.h"
#include "pow_versus_product.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace kvamel::calc {
namespace {

// The largest finite Number, so that max + max and max / 0.5 must leave the range while max * 1
// must still fit.
constexpr Number max = std::numeric_limits<Number>::max();

struct operation_case {
    const char* name;
    char op;  // + - * / ^
    Number left;
    Number right;
    Number expected;  // ignored when a fault is expected
    // Empty, written {} in the rows, means that the operation must give a value.
    std::optional<fault_kind> fault;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of operation_case;
// without it a failing row would be printed as raw bytes.
void PrintTo(const operation_case& c, std::ostream* out) { *out << c.name; }

class checked_operation : public ::testing::TestWithParam<operation_case> {};

// Any character but the four listed ones is taken as a power, so a mistyped operator in a row runs
// pow instead of failing.
checked apply(char op, checked a, checked b) {
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    case '/': return a / b;
    default: return pow(a, b);
    }
}

TEST_P(checked_operation, gives_the_ieee_value_or_faults_with_the_result_label) {
    const operation_case& c = GetParam();
    // The label sits on the left operand alone. The right one is converted from a bare Number at
    // the call, so an "r7" in the fault must have come through the operation.
    const checked a{c.left, "r7"};
    if (c.fault) {
        const std::optional<arithmetic_fault> fault = apply(c.op, a, c.right).fault();
        // Must stop the test here, since the lines after it read through the optional.
        ASSERT_TRUE(fault) << "no fault";
        EXPECT_EQ(fault->kind(), *c.fault);
        EXPECT_EQ(fault->label(), "r7");
    } else {
        const Number value = apply(c.op, a, c.right).value();
        EXPECT_EQ(value, c.expected);
        // Equality treats 0 and -0 as the same, so the sign is compared apart:
        // underflow_is_no_fault has to end in +0.
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
    }
}

constexpr auto overflow = fault_kind::overflow;
constexpr auto division_by_zero = fault_kind::division_by_zero;
constexpr auto undefined_power = fault_kind::undefined_power;

// Rows come in pairs around a limit. 1e-300 * 1e-20 = 1e-320 is still a subnormal, while 1e-300 *
// 1e-300 rounds to 0, and neither is a fault. 2^1023 fits and 2^1024 is the first power of two
// that doesn't. Zero over zero and zero to a negative exponent both count as division by zero, and
// a negative base with any fraction as exponent, even 1e-300, as an undefined power.
const operation_case operation_cases[] = {
    {"sum_beyond_max", '+', max, max, 0, overflow},
    {"difference_beyond_max", '-', -max, max, 0, overflow},
    {"product_beyond_max", '*', 1e200, 1e200, 0, overflow},
    {"product_at_max_is_fine", '*', max, 1, max, {}},
    {"underflow_is_no_fault", '*', 1e-300, 1e-300, 0, {}},
    {"subnormal_product", '*', 1e-300, 1e-20, 1e-320, {}},
    {"one_over_zero", '/', 1, 0, 0, division_by_zero},
    {"minus_one_over_zero", '/', -1, 0, 0, division_by_zero},
    {"zero_over_zero", '/', 0, 0, 0, division_by_zero},
    {"over_negative_zero", '/', 1, -0.0, 0, division_by_zero},
    {"quotient_beyond_max", '/', max, 0.5, 0, overflow},
    {"negative_base_integer_exponent", '^', -2, 3, -8, {}},
    {"negative_base_fraction", '^', -8, 0.5, 0, undefined_power},
    {"negative_base_tiny_fraction", '^', -1, 1e-300, 0, undefined_power},
    {"zero_to_zero", '^', 0, 0, 1, {}},
    {"zero_to_positive", '^', 0, 2.5, 0, {}},
    {"zero_to_negative", '^', 0, -1, 0, division_by_zero},
    {"negative_zero_to_negative", '^', -0.0, -0.5, 0, division_by_zero},
    {"one_to_anything", '^', 1, 1e308, 1, {}},
    {"half_to_2000_underflows", '^', 0.5, 2000, 0, {}},
    {"power_beyond_max", '^', 2, 1024, 0, overflow},
    {"power_just_below_max", '^', 2, 1023, 0x1p1023, {}},
};

// The row names become test names, so they must be unique and hold nothing but letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(table, checked_operation, ::testing::ValuesIn(operation_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(checked_arithmetic, grouping_decides_the_last_digits) {
    const checked a{0.1}, b{0.2}, c{0.3};
    EXPECT_EQ(((a + b) + c).value(), 0.6000000000000001);
    EXPECT_EQ((a + (b + c)).value(), 0.6);
}

class checked_power : public ::testing::TestWithParam<int> {};

TEST_P(checked_power, is_the_library_call_not_a_product) {
    // An x for which this machine's pow and the chain of products differ in
    // the last bit; a power computed as a product would give the chain.
    const int n = GetParam();
    const std::optional<Number> x = testing::where_pow_differs_from_product(n);
    if (!x) GTEST_SKIP() << "this pow(x, " << n << ") equals the product for every x tried";
    Number chain = *x;
    // Multiplies from left to right, n - 1 times, rounding at every step: for n = 3 it is (x * x)
    // * x.
    for (int k = 1; k < n; ++k) chain = chain * *x;
    const Number power = pow(checked{*x}, n).value();
    EXPECT_EQ(power, plain::library_pow(*x, n)) << "x = " << *x;
    EXPECT_NE(power, chain) << "x = " << *x;
}

INSTANTIATE_TEST_SUITE_P(exponents, checked_power, ::testing::Values(2, 3, 4),
                         [](const auto& info) { return "to_the_" + std::to_string(info.param); });

TEST(checked_arithmetic, a_constant_takes_the_label_of_its_partner) {
    const std::optional<arithmetic_fault> left = (checked{1e308, "rez1"} * 2).fault();
    ASSERT_TRUE(left) << "no fault";
    EXPECT_EQ(left->label(), "rez1");
    const std::optional<arithmetic_fault> right = (2 * checked{1e308, "rez2"}).fault();
    ASSERT_TRUE(right) << "no fault";
    EXPECT_EQ(right->label(), "rez2");
}

// Once an operand carries a fault, the operation passes it on untouched:
// the left operand's where both carry one, since it was computed first.
TEST(checked_arithmetic, a_fault_after_a_fault_keeps_the_first) {
    // The two faults share a label but differ in kind, operation and operands, so the checks can
    // tell which of them was kept.
    const checked overflowed = checked{1e308, "r3"} * 2;
    const checked divided = checked{1, "r3"} / 0;
    // The last three columns describe the operation that failed first, not the one written in the
    // row. In fault_to_a_fraction the base -8 must not turn the overflow of 1e308 * 2 into an
    // undefined power, and in divided_by_a_faulted_zero the zero divisor must not replace it.
    const struct {
        const char* name;
        checked value;
        fault_kind kind;
        operation op;
        Number left, right;
    } cases[] = {
        {"left_faulted", overflowed + divided, fault_kind::overflow, operation::multiply, 1e308, 2},
        {"right_faulted", checked{1, "r3"} - divided, fault_kind::division_by_zero, operation::divide, 1, 0},
        {"both_faulted_right_first", divided * overflowed, fault_kind::division_by_zero, operation::divide, 1, 0},
        {"power_of_a_fault", pow(divided, checked{-8, "r3"}), fault_kind::division_by_zero, operation::divide, 1, 0},
        {"fault_to_a_fraction", pow(checked{-8, "r3"}, overflowed), fault_kind::overflow, operation::multiply, 1e308,
         2},
        {"divided_by_a_faulted_zero", overflowed / checked{0, "r3"}, fault_kind::overflow, operation::multiply, 1e308,
         2},
    };
    for (const auto& c : cases) {
        const std::optional<arithmetic_fault> fault = c.value.fault();
        ASSERT_TRUE(fault) << c.name;
        EXPECT_EQ(fault->kind(), c.kind) << c.name;
        EXPECT_EQ(fault->op(), c.op) << c.name;
        EXPECT_EQ(fault->left(), c.left) << c.name;
        EXPECT_EQ(fault->right(), c.right) << c.name;
        EXPECT_EQ(fault->label(), "r3") << c.name;
    }
}

}  // namespace
}  // namespace kvamel::calc
