// What a fault tells besides its kind and result: the operation and its
// operands, or the field whose number was out of range; and how much of a
// field's text its number took.

#include "calc/calc.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace kvamel::calc;

namespace {

// Multiplies in sequence from x * x, five more times for i = 2 to 6. The product is compared
// exactly with the operand in the fault, so a literal 1e280 or a call of pow could miss by the
// last bit.
Number seventh_power(Number x) {
    Number p = x * x;
    for (int i = 2; i < 7; ++i) p = p * x;
    return p;
}

struct fault_case {
    const char* name;
    // Runs one whole calculation on field texts and returns the fault that ended it.
    std::function<std::optional<arithmetic_fault>(const result_sink&)> solve;
    fault_kind kind;
    const char* label;
    operation op;
    // Operands in the order the formula writes them: doubling 1e308 is expected as 2 and 1e308,
    // not the reverse.
    Number left, right;
};

class fault_details : public ::testing::TestWithParam<fault_case> {};

TEST_P(fault_details, name_the_operation_and_its_operands) {
    const fault_case& c = GetParam();
    // Results are dropped, since a calculation may hand some out before the formula that faults;
    // only the returned fault is examined.
    const std::optional<arithmetic_fault> f = c.solve([](std::string_view, std::string_view) {});
    ASSERT_TRUE(f) << "no fault";
    EXPECT_EQ(f->kind(), c.kind);
    EXPECT_EQ(f->label(), c.label);
    EXPECT_EQ(f->op(), c.op);
    EXPECT_EQ(f->left(), c.left);
    EXPECT_EQ(f->right(), c.right);
    EXPECT_EQ(f->field(), arithmetic_fault::no_field);
}

// The operands are those of the single step that failed, not the field values. With 1e154 and
// -1e154, r1 fails at 2e154 * -1e154, after the doubling has gone through. In the geometric sum
// with a ratio of 1 both dividend and divisor have become 0. A square counts as a power with
// exponent 2, not as a product.
const fault_case fault_cases[] = {
    // x⁸ = x⁷ · x, and x⁷ = 1e280 exactly as the chain rounds it.
    {"power_chain_overflows_in_a_product", [](const result_sink& s) { return solve_powers("1e40", s); },
     fault_kind::overflow, "rez8", operation::multiply, seventh_power(1e40), 1e40},
    {"zero_over_zero_in_the_geometric_sum", [](const result_sink& s) { return solve_geometric("1", "2", "1", s); },
     fault_kind::division_by_zero, "rez3", operation::divide, 0, 0},
    {"zero_to_a_negative_power", [](const result_sink& s) { return solve_geometric("", "", "", s); },
     fault_kind::division_by_zero, "rez4", operation::power, 0, -1},
    {"negative_base_to_a_fraction", [](const result_sink& s) { return solve_geometric("1", "0.5", "-2", s); },
     fault_kind::undefined_power, "rez3", operation::power, -2, 0.5},
    {"square_too_large", [](const result_sink& s) { return solve_formulas("1e200", "0", s); }, fault_kind::overflow,
     "r1", operation::power, 1e200, 2},
    {"doubled_first_term_too_large", [](const result_sink& s) { return solve_arithmetic("1e308", "1", "0", s); },
     fault_kind::overflow, "rez1", operation::multiply, 2, 1e308},
    {"product_with_a_negative_operand", [](const result_sink& s) { return solve_formulas("1e154", "-1e154", s); },
     fault_kind::overflow, "r1", operation::multiply, 2e154, -1e154},
};

INSTANTIATE_TEST_SUITE_P(table, fault_details, ::testing::ValuesIn(fault_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The index counts from 0 in the order of the arguments. Where two fields are out of range, as in
// the geometric row, the first is named.
TEST(fault_details, a_field_out_of_range_is_named_in_reading_order) {
    const struct {
        std::function<std::optional<arithmetic_fault>(const result_sink&)> solve;
        std::size_t field;
    } cases[] = {
        {[](const result_sink& s) { return solve_powers("1e400", s); }, 0},
        {[](const result_sink& s) { return solve_formulas("1", "-1e400", s); }, 1},
        {[](const result_sink& s) { return solve_arithmetic("1", "2", "1e309", s); }, 2},
        {[](const result_sink& s) { return solve_geometric("1e999", "1e999", "1", s); }, 0},
    };
    for (const auto& c : cases) {
        // The sink itself fails the test, because all fields have to be checked before the first
        // result is handed out.
        const std::optional<arithmetic_fault> f =
            c.solve([](std::string_view, std::string_view) { ADD_FAILURE() << "a result before the fault"; });
        // Goes on to the next row instead of ending the test, and keeps the checks below from
        // reading an empty optional.
        if (!f) {
            ADD_FAILURE() << "no fault";
            continue;
        }
        EXPECT_EQ(f->kind(), fault_kind::overflow);
        EXPECT_EQ(f->op(), operation::read_field);
        EXPECT_EQ(f->field(), c.field);
        EXPECT_TRUE(f->label().empty());
    }
}

// The length counts from the start of the text, skipped blanks and sign included: "  -1.5e3x"
// gives 2 + 6 = 8. An exponent without digits is left out, so "1e+" gives 1. Without a number it
// is 0, even after blanks, and a number out of range still has its full length, as "1e400" shows
// with 5.
TEST(field_number_length, is_where_the_reading_stopped) {
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {
        {"", 0},        {"   ", 0},   {"2", 1},    {"2,5", 1}, {"  -1.5e3x", 8}, {"1 000", 1}, {"1/2", 1},
        {"\u22123", 0}, {"abc", 0},   {"1e", 1},   {"1e+", 1}, {".5", 2},        {"5.", 2},    {"+7 ", 2},
        {"\t3", 2},     {"1e400", 5}, {"0x10", 1}, {"inf", 0}, {"-", 0},         {"--1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(field_number_length(c.text), c.length) << '"' << c.text << '"';
}

}  // namespace
