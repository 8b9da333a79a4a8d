#include "calc/calc.h"
#include "locale_guard.h"
#include "number_chars.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace kvamel::calc {
namespace {

struct shown {
    const char* name;
    Number value;
    const char* in_c;
    const char* in_russian;
};

void PrintTo(const shown& s, std::ostream* out)
{
    *out << s.name;
}

class result_texts : public ::testing::TestWithParam<shown> {};

TEST_P(result_texts, are_shortest_and_use_the_locale_separator)
{
    const shown& s = GetParam();
    {
        testing::locale_guard locale("C");
        ASSERT_TRUE(locale.ok());
        EXPECT_EQ(result_text(s.value), s.in_c);
    }
    {
        testing::locale_guard locale("ru_RU.UTF-8");
        ASSERT_TRUE(locale.ok()) << "ru_RU.UTF-8 is not installed";
        EXPECT_EQ(result_text(s.value), s.in_russian);
    }
}

const shown shown_values[] = {
    {"zero", 0.0, "0", "0"},
    {"negative_zero", -0.0, "0", "0"},
    {"integer", 1024, "1024", "1024"},
    {"negative_fraction", -2.5, "-2.5", "-2,5"},
    {"shortest_round_trip", 0.1 + 0.2, "0.30000000000000004", "0,30000000000000004"},
    {"chain_value", 1.4641000000000006, "1.4641000000000006", "1,4641000000000006"},
    {"no_grouping", 500000500000, "500000500000", "500000500000"},
    {"largest_plain", 999999999999999, "999999999999999", "999999999999999"},
    {"first_exponent_form_above", 1e15, "1E+15", "1E+15"},
    {"smallest_plain", 1e-5, "0.00001", "0,00001"},
    {"first_exponent_form_below", 9.999999999999999e-6, "9.999999999999999E-6", "9,999999999999999E-6"},
    {"plain_small_fraction", 0.0009765625, "0.0009765625", "0,0009765625"},
    {"near_max", 1.6e308, "1.6E+308", "1,6E+308"},
    {"power_of_two", 0x1p1023, "8.98846567431158E+307", "8,98846567431158E+307"},
    {"largest_number", std::numeric_limits<Number>::max(), "1.7976931348623157E+308",
     "1,7976931348623157E+308"},
    {"tiny", 1e-40, "1E-40", "1E-40"},
    {"negative_tiny", -1e-40, "-1E-40", "-1E-40"},
    {"subnormal", 1e-320, "1E-320", "1E-320"},
    {"smallest_subnormal", 4.9406564584124654e-324, "5E-324", "5E-324"},
    {"hundred_digit_exponent", 1e100, "1E+100", "1E+100"},
};

INSTANTIATE_TEST_SUITE_P(table, result_texts, ::testing::ValuesIn(shown_values),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads a result text back with the given separator, E form included.
Number read_back(const std::string& shown, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.compare(i, separator.size(), separator) == 0) {
            text += '.';
            i += separator.size() - 1;
        } else {
            text += shown[i];
        }
    }
    Number value = 0;
    const auto [ptr, ec] = read_number(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(ec, std::errc{}) << text;
    EXPECT_EQ(ptr, text.data() + text.size()) << text;
    return value;
}

TEST(result_text, reads_back_as_the_same_number)
{
    std::mt19937_64 bits(20261220);
    for (const char* name : {"C", "ru_RU.UTF-8"}) {
        testing::locale_guard locale(name);
        ASSERT_TRUE(locale.ok()) << name;
        const std::string separator = decimal_separator();
        for (int i = 0; i < 20000; ++i) {
            Number value;
            const std::uint64_t pattern = bits();
            std::memcpy(&value, &pattern, sizeof value);
            if (!std::isfinite(value))
                continue;
            const std::string text = result_text(value);
            ASSERT_EQ(read_back(text, separator), value) << text;
            ASSERT_EQ(text.find_first_of("einaIN"), std::string::npos) << text;
        }
    }
}

TEST(result_text, typed_back_under_a_decimal_comma_reads_up_to_the_comma)
{
    testing::locale_guard locale("ru_RU.UTF-8");
    ASSERT_TRUE(locale.ok());
    EXPECT_EQ(field_value(result_text(2.25)), 2);
}

// The one state the calculations keep between presses is the separator; a
// press must read it afresh every time, never keep the one it saw first.
TEST(decimal_separator, follows_a_locale_change_between_presses)
{
    for (const char* first : {"C", "ru_RU.UTF-8"}) {
        testing::locale_guard outer(first);
        ASSERT_TRUE(outer.ok()) << first;
        const testing::outcome before = testing::press_powers("1.5");
        {
            testing::locale_guard other(std::string(first) == "C" ? "ru_RU.UTF-8" : "C");
            ASSERT_TRUE(other.ok());
            EXPECT_NE(testing::press_powers("1.5"), before) << "after " << first;
        }
        EXPECT_EQ(testing::press_powers("1.5"), before) << first;
    }
}

// Puts the separator back to the locale's after a test that sets one.
struct chosen_separator {
    explicit chosen_separator(std::string_view separator) { set_decimal_separator(separator); }
    ~chosen_separator() { set_decimal_separator(""); }
    chosen_separator(const chosen_separator&) = delete;
    chosen_separator& operator=(const chosen_separator&) = delete;
};

TEST(decimal_separator, one_set_by_a_front_end_holds_in_every_locale_until_cleared)
{
#ifdef __EMSCRIPTEN__
    // musl has no locales but C, and the tests' locale guard stands in for
    // them by setting a separator itself: here only musl's own "." is left
    // to hold against and to go back to.
    {
        const chosen_separator comma(",");
        EXPECT_EQ(decimal_separator(), ",");
        EXPECT_EQ(result_text(-2.5), "-2,5");
        EXPECT_EQ(result_text(1.6e308), "1,6E+308");
    }
    EXPECT_EQ(decimal_separator(), ".");
    EXPECT_EQ(result_text(-2.5), "-2.5");
#else
    {
        const chosen_separator comma(",");
        for (const char* name : {"C", "ru_RU.UTF-8"}) {
            testing::locale_guard locale(name);
            ASSERT_TRUE(locale.ok()) << name;
            EXPECT_EQ(decimal_separator(), ",") << name;
            EXPECT_EQ(result_text(-2.5), "-2,5") << name;
            EXPECT_EQ(result_text(1.6e308), "1,6E+308") << name;
        }
    }
    testing::locale_guard locale("ru_RU.UTF-8");
    ASSERT_TRUE(locale.ok());
    {
        const chosen_separator point(".");
        EXPECT_EQ(result_text(-2.5), "-2.5");
    }
    EXPECT_EQ(decimal_separator(), ",");
    EXPECT_EQ(result_text(-2.5), "-2,5");
#endif
}

}  // namespace
}  // namespace kvamel::calc
