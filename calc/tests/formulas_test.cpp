#include "calc/calc.h"
#include "locale_guard.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace kvamel::calc {
namespace {

using testing::outcome;
using testing::pairs;

constexpr auto labels = {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"};

struct formulas_case {
    const char* name;
    std::string a;
    std::string b;
    outcome expected;
};

void PrintTo(const formulas_case& c, std::ostream* out)
{
    *out << c.name;
}

class formulas : public ::testing::TestWithParam<formulas_case> {
protected:
    testing::locale_guard locale{"C"};
};

TEST_P(formulas, hand_out_the_other_side_of_each_identity)
{
    ASSERT_TRUE(locale.ok());
    const formulas_case& c = GetParam();
    EXPECT_EQ(testing::record([&](const result_sink& sink) { solve_formulas(c.a, c.b, sink); }),
              c.expected);
}

outcome done(std::initializer_list<const char*> texts)
{
    return {pairs(labels, texts), {}, {}};
}

outcome overflow_at(const char* label, std::initializer_list<const char*> texts_before)
{
    return {pairs(labels, texts_before), fault_kind::overflow, label};
}

const std::string ten_to_154 = "1" + std::string(154, '0');

const formulas_case formulas_cases[] = {
    {"empty_fields", "", "", done({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})},
    {"equal", "3", "3", done({"36", "0", "216", "0", "1296", "0", "18", "0", "54", "0", "162", "0"})},
    {"b_zero", "5", "0",
     done({"25", "25", "125", "125", "625", "625", "25", "25", "125", "125", "625", "625"})},
    {"a_zero", "0", "5",
     done({"25", "25", "125", "-125", "625", "625", "25", "-25", "125", "-125", "625", "-625"})},
    {"opposite_signs", "-2", "3",
     done({"1", "25", "1", "-125", "1", "625", "13", "-5", "19", "-35", "97", "-65"})},
    // a^2 rounds to 2^54 + 2^28, so r2 and r4 lose the 1 that (a-b)^2 and
    // (a-b)^3 hold, while r8 multiplies exact factors.
    {"rounding_of_large_terms", "134217729", "134217728",
     done({"7.205759457479885E+16", "0", "1.934281333000685E+25", "0", "5.19229693590608E+33",
           "-1.4411518807585587E+17", "3.602879728739942E+16", "268435457", "4.835703332501712E+24",
           "5.404319593109914E+16", "6.4903711698826E+32", "9.671406665003424E+24"})},
#ifndef _WIN32  // glibc's last digit of pow; Windows has its own pow test
    // pow(a, 2) and a*a differ in the last bit here: r1 and r7 use the
    // power, r8 the product.
    {"power_not_product", "-0.4792905181560343", "0",
     done({"0.22971940079427985", "0.22971940079427985", "-0.1101023306371841", "-0.1101023306371841",
           "0.05277100310128298", "0.05277100310128298", "0.22971940079427985", "0.22971940079427983",
           "-0.11010233063718411", "-0.11010233063718411", "0.052771003101282986",
           "0.05277100310128298"})},
#endif
    // A fused multiply-add in (a^2 - a*b) would give r9 = 0.35099999999999987.
    {"no_fused_multiply_add", "0.7", "0.2",
     done({"0.8099999999999999", "0.24999999999999997", "0.7289999999999999", "0.12499999999999994",
           "0.6560999999999999", "0.06250000000000003", "0.5299999999999998", "0.4499999999999999", "0.351",
           "0.3349999999999999", "0.2416999999999998", "0.2384999999999999"})},
    {"negative_equal_gives_negative_zeros", "-3", "-3",
     done({"36", "0", "-216", "0", "1296", "0", "18", "0", "-54", "0", "162", "0"})},
    {"cross_term_overflows", ten_to_154, "-" + ten_to_154, overflow_at("r1", {})},
    {"fourth_power_overflows", "1e80", "-1e80",
     overflow_at("r5", {"0", "4E+160", "1.8507457879790174E+224", "7.999999999999999E+240"})},
    {"fourth_power_just_fits", "1.1e77", "0",
     done({"1.2100000000000001E+154", "1.2100000000000001E+154", "1.331E+231", "1.331E+231", "1.4641E+308",
           "1.4641E+308", "1.2100000000000001E+154", "1.2100000000000001E+154", "1.3310000000000002E+231",
           "1.3310000000000002E+231", "1.4641000000000003E+308", "1.4641000000000003E+308"})},
    {"fourth_power_of_a_overflows", "1.2e77", "0",
     overflow_at("r5", {"1.4399999999999997E+154", "1.4399999999999997E+154", "1.7279999999999997E+231",
                        "1.7279999999999997E+231"})},
    {"cube_overflows", "6e102", "0",
     overflow_at("r3", {"3.5999999999999996E+205", "3.5999999999999996E+205"})},
    {"square_overflows", "1.4e154", "0", overflow_at("r1", {})},
    {"second_field_beyond_range", "2", "1e400", {{}, fault_kind::overflow, ""}},
};

INSTANTIATE_TEST_SUITE_P(table, formulas, ::testing::ValuesIn(formulas_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(formulas_repeat, the_same_texts_give_the_same_results)
{
    testing::locale_guard locale("C");
    const auto press = [] {
        return testing::record([](const result_sink& sink) { solve_formulas("0.7", "0.2", sink); });
    };
    EXPECT_EQ(press(), press());
}

}  // namespace
}  // namespace kvamel::calc
