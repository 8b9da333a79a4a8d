// The formulas as data: one per result label, in writing order, and an
// evaluation whose trace agrees with the value and the fault it gives.

#include "calc/formula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

using namespace kvamel::calc;

namespace {

struct calculation_case {
    const char* name;
    const calculation& (*calc)();
    std::vector<std::string> labels;  // as the window shows them, in writing order
    std::vector<Number> fields;
};

class formula_data : public ::testing::TestWithParam<calculation_case> {};

// The order itself is the windows' tables', checked where the model reads them.
TEST_P(formula_data, has_one_formula_per_result_label_in_writing_order) {
    const calculation_case& c = GetParam();
    const calculation& calc = c.calc();
    std::vector<std::string> labels;
    for (const formula& f : calc.results) labels.emplace_back(f.label);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(calc.symbols.size(), c.fields.size());
}

TEST_P(formula_data, trace_holds_every_term_and_the_root_is_the_value) {
    const calculation_case& c = GetParam();
    for (const formula& f : c.calc().results) {
        evaluation trace;
        const evaluated result = evaluate(f, c.fields, &trace);
        EXPECT_FALSE(result.fault) << f.label;
        const Number value = result.value;
        EXPECT_EQ(trace.of, &f);
        EXPECT_EQ(trace.faulted, -1);
        ASSERT_EQ(trace.computed.size(), f.terms.size());
        // Every term is reached from the root: no term is written for nothing.
        for (std::size_t i = 0; i < f.terms.size(); ++i) EXPECT_TRUE(trace.computed[i]) << f.label << " term " << i;
        EXPECT_EQ(trace.values[static_cast<std::size_t>(f.root)], value) << f.label;
        for (std::size_t i = 0; i < f.terms.size(); ++i) {
            const term& t = f.terms[i];
            if (t.what == term::kind::field) {
                EXPECT_EQ(trace.values[i], c.fields[t.field]);
            }
        }
    }
}

const calculation_case calculation_cases[] = {
    {"powers", powers_calculation, {"rez2", "rez3", "rez4", "rez5", "rez6", "rez7", "rez8", "rez9", "rez10"}, {1.5}},
    {"formulas",
     formulas_calculation,
     {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"},
     {3, -2}},
    {"arithmetic", arithmetic_calculation, {"rez1", "rez2"}, {2, 10, 3}},
    {"geometric", geometric_calculation, {"rez3", "rez4"}, {1, 5, 2}},
};

INSTANTIATE_TEST_SUITE_P(calculations, formula_data, ::testing::ValuesIn(calculation_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// `result` is the zero-based position of the formula in the calculation's results, not the number
// in its label.
struct fault_trace_case {
    const char* name;
    const calculation& (*calc)();
    std::size_t result;
    std::vector<Number> fields;
};

class fault_trace : public ::testing::TestWithParam<fault_trace_case> {};

// The trace stops at the operation the fault names, with its operands
// computed and nothing after it.
TEST_P(fault_trace, stops_at_the_operation_that_faulted) {
    const fault_trace_case& c = GetParam();
    const formula& f = c.calc().results[c.result];
    evaluation trace;
    const std::optional<arithmetic_fault> fault = evaluate(f, c.fields, &trace).fault;
    ASSERT_TRUE(fault) << "no fault";
    ASSERT_GE(trace.faulted, 0);
    const term& t = f.terms[static_cast<std::size_t>(trace.faulted)];
    EXPECT_EQ(t.op, fault->op());
    EXPECT_EQ(fault->label(), f.label);
    EXPECT_FALSE(trace.computed[static_cast<std::size_t>(trace.faulted)]);
    EXPECT_TRUE(trace.computed[static_cast<std::size_t>(t.left)]);
    EXPECT_TRUE(trace.computed[static_cast<std::size_t>(t.right)]);
    EXPECT_EQ(trace.values[static_cast<std::size_t>(t.left)], fault->left());
    EXPECT_EQ(trace.values[static_cast<std::size_t>(t.right)], fault->right());
    EXPECT_FALSE(trace.computed[static_cast<std::size_t>(f.root)]);
}

// Terms in the order they are computed: left operand, right operand, then
// the operation.
void in_evaluation_order(const formula& f, int index, std::vector<int>& order) {
    const term& t = f.terms[static_cast<std::size_t>(index)];
    if (t.what == term::kind::operation) {
        in_evaluation_order(f, t.left, order);
        in_evaluation_order(f, t.right, order);
    }
    order.push_back(index);
}

// Every term before the faulted operation in that order is computed, and no
// other: the fault stops the formula, its right operands included.
TEST_P(fault_trace, nothing_after_the_faulted_operation_is_computed) {
    const fault_trace_case& c = GetParam();
    const formula& f = c.calc().results[c.result];
    evaluation trace;
    ASSERT_TRUE(evaluate(f, c.fields, &trace).fault) << "no fault";
    std::vector<int> order;
    in_evaluation_order(f, f.root, order);
    const auto faulted = std::find(order.begin(), order.end(), trace.faulted);
    ASSERT_NE(faulted, order.end());
    for (std::size_t i = 0; i < f.terms.size(); ++i) {
        const bool before = std::find(order.begin(), faulted, static_cast<int>(i)) != faulted;
        EXPECT_EQ(static_cast<bool>(trace.computed[i]), before) << "term " << i;
    }
}

const fault_trace_case fault_trace_cases[] = {
    {"power_chain_overflow", powers_calculation, 8, {1e31}},
    {"fourth_power_overflow", formulas_calculation, 4, {1e80, -1e80}},
    {"product_overflow_before_a_small_sum", formulas_calculation, 0, {1e154, -1e154}},
    {"arithmetic_sum_overflow", arithmetic_calculation, 0, {1e200, 1e200, 0}},
    {"zero_over_zero", geometric_calculation, 0, {5, 3, 1}},
    {"zero_to_a_negative_power", geometric_calculation, 1, {0, 0, 0}},
    {"negative_base_to_a_fraction", geometric_calculation, 0, {1, 0.5, -2}},
    // The power in the dividend overflows; the divisor 1 − q would not fault.
    {"dividend_overflow_before_its_divisor", geometric_calculation, 0, {1, 400, 10}},
};

// GoogleTest accepts only letters, digits and underscores in these generated names, and they must
// be unique within the table.
INSTANTIATE_TEST_SUITE_P(faults, fault_trace, ::testing::ValuesIn(fault_trace_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
