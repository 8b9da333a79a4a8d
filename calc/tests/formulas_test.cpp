#include "calc/calc.h"
#include "locale_guard.h"
#include "plain_calculations.h"
#include "pow_versus_product.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kvamel::calc {
namespace {

using testing::done;
using testing::expected;
using testing::fault_after;
using testing::libm;
using testing::outcome;

struct formulas_case {
    const char* name;
    std::string a;
    std::string b;
    expected results;
};

void PrintTo(const formulas_case& c, std::ostream* out) { *out << c.name; }

class formulas : public ::testing::TestWithParam<formulas_case> {
protected:
    testing::locale_guard locale{"C"};
};

TEST_P(formulas, hand_out_the_other_side_of_each_identity) {
    ASSERT_TRUE(locale.ok());
    const formulas_case& c = GetParam();
    const auto plain = [&] { return plain::formulas(field_value(c.a), field_value(c.b)); };
    EXPECT_EQ(testing::press_formulas(c.a, c.b), testing::outcome_of(testing::formulas_labels, c.results, plain));
}

constexpr auto overflow = fault_kind::overflow;

const std::string ten_to_154 = "1" + std::string(154, '0');

const formulas_case formulas_cases[] = {
    {"empty_fields", "", "", done({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})},
    {"equal", "3", "3", done({"36", "0", "216", "0", "1296", "0", "18", "0", "54", "0", "162", "0"})},
    {"b_zero", "5", "0", done({"25", "25", "125", "125", "625", "625", "25", "25", "125", "125", "625", "625"})},
    {"a_zero", "0", "5", done({"25", "25", "125", "-125", "625", "625", "25", "-25", "125", "-125", "625", "-625"})},
    {"opposite_signs", "-2", "3", done({"1", "25", "1", "-125", "1", "625", "13", "-5", "19", "-35", "97", "-65"})},
    // a^2 rounds to 2^54 + 2^28, so r2 and r4 lose the 1 that (a-b)^2 and
    // (a-b)^3 hold, while r8 multiplies exact factors. a^2 and a^3 lie a
    // quarter unit from a Number, so every pow rounds them alike; a^4 lies
    // next to a midpoint, and the rest follow this machine's pow.
    {"rounding_of_large_terms", "134217729", "134217728",
     done({libm, "0", libm, "0", libm, libm, libm, "268435457", libm, libm, libm, libm})},
    // Held to the plain formulas, whose products round before they are added:
    // a fused multiply-add in (a^2 - a*b) would change r9's fifteenth digit
    // (see formulas_fusion).
    {"no_fused_multiply_add", "0.22128", "0.648501",
     done({libm, libm, libm, libm, libm, libm, libm, "-0.371588708601", libm, libm, libm, libm})},
    {"negative_equal_gives_negative_zeros", "-3", "-3",
     done({"36", "0", "-216", "0", "1296", "0", "18", "0", "-54", "0", "162", "0"})},
    {"cross_term_overflows", ten_to_154, "-" + ten_to_154, fault_after(overflow, {})},
    {"fourth_power_overflows", "1e80", "-1e80", fault_after(overflow, {libm, libm, libm, libm})},
    {"fourth_power_just_fits", "1.1e77", "0",
     done({libm, libm, libm, libm, libm, libm, libm, "1.21E+154", libm, libm, libm, libm})},
    {"fourth_power_of_a_overflows", "1.2e77", "0", fault_after(overflow, {libm, libm, libm, libm})},
    {"cube_overflows", "6e102", "0", fault_after(overflow, {libm, libm})},
    {"square_overflows", "1.4e154", "0", fault_after(overflow, {})},
    {"second_field_beyond_range", "2", "1e400", testing::field_beyond_range()},
};

INSTANTIATE_TEST_SUITE_P(table, formulas, ::testing::ValuesIn(formulas_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(formulas_power, is_the_library_pow_not_a_product) {
    testing::locale_guard locale("C");
    ASSERT_TRUE(locale.ok());
    const std::optional<Number> x = testing::where_pow_text_differs_from_product(2);
    if (!x) GTEST_SKIP() << "this pow squares every x tried as x*x does, to the fifteenth digit";
    const std::string a = result_text(*x);
    ASSERT_EQ(field_value(a), *x) << a;

    // With b = 0, r1 and r7 are a^2 by the power operation, r8 is a*a.
    const outcome o = testing::press_formulas(a, "0");
    const expected all_by_pow{std::vector<const char*>(12, libm), {}, false};
    EXPECT_EQ(o, testing::outcome_of(testing::formulas_labels, all_by_pow, [&] { return plain::formulas(*x, 0); }));
    ASSERT_EQ(o.results.size(), 12U);
    EXPECT_EQ(o.results[0].second, result_text(plain::library_pow(*x, 2))) << "a = " << a;
    EXPECT_EQ(o.results[6].second, result_text(plain::library_pow(*x, 2))) << "a = " << a;
    EXPECT_EQ(o.results[7].second, result_text(*x * *x)) << "a = " << a;
}

TEST(formulas_fusion, each_product_is_rounded_before_it_is_added) {
    // (a^2 - a*b) with the product unrounded would change r9's text for this pair.
    testing::locale_guard locale("C");
    ASSERT_TRUE(locale.ok());
    const Number a = 0.22128, b = 0.648501;
    const Number fused_r9 = (a + b) * (std::fma(-a, b, plain::library_pow(a, 2)) + plain::library_pow(b, 2));
    const Number plain_r9 = plain::formulas(a, b)[8];
    ASSERT_NE(result_text(fused_r9), result_text(plain_r9)) << "this pair cannot tell a fused r9 apart here";
    const outcome o = testing::press_formulas("0.22128", "0.648501");
    ASSERT_EQ(o.results.size(), 12U);
    EXPECT_EQ(o.results[8].second, result_text(plain_r9));
}

}  // namespace
}  // namespace kvamel::calc
