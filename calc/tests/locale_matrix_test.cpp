/*
 * Runs powers, formulas and both progressions under four locales and checks that the decimal
 * separator of the result texts follows the locale while input fields keep reading the full stop.
 * The expected outcomes are written once, with full stops, and the matrix test rewrites them for
 * the locale at hand. A second fixture calls field_value directly and feeds result texts back into
 * it. Each test pins its locale before it calls the library, and the guard puts the previous one
 * back.
 */
#include "calc/calc.h"
#include "locale_guard.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <tuple>

namespace kvamel::calc {
namespace {

struct user_locale {
    const char* name;
    // gtest allows only letters, digits and underscores in these names, so "ru_RU.UTF-8" itself
    // cannot serve.
    const char* id;  // for test names
    char separator;
};

void PrintTo(const user_locale& l, std::ostream* out) { *out << l.name; }

const user_locale locales[] = {
    {"C", "C", '.'},
    {"en_US.UTF-8", "en_US", '.'},
    {"ru_RU.UTF-8", "ru_RU", ','},
    {"de_DE.UTF-8", "de_DE", ','},
};

// Replaces every full stop, which is right only because the expected texts use it for nothing but
// the separator: "-5.359375" becomes "-5,359375", and "1E-80" stays as it is.
std::string with_separator(std::string text, char separator) {
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

// One press per calculation; no result uses a power whose exact value is no
// Number, so every text is pinned.
struct press {
    const char* name;
    // A function rather than a finished outcome, so that the calculation runs inside the test,
    // after the locale is pinned.
    testing::outcome (*run)();
    testing::outcome in_c;  // its outcome under C
};

void PrintTo(const press& p, std::ostream* out) { *out << p.name; }

using testing::done;
using testing::outcome_of;

// The progression rows give first term, n, then difference or ratio. For ("1", "0.5", "4") the sum
// is (1 - 4^0.5) / (1 - 4) = 1/3 and the term is 4^-0.5 = 0.5.
const press presses[] = {
    {"powers_of_1_1", [] { return testing::press_powers("1.1"); },
     outcome_of(testing::powers_labels, done({"1.21", "1.331", "1.4641", "1.61051", "1.771561", "1.9487171",
                                              "2.14358881", "2.357947691", "2.5937424601"}))},
    {"powers_in_exponent_form", [] { return testing::press_powers("1e-40"); },
     outcome_of(testing::powers_labels, done({"1E-80", "1E-120", "1E-160", "9.99999999999999E-201",
                                              "9.99999999999999E-241", "9.99999999999999E-281", "1E-320", "0", "0"}))},
    {"formulas_of_fractions", [] { return testing::press_formulas("0.5", "-2.25"); },
     outcome_of(testing::formulas_labels,
                done({"3.0625", "7.5625", "-5.359375", "20.796875", "9.37890625", "57.19140625", "5.3125", "-4.8125",
                      "-11.265625", "11.515625", "25.69140625", "-25.56640625"}))},
    {"arithmetic_without_grouping", [] { return testing::press_arithmetic("1", "1e6", "1"); },
     outcome_of(testing::arithmetic_labels, done({"500000500000", "1000000"}))},
    {"arithmetic_of_fractions", [] { return testing::press_arithmetic("0.1", "3", "0.2"); },
     outcome_of(testing::arithmetic_labels, done({"0.9", "0.5"}))},
    {"geometric_real_power", [] { return testing::press_geometric("1", "0.5", "4"); },
     outcome_of(testing::geometric_labels, done({"0.333333333333333", "0.5"}))},
    {"geometric_negative_n", [] { return testing::press_geometric("1", "-1", "2"); },
     outcome_of(testing::geometric_labels, done({"-0.5", "0.25"}))},
};

class locale_matrix : public ::testing::TestWithParam<std::tuple<user_locale, press>> {};

TEST_P(locale_matrix, texts_use_the_locale_separator_and_fields_the_full_stop) {
    const auto& [locale, p] = GetParam();
    testing::locale_guard pinned(locale.name, LC_ALL);  // the whole locale, as the program gets it
    ASSERT_TRUE(pinned.ok()) << locale.name << " is not installed (make deps generates it)";

    // A copy, because the parameter is const and shared; only the texts change below, the labels
    // and any fault stay.
    testing::outcome expected = p.in_c;
    for (auto& [label, text] : expected.results) text = with_separator(text, locale.separator);
    EXPECT_EQ(p.run(), expected);
}

INSTANTIATE_TEST_SUITE_P(all, locale_matrix,
                         ::testing::Combine(::testing::ValuesIn(locales), ::testing::ValuesIn(presses)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).id) + "_" + std::get<1>(info.param).name;
                         });

class full_stop_in_every_locale : public ::testing::TestWithParam<user_locale> {};

TEST_P(full_stop_in_every_locale, takes_the_full_stop_and_stops_at_a_comma) {
    testing::locale_guard pinned(GetParam().name, LC_ALL);  // the whole locale, as the program gets it
    ASSERT_TRUE(pinned.ok()) << GetParam().name;
    EXPECT_EQ(field_value("2.5"), 2.5);
    EXPECT_EQ(field_value("-0.125"), -0.125);
    EXPECT_EQ(field_value("1.5e3"), 1500);
    EXPECT_EQ(field_value(".5"), 0.5);
    EXPECT_EQ(field_value("1.5.7"), 1.5);
    // Reading ends at the first character that cannot continue the number, so a comma ends it even
    // where the locale writes one.
    EXPECT_EQ(field_value("2,5"), 2);
    EXPECT_EQ(field_value("1,000.5"), 1);
}

TEST_P(full_stop_in_every_locale, a_result_text_typed_back_reads_up_to_the_locale_separator) {
    const user_locale& locale = GetParam();
    testing::locale_guard pinned(locale.name, LC_ALL);  // the whole locale, as the program gets it
    ASSERT_TRUE(pinned.ok()) << locale.name;
    const Number value = 0.1 + 0.25;
    const Number typed_back = field_value(result_text(value));
    EXPECT_EQ(typed_back, locale.separator == '.' ? value : 0);
    // The sum is 0.30000000000000004, but its text is rounded to "0.3", so reading it back gives
    // 0.3 and not the sum. With a comma only the whole part is read: 0 here, -1 from "-1,6E+308".
    EXPECT_EQ(field_value(result_text(0.1 + 0.2)), locale.separator == '.' ? 0.3 : 0);
    EXPECT_EQ(field_value(result_text(-1.6e308)), locale.separator == '.' ? -1.6e308 : -1);
}

INSTANTIATE_TEST_SUITE_P(all, full_stop_in_every_locale, ::testing::ValuesIn(locales),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace kvamel::calc
