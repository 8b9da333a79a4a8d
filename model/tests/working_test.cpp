// Each result's working, from the press that computed it: its last value is
// the label's text, its substitution shows the fields' values with negative
// ones bracketed, and a fault ends it at the operation that faulted.

#include "model/calculators.h"
#include "model/faults.h"
#include "model/notation.h"
#include "model/press.h"
#include "model/working.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace kvamel;
using namespace kvamel::model;

namespace {

// What one button press leaves behind, keyed by label so that a test can look up a single result.
// A label has an entry in workings when the press handed over an evaluation for it, so the faulted
// result is there too, with a working that breaks off.
struct worked_press {
    std::map<std::string, std::string> texts;                  // label → label text
    std::map<std::string, std::vector<std::string>> workings;  // label → lines
    // Empty when the press ran to the end; otherwise it carries the label, kind and message of the
    // operation that stopped it.
    std::optional<fault_report> fault;
};

// Presses the button with the given texts in its fields and collects what the press reports
// through its callbacks. The fields are matched to c.fields by position, so the vector must hold
// at least as many texts as the calculator has fields.
worked_press run(const calculator& c, const std::vector<std::string>& fields) {
    worked_press p;
    const window_layout* layout = find_layout(c.window);
    // Evaluations are kept until the press returns, because a working can be written only once it
    // is known whether its result faulted, and that comes with the return value of press.
    std::map<std::string, calc::evaluation> evaluations;
    p.fault = press(
                  *layout, c,
                  [&](std::string_view field) {
                      for (std::size_t i = 0; i < c.fields.size(); ++i)
                          if (field == c.fields[i]) return fields[i];
                      // A field name the calculator does not list reads as an empty text.
                      return std::string();
                  },
                  [&](std::string_view label, std::string_view text) { p.texts[std::string(label)] = text; },
                  [&](std::string_view label, const calc::evaluation& e) { evaluations[std::string(label)] = e; })
                  .fault;
    // Goes over the evaluations and not over c.results, so a result the press did not reach gets
    // no entry at all, rather than an empty one.
    for (const auto& [label, e] : evaluations) {
        std::optional<calc::fault_kind> kind;
        // The fault belongs to one label. The results computed before it get no kind, and their
        // workings run through to a value.
        if (p.fault && p.fault->label == label) kind = p.fault->kind;
        // The raw field texts go along with the evaluation because the line of given values quotes
        // them when a text was not read whole, as in «2 000», which is read as 2.
        p.workings[label] = working_lines(c.calculation(), e, kind, fields);
    }
    return p;
}

// A label's text with the full stop a double reads.
std::string dotted(std::string text) {
    // std::stod stops at a comma in the usual C locale, so "7,59375" would be read as 7 without
    // this replacement. Text that already has a full stop passes through unchanged.
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

// Both lookups are dereferenced at once, so the window and the button must exist, spelled exactly
// as in the calculators' table.
const calculator& calculator_named(const char* window, const char* button) {
    return *calculator_for(*find_layout(window), button);
}

// Field texts that every calculator can run to the end, with a negative one.
struct fields_case {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* window;
    const char* button;
    // In the order of the calculator's fields: for the second button of form2, {"3", "4", "-2"} is
    // b₁ = 3, n = 4, q = −2. A fraction is written with a full stop here, whatever the separator
    // below, because a field is read only up to a comma.
    std::vector<std::string> fields;
    // The decimal separator for the numbers that come out, in labels and workings alike.
    const char* separator;
};

// Runs its tests once for each row of fields_cases. The separator is state shared by the whole
// program, so it is set before each test and put back after it; otherwise one row's choice would
// leak into the next test.
class every_result : public ::testing::TestWithParam<fields_case> {
protected:
    void SetUp() override { calc::set_decimal_separator(GetParam().separator); }
    void TearDown() override { calc::set_decimal_separator(""); }
};

TEST_P(every_result, ends_with_the_label_text) {
    const fields_case& f = GetParam();
    const calculator& c = calculator_named(f.window, f.button);
    const worked_press p = run(c, f.fields);
    // A faulted press would leave later results without text or working, and the at() calls below
    // would throw instead of failing with a message.
    ASSERT_FALSE(p.fault) << p.fault->message;
    for (const char* label : c.results) {
        const std::vector<std::string>& lines = p.workings.at(label);
        // The shortest complete working has four lines: the identity, the given values, the
        // substitution and the value. For x² with x = −3 these are "x² = x · x", "при x = −3", "=
        // −3 · (−3)" and "= 9".
        ASSERT_GE(lines.size(), 4u) << label;
        // The last step is the label's value, in standard form where the label
        // has its E form; closing sentences may follow it.
        const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
            // rfind with position 0 tests for a prefix. Searching from the end passes over closing
            // sentences such as the note on approximation, which open with neither sign.
            return line.rfind("= ", 0) == 0 || line.rfind("≈ ", 0) == 0;
        });
        // This must stop the test, since the next line dereferences the iterator.
        ASSERT_NE(last, lines.rend()) << label;
        // Everything after the first space is the value, whichever of the two signs precedes it;
        // cutting at the space avoids counting bytes, as "≈" takes three in UTF-8 and "=" one. The
        // label's text is read back as a double and written again by message_number, so both sides
        // have the same notation before they are compared.
        EXPECT_EQ(last->substr(last->find(' ') + 1), message_number(std::stod(dotted(p.texts.at(label))))) << label;
    }
}

TEST_P(every_result, substitutes_each_field_value_and_brackets_negative_ones) {
    const fields_case& f = GetParam();
    const calculator& c = calculator_named(f.window, f.button);
    const worked_press p = run(c, f.fields);
    ASSERT_FALSE(p.fault);
    for (std::size_t r = 0; r < c.results.size(); ++r) {
        const char* label = c.results[r];
        const std::vector<std::string>& lines = p.workings.at(label);
        // The three lines indexed below must exist; the value that follows them is checked by the
        // test above.
        ASSERT_GE(lines.size(), 3u);
        // The first line is in letters and names its result; the second gives
        // the values; the third substitutes them.
        EXPECT_EQ(lines[0].rfind(std::string(c.calculation().results[r].name) + " = ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1].rfind("при ", 0), 0u) << label << ": " << lines[1];
        EXPECT_EQ(lines[2].rfind("= ", 0), 0u) << label;
        // The calculator's symbols and the row's fields run in parallel: symbol i is the letter
        // for field i.
        for (std::size_t i = 0; i < f.fields.size(); ++i) {
            // The expected text is made from the field by field_value and message_number, so
            // "-1.5" is looked for as "−1,5" when the separator is a comma.
            const std::string value = message_number(calc::field_value(f.fields[i]));
            EXPECT_NE(lines[1].find(std::string(c.calculation().symbols[i]) + " = " + value), std::string::npos)
                << label << ": " << lines[1];
            // A whole number as an exponent stands as superscripts.
            EXPECT_TRUE(lines[2].find(value) != std::string::npos ||
                        lines[2].find(power_text("", value)) != std::string::npos)
                << label << ": " << lines[2] << " lacks " << value;
        }
        // A negative value stands bare only where it opens the line or a bracket.
        for (std::size_t at = lines[2].find("−"); at != std::string::npos; at = lines[2].find("−", at + 1)) {
            // True for a sign that follows an operator without a bracket. In "· −2" the minus has
            // a space before it, no "=" before that, and a digit after it, so it is caught. "= −3"
            // is let through by the "=", "(−2)" by the bracket in front, and the subtraction in "3
            // − 2" by the space after the minus. Three bytes are added to step over the sign
            // itself.
            const bool operation =
                at >= 2 && lines[2][at - 1] == ' ' && lines[2][at - 2] != '=' && lines[2].compare(at + 3, 1, " ") != 0;
            EXPECT_FALSE(operation) << label << ": " << lines[2];
        }
        // The same rule for all the lines, since later steps bring negative numbers of their own:
        // 6 · (−2) gives "9 + (−12)". The patterns with a caret also require that a negative whole
        // exponent be written in superscripts, as in 0⁻¹.
        for (const std::string& line : lines)
            for (const char* unbracketed : {"+ −", "− −", "· −", "/ −", "^−", "(−2)^−", "^(−2)"})
                EXPECT_EQ(line.find(unbracketed), std::string::npos) << label << ": " << line;
    }
}

TEST_P(every_result, writes_numbers_with_the_result_separator_and_a_true_minus) {
    const fields_case& f = GetParam();
    const calculator& c = calculator_named(f.window, f.button);
    const worked_press p = run(c, f.fields);
    // The separator that must not turn up: with a comma chosen, a full stop in a step means that
    // some number was written without regard to the setting.
    const char* other = std::string_view(f.separator) == "," ? "." : ",";
    for (const auto& [label, lines] : p.workings)
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // The note is a sentence with its own punctuation, and is recognised by matching the
            // whole line. Any other closing sentence would go through the checks below, so a row
            // that brings one in must not have the other separator, a hyphen or an E in it.
            if (lines[i] == approximate_note) continue;
            // The given values are a list: its separator is no decimal one.
            if (i == 1) {
                EXPECT_EQ(lines[i].find('-'), std::string::npos) << label << ": " << lines[i];
                continue;
            }
            EXPECT_EQ(lines[i].find(other), std::string::npos) << label << ": " << lines[i];
            EXPECT_EQ(lines[i].find('-'), std::string::npos) << label << ": " << lines[i];
            // Very large and very small numbers have to appear as a power of ten, such as 1 ·
            // 10⁻³⁰⁰, not in the E form that a label may use.
            EXPECT_EQ(lines[i].find('E'), std::string::npos) << label << ": " << lines[i];
        }
}

// Each row must run without a fault, as the tests above assert. For the geometric rows this means
// that q is not 1, which would divide by zero, and that a negative q goes with a whole n, since a
// negative base has no fractional power here. Each of the four buttons appears with both
// separators.
const fields_case fields_cases[] = {
    {"powers_negative_fraction", "form1", "Комманда1", {"-1.5"}, ","},
    {"powers_point", "form1", "Комманда1", {"1.1"}, "."},
    {"formulas_negative_b", "form1", "Комманда2", {"3", "-2"}, ","},
    {"formulas_negative_a_fraction_b", "form1", "Комманда2", {"-2.5", "0.5"}, "."},
    {"arithmetic_negative_difference", "form2", "Комманда1", {"2.5", "10", "-3"}, ","},
    {"arithmetic_negative_first_term", "form2", "Комманда1", {"-4", "7", "0.5"}, "."},
    {"geometric_negative_ratio", "form2", "Комманда2", {"3", "4", "-2"}, ","},
    {"geometric_fraction_ratio", "form2", "Комманда2", {"-8", "3", "0.5"}, "."},
    // Small numbers whose steps come out in standard form with negative exponents.
    {"powers_hundredth", "form1", "Комманда1", {"0.01"}, ","},
    {"powers_negative_tenth", "form1", "Комманда1", {"-0.1"}, "."},
    {"formulas_hundredth_and_negative_tenth", "form1", "Комманда2", {"0.01", "-0.1"}, ","},
    {"formulas_negative_tenth_and_hundredth", "form1", "Комманда2", {"-0.1", "0.01"}, "."},
    {"arithmetic_small", "form2", "Комманда1", {"0.01", "3", "-0.1"}, ","},
    {"geometric_small", "form2", "Комманда2", {"-0.1", "3", "0.01"}, "."},
};

// The row's name replaces the running number that GoogleTest would otherwise give, so a failure
// shows which row it came from.
INSTANTIATE_TEST_SUITE_P(calculators, every_result, ::testing::ValuesIn(fields_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole workings, as the notebook writes them.
struct working_case {
    const char* name;
    const char* window;
    const char* button;
    std::vector<std::string> fields;
    // The result whose working is compared; the press computes the button's other results as well,
    // and one of those may be where it faults.
    const char* label;
    // The complete working, compared line by line, including the closing sentences and, for a
    // faulted result, the line that names the operation.
    std::vector<std::string> lines;
};

// The expected lines are written with decimal commas, so the comma is fixed for all the rows,
// unlike in every_result.
class whole_working : public ::testing::TestWithParam<working_case> {
protected:
    void SetUp() override { calc::set_decimal_separator(","); }
    void TearDown() override { calc::set_decimal_separator(""); }
};

TEST_P(whole_working, reads_as_the_notebook_writes_it) {
    const working_case& w = GetParam();
    const worked_press p = run(calculator_named(w.window, w.button), w.fields);
    // Without this stop a label that was never evaluated would make at() throw, and the row's
    // failure would not say why.
    ASSERT_TRUE(p.workings.count(w.label)) << "no working";
    EXPECT_EQ(p.workings.at(w.label), w.lines);
}

// Powers and products that are ready in different terms are worked out on one line, sums one at a
// time from the left: 3² + 2 · 3 · (−2) + (−2)² goes to 9 + 6 · (−2) + 4, then 9 + (−12) + 4, −3 +
// 4 and 1. The last sign tells whether the shown numbers give the shown value: 4456,8976 −
// 4455,0207 is exactly 1,8769, so 1,8768999999993 takes "≈" and the note. Rows that fault are also
// read by fault_line_uses_the_words_of_the_fault_message.
const working_case working_cases[] = {
    {"square_of_a_sum_one_step_a_line",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r1",
     {"(a + b)² = a² + 2ab + b²", "при a = 3; b = −2", "= 3² + 2 · 3 · (−2) + (−2)²", "= 9 + 6 · (−2) + 4",
      "= 9 + (−12) + 4", "= −3 + 4", "= 1"}},
    {"fourth_power_of_a_difference",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r6",
     {"(a − b)⁴ = a⁴ − 4a³b + 6a²b² − 4ab³ + b⁴", "при a = 3; b = −2",
      "= 3⁴ − 4 · 3³ · (−2) + 6 · 3² · (−2)² − 4 · 3 · (−2)³ + (−2)⁴",
      "= 81 − 4 · 27 · (−2) + 6 · 9 · 4 − 12 · (−8) + 16", "= 81 − 108 · (−2) + 54 · 4 − (−96) + 16",
      "= 81 − (−216) + 216 − (−96) + 16", "= 297 + 216 − (−96) + 16", "= 513 − (−96) + 16", "= 609 + 16", "= 625"}},
    {"sum_of_squares_step_by_step",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r7",
     {"a² + b² = (a + b)² − 2ab", "при a = 3; b = −2", "= (3 + (−2))² − 2 · 3 · (−2)", "= 1² − 6 · (−2)", "= 1 − (−12)",
      "= 13"}},
    {"sum_of_fourth_powers_step_by_step",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r11",
     {"a⁴ + b⁴ = ((a + b)² − 2ab)² − 2a²b²", "при a = 3; b = −2", "= ((3 + (−2))² − 2 · 3 · (−2))² − 2 · 3² · (−2)²",
      "= (1² − 6 · (−2))² − 2 · 9 · 4", "= (1 − (−12))² − 18 · 4", "= 13² − 72", "= 169 − 72", "= 97"}},
    {"brackets_side_by_side_in_letters",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r12",
     {"a⁴ − b⁴ = (a − b)(a + b)(a² + b²)", "при a = 3; b = −2", "= (3 − (−2)) · (3 + (−2)) · (3² + (−2)²)",
      "= 5 · 1 · (9 + 4)", "= 5 · 13", "= 65"}},
    {"sum_of_cubes_with_ab",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r9",
     {"a³ + b³ = (a + b)(a² − ab + b²)", "при a = 3; b = −2", "= (3 + (−2)) · (3² − 3 · (−2) + (−2)²)",
      "= 1 · (9 − (−6) + 4)", "= 1 · (15 + 4)", "= 1 · 19", "= 19"}},
    {"fifth_power_shows_the_power_of_a_number",
     "form1",
     "Комманда1",
     {"1.5"},
     "rez5",
     {"x⁵ = x⁴ · x", "при x = 1,5", "= 1,5⁴ · 1,5", "= 5,0625 · 1,5", "= 7,59375"}},
    {"square_as_one_product", "form1", "Комманда1", {"-3"}, "rez2", {"x² = x · x", "при x = −3", "= −3 · (−3)", "= 9"}},
    {"field_read_up_to_its_comma",
     "form1",
     "Комманда1",
     {"1,5"},
     "rez2",
     {"x² = x · x", "при x = 1 (в поле «1,5»: прочитано до запятой)", "= 1 · 1", "= 1"}},
    {"long_text_quoted_by_its_start",
     "form1",
     "Комманда1",
     {"2,5 см — длина стороны квадрата"},
     "rez2",
     {"x² = x · x", "при x = 2 (в поле «2,5 см — длина стороны к…»: прочитано до запятой)", "= 2 · 2", "= 4"}},
    {"field_read_up_to_a_blank",
     "form1",
     "Комманда1",
     {"2 000"},
     "rez2",
     {"x² = x · x", "при x = 2 (в поле «2 000»: прочитано до пробела)", "= 2 · 2", "= 4"}},
    {"field_without_a_number",
     "form1",
     "Комманда1",
     {"abc"},
     "rez2",
     {"x² = x · x", "при x = 0 (в поле «abc» нет числа)", "= 0 · 0", "= 0"}},
    {"field_read_up_to_a_letter",
     "form1",
     "Комманда1",
     {"5x"},
     "rez2",
     {"x² = x · x", "при x = 5 (в поле «5x»: прочитано до знака «x»)", "= 5 · 5", "= 25"}},
    {"arithmetic_sum_keeps_the_brackets_of_the_halving",
     "form2",
     "Комманда1",
     {"2", "10", "3"},
     "rez1",
     {"Sₙ = ((2a₁ + d(n − 1)) / 2) · n", "при a₁ = 2; n = 10; d = 3", "= ((2 · 2 + 3 · (10 − 1)) / 2) · 10",
      "= ((4 + 3 · 9) / 2) · 10", "= ((4 + 27) / 2) · 10", "= (31 / 2) · 10", "= 15,5 · 10", "= 155"}},
    {"arithmetic_term_shows_n_minus_one",
     "form2",
     "Комманда1",
     {"2", "10", "-3"},
     "rez2",
     {"aₙ = a₁ + d(n − 1)", "при a₁ = 2; n = 10; d = −3", "= 2 + (−3) · (10 − 1)", "= 2 + (−3) · 9", "= 2 + (−27)",
      "= −25"}},
    {"geometric_sum_power_first",
     "form2",
     "Комманда2",
     {"3", "5", "0.5"},
     "rez3",
     {"Sₙ = b₁(1 − qⁿ) / (1 − q)", "при b₁ = 3; n = 5; q = 0,5", "= 3 · (1 − 0,5⁵) / (1 − 0,5)",
      "= 3 · (1 − 0,03125) / 0,5", "= 3 · 0,96875 / 0,5", "= 2,90625 / 0,5", "= 5,8125"}},
    {"geometric_sum_negative_ratio",
     "form2",
     "Комманда2",
     {"1", "5", "2"},
     "rez3",
     {"Sₙ = b₁(1 − qⁿ) / (1 − q)", "при b₁ = 1; n = 5; q = 2", "= 1 · (1 − 2⁵) / (1 − 2)", "= 1 · (1 − 32) / (−1)",
      "= 1 · (−31) / (−1)", "= −31 / (−1)", "= 31"}},
    {"geometric_term_exponent_in_superscripts",
     "form2",
     "Комманда2",
     {"3", "5", "-2"},
     "rez4",
     {"bₙ = b₁qⁿ⁻¹", "при b₁ = 3; n = 5; q = −2", "= 3 · (−2)⁵⁻¹", "= 3 · (−2)⁴", "= 3 · 16", "= 48"}},
    {"fractional_exponent_keeps_a_caret",
     "form2",
     "Комманда2",
     {"1", "2.5", "2"},
     "rez4",
     {"bₙ = b₁qⁿ⁻¹", "при b₁ = 1; n = 2,5; q = 2", "= 1 · 2^(2,5 − 1)", "= 1 · 2^(1,5)", "= 1 · 2,82842712474619",
      "= 2,82842712474619"}},
    {"empty_fields_are_said_to_be_empty",
     "form2",
     "Комманда2",
     {"", " ", ""},
     "rez3",
     {"Sₙ = b₁(1 − qⁿ) / (1 − q)", "при b₁ = 0 (поле пустое); n = 0 (поле пустое); q = 0 (поле пустое)",
      "= 0 · (1 − 0⁰) / (1 − 0)", "= 0 · (1 − 1) / 1", "= 0 · 0 / 1", "= 0 / 1", "= 0"}},
    // Honest equals: exact arithmetic on the shown numbers decides «=» or «≈».
    {"residue_of_a_difference_of_equal_numbers",
     "form1",
     "Комманда2",
     {"0.1", "0.1"},
     "r4",
     {"(a − b)³ = a³ − 3a²b + 3ab² − b³", "при a = 0,1; b = 0,1", "= 0,1³ − 3 · 0,1² · 0,1 + 3 · 0,1 · 0,1² − 0,1³",
      "= 0,001 − 3 · 0,01 · 0,1 + 0,3 · 0,01 − 0,001", "= 0,001 − 0,03 · 0,1 + 0,003 − 0,001",
      "= 0,001 − 0,003 + 0,003 − 0,001", "= −0,002 + 0,003 − 0,001", "= 0,001 − 0,001", "≈ −2,16840434497101 · 10⁻¹⁹",
      std::string(approximate_note)}},
    {"square_of_a_difference_off_in_the_last_digits",
     "form1",
     "Комманда2",
     {"65.39", "66.76"},
     "r2",
     {"(a − b)² = a² − 2ab + b²", "при a = 65,39; b = 66,76", "= 65,39² − 2 · 65,39 · 66,76 + 66,76²",
      "= 4275,8521 − 130,78 · 66,76 + 4456,8976", "= 4275,8521 − 8730,8728 + 4456,8976", "= −4455,0207 + 4456,8976",
      "≈ 1,8768999999993", std::string(approximate_note)}},
    {"sixteen_digits_rounded_as_a_pupil_rounds",
     "form1",
     "Комманда2",
     {"0.5", "1000"},
     "r6",
     {"(a − b)⁴ = a⁴ − 4a³b + 6a²b² − 4ab³ + b⁴", "при a = 0,5; b = 1000",
      "= 0,5⁴ − 4 · 0,5³ · 1000 + 6 · 0,5² · 1000² − 4 · 0,5 · 1000³ + 1000⁴",
      "= 0,0625 − 4 · 0,125 · 1000 + 6 · 0,25 · 1000000 − 2 · 1000000000 + 1000000000000",
      "= 0,0625 − 0,5 · 1000 + 1,5 · 1000000 − 2000000000 + 1000000000000",
      "= 0,0625 − 500 + 1500000 − 2000000000 + 1000000000000", "= −499,9375 + 1500000 − 2000000000 + 1000000000000",
      "= 1499500,0625 − 2000000000 + 1000000000000", "= −1998500499,9375 + 1000000000000", "≈ 998001499500,062",
      std::string(approximate_note)}},
    {"underflow_to_zero_is_said",
     "form1",
     "Комманда1",
     {"1e-300"},
     "rez2",
     {"x² = x · x", "при x = 1 · 10⁻³⁰⁰", "= (1 · 10⁻³⁰⁰) · (1 · 10⁻³⁰⁰)", "≈ 0",
      "(1 · 10⁻³⁰⁰) · (1 · 10⁻³⁰⁰): результат по модулю меньше 10⁻³²³, и компьютер округлил его до 0.",
      std::string(approximate_note)}},
    // Faults: the working stops at the operation that faulted, in the message's words.
    {"chain_overflows_at_its_last_product",
     "form1",
     "Комманда1",
     {"1e40"},
     "rez8",
     {"x⁸ = x⁷ · x", "при x = 1 · 10⁴⁰", "= (1 · 10⁴⁰)⁷ · (1 · 10⁴⁰)",
      "= (1 · 10²⁸⁰) · (1 · 10⁴⁰): больше 1,79·10³⁰⁸ по модулю"}},
    {"square_just_beyond_the_largest_number",
     "form1",
     "Комманда1",
     {"1.3408e154"},
     "rez2",
     {"x² = x · x", "при x = 1,3408 · 10¹⁵⁴", "= (1,3408 · 10¹⁵⁴) · (1,3408 · 10¹⁵⁴): больше 1,79·10³⁰⁸ по модулю"}},
    {"product_overflows_before_a_small_sum",
     "form1",
     "Комманда2",
     {"1e154", "-1e154"},
     "r1",
     {"(a + b)² = a² + 2ab + b²", "при a = 1 · 10¹⁵⁴; b = −1 · 10¹⁵⁴",
      "= (1 · 10¹⁵⁴)² + 2 · (1 · 10¹⁵⁴) · (−1 · 10¹⁵⁴) + (−1 · 10¹⁵⁴)²",
      "(2 · 10¹⁵⁴) · (−1 · 10¹⁵⁴): больше 1,79·10³⁰⁸ по модулю"}},
    {"fourth_power_overflows_first",
     "form1",
     "Комманда2",
     {"1e80", "-1e80"},
     "r5",
     {"(a + b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴", "при a = 1 · 10⁸⁰; b = −1 · 10⁸⁰",
      "= (1 · 10⁸⁰)⁴ + 4 · (1 · 10⁸⁰)³ · (−1 · 10⁸⁰) + 6 · (1 · 10⁸⁰)² · (−1 · 10⁸⁰)² + 4 · (1 · 10⁸⁰) · (−1 · "
      "10⁸⁰)³ + (−1 · 10⁸⁰)⁴",
      "(1 · 10⁸⁰)⁴: больше 1,79·10³⁰⁸ по модулю"}},
    {"arithmetic_sum_overflows_at_the_last_product",
     "form2",
     "Комманда1",
     {"1e200", "1e200", "0"},
     "rez1",
     {"Sₙ = ((2a₁ + d(n − 1)) / 2) · n", "при a₁ = 1 · 10²⁰⁰; n = 1 · 10²⁰⁰; d = 0",
      "= ((2 · (1 · 10²⁰⁰) + 0 · (1 · 10²⁰⁰ − 1)) / 2) · (1 · 10²⁰⁰)",
      "= ((2 · 10²⁰⁰ + 0 · (1 · 10²⁰⁰)) / 2) · (1 · 10²⁰⁰)", "= ((2 · 10²⁰⁰ + 0) / 2) · (1 · 10²⁰⁰)",
      "= ((2 · 10²⁰⁰) / 2) · (1 · 10²⁰⁰)", "= (1 · 10²⁰⁰) · (1 · 10²⁰⁰): больше 1,79·10³⁰⁸ по модулю"}},
    {"ratio_one_says_which_formula_applies",
     "form2",
     "Комманда2",
     {"5", "3", "1"},
     "rez3",
     {"Sₙ = b₁(1 − qⁿ) / (1 − q)", "при b₁ = 5; n = 3; q = 1", "= 5 · (1 − 1³) / (1 − 1)", "= 5 · (1 − 1) / 0",
      "= 5 · 0 / 0", "= 0 / 0: деление на ноль",
      "При q = 1 знаменатель 1 − q равен нулю: эта формула суммы неприменима. При q = 1 все члены равны b₁, и сумму "
      "находят по формуле Sₙ = n · b₁."}},
    {"zero_to_a_negative_power",
     "form2",
     "Комманда2",
     {"", "", ""},
     "rez4",
     {"bₙ = b₁qⁿ⁻¹", "при b₁ = 0 (поле пустое); n = 0 (поле пустое); q = 0 (поле пустое)", "= 0 · 0⁰⁻¹", "= 0 · 0⁻¹",
      "0⁻¹: не определено: ноль нельзя возводить в отрицательную степень"}},
    {"negative_base_to_a_fraction",
     "form2",
     "Комманда2",
     {"1", "0.5", "-2"},
     "rez3",
     {"Sₙ = b₁(1 − qⁿ) / (1 − q)", "при b₁ = 1; n = 0,5; q = −2", "= 1 · (1 − (−2)^(0,5)) / (1 − (−2))",
      "(−2)^(0,5): не определено: отрицательное число нельзя возводить в дробную степень"}},
};

INSTANTIATE_TEST_SUITE_P(examples, whole_working, ::testing::ValuesIn(working_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A fault's working and its message say the same: the words, and for the
// plain operations the operands too.
TEST(working, fault_line_uses_the_words_of_the_fault_message) {
    // A plain TEST has no fixture to set the separator. It must be the comma here, as the operands
    // in the message and in the working are compared as text.
    calc::set_decimal_separator(",");
    for (const working_case& w : working_cases) {
        const worked_press p = run(calculator_named(w.window, w.button), w.fields);
        if (!p.fault) continue;
        // Takes the label from the fault, not from the row, because they can differ: with all
        // fields empty the row for rez3 ends in 0, and the same press then faults at rez4 on 0⁻¹.
        const std::vector<std::string>& lines = p.workings.at(p.fault->label);
        const std::string& message = p.fault->message;
        // A copy, because it is replaced below when the working ends with an explanation instead
        // of the faulted operation.
        std::string last = lines.back();
        // Where the fault has its own explanation, both end with the formula that applies.
        if (last.rfind("При ", 0) == 0) {
            // Cuts out the last sentence. For q = 1 it is the one that gives Sₙ = n · b₁, and the
            // message must contain it word for word.
            const std::string applies = last.substr(last.rfind(". ") + 2);
            EXPECT_NE(message.find(applies), std::string::npos) << w.name << ": " << message;
            // With an explanation at the end, the faulted operation is on the line before it, here
            // "= 0 / 0: деление на ноль".
            last = lines[lines.size() - 2];
        }
        // The first colon is the one that divides operation from reason, and the reason may have
        // another: "0⁻¹: не определено: ноль нельзя…" splits into "0⁻¹" and everything from "не
        // определено" on.
        const std::size_t colon = last.find(": ");
        ASSERT_NE(colon, std::string::npos) << last;
        const std::string words = last.substr(colon + 2);
        // The message may open its sentence with a capital.
        EXPECT_TRUE(message.find(words) != std::string::npos || message.find("Деление на ноль") != std::string::npos)
            << w.name << ": " << message;
        // And the operation with its operands, as the working writes it.
        std::string operation = last.substr(0, colon);
        // The operation stands after "= " when it is all that is left of the expression, and bare
        // when it was only one part of a longer line. Both forms are brought to the bare one.
        if (operation.rfind("= ", 0) == 0) operation.erase(0, 2);
        // For 0 / 0 the message is not required to repeat the operands.
        if (operation != "0 / 0") {
            EXPECT_NE(message.find(operation), std::string::npos) << w.name << ": " << message;
        }
    }
    calc::set_decimal_separator("");
}

// Results after the faulted one were never computed: no evaluation of them
// reaches the working.
TEST(working, results_after_a_fault_have_no_evaluation) {
    // x⁷ is 10²⁸⁰ and still fits in a double, while x⁸ would be 10³²⁰ and does not, so the press
    // stops at rez8 with rez9 and rez10 still to come.
    const worked_press p = run(calculator_named("form1", "Комманда1"), {"1e40"});
    ASSERT_TRUE(p.fault);
    // The faulted result does have an evaluation, up to the operation that failed.
    EXPECT_EQ(p.workings.count("rez8"), 1u);
    EXPECT_EQ(p.workings.count("rez9"), 0u);
    EXPECT_EQ(p.workings.count("rez10"), 0u);
}

}  // namespace

namespace {

// The identity each result's working opens with, in letters.
struct identity_case {
    const char* window;
    const char* button;
    const char* label;
    // Compared with the first line of the working alone; the numbers that follow do not matter
    // here.
    const char* line;
};

// A new result in any calculator needs a row here, or the count in
// the_identity_table_names_every_result no longer agrees.
const identity_case identities[] = {
    {"form1", "Комманда1", "rez2", "x² = x · x"},
    {"form1", "Комманда1", "rez3", "x³ = x² · x"},
    {"form1", "Комманда1", "rez4", "x⁴ = x³ · x"},
    {"form1", "Комманда1", "rez5", "x⁵ = x⁴ · x"},
    {"form1", "Комманда1", "rez6", "x⁶ = x⁵ · x"},
    {"form1", "Комманда1", "rez7", "x⁷ = x⁶ · x"},
    {"form1", "Комманда1", "rez8", "x⁸ = x⁷ · x"},
    {"form1", "Комманда1", "rez9", "x⁹ = x⁸ · x"},
    {"form1", "Комманда1", "rez10", "x¹⁰ = x⁹ · x"},
    {"form1", "Комманда2", "r1", "(a + b)² = a² + 2ab + b²"},
    {"form1", "Комманда2", "r2", "(a − b)² = a² − 2ab + b²"},
    {"form1", "Комманда2", "r3", "(a + b)³ = a³ + 3a²b + 3ab² + b³"},
    {"form1", "Комманда2", "r4", "(a − b)³ = a³ − 3a²b + 3ab² − b³"},
    {"form1", "Комманда2", "r5", "(a + b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴"},
    {"form1", "Комманда2", "r6", "(a − b)⁴ = a⁴ − 4a³b + 6a²b² − 4ab³ + b⁴"},
    {"form1", "Комманда2", "r7", "a² + b² = (a + b)² − 2ab"},
    {"form1", "Комманда2", "r8", "a² − b² = (a − b)(a + b)"},
    {"form1", "Комманда2", "r9", "a³ + b³ = (a + b)(a² − ab + b²)"},
    {"form1", "Комманда2", "r10", "a³ − b³ = (a − b)(a² + ab + b²)"},
    {"form1", "Комманда2", "r11", "a⁴ + b⁴ = ((a + b)² − 2ab)² − 2a²b²"},
    {"form1", "Комманда2", "r12", "a⁴ − b⁴ = (a − b)(a + b)(a² + b²)"},
    {"form2", "Комманда1", "rez1", "Sₙ = ((2a₁ + d(n − 1)) / 2) · n"},
    {"form2", "Комманда1", "rez2", "aₙ = a₁ + d(n − 1)"},
    {"form2", "Комманда2", "rez3", "Sₙ = b₁(1 − qⁿ) / (1 − q)"},
    {"form2", "Комманда2", "rez4", "bₙ = b₁qⁿ⁻¹"},
};

TEST(working, every_result_opens_with_its_identity_in_letters) {
    for (const identity_case& i : identities) {
        const calculator& c = calculator_named(i.window, i.button);
        // Every field gets 2 because that lets each press reach its last result. With 1 in all
        // fields the geometric sum would divide by 1 − q = 0, and rez4 after it would have no
        // working to look at.
        const worked_press p = run(c, std::vector<std::string>(c.fields.size(), "2"));
        ASSERT_TRUE(p.workings.count(i.label)) << i.label;
        EXPECT_EQ(p.workings.at(i.label).front(), i.line) << i.label;
    }
}

// Every result of every calculator has its row above.
TEST(working, the_identity_table_names_every_result) {
    std::size_t results = 0;
    // Adds up the results of all calculators: 9 powers, 12 formulas, and 2 each for the arithmetic
    // and the geometric progression, 25 in all.
    for (const calculator& c : calculators()) results += c.results.size();
    EXPECT_EQ(std::size(identities), results);
}

// The bound an overflow is said to exceed holds for the smallest overflow:
// 1,3408·10¹⁵⁴ squared is exactly 1,79774464·10³⁰⁸, beyond the largest Number
// but short of 1,8·10³⁰⁸.
TEST(working, the_overflow_bound_holds_for_a_square_just_beyond_the_largest_number) {
    // The full stop lets std::stod read the mantissa of the bound whole; with a comma it would be
    // cut to 1.
    calc::set_decimal_separator(".");
    const std::string bound = limit_text();
    // The bound is a mantissa followed by "·" and the power of ten, so the text before the dot is
    // the mantissa.
    const double mantissa = std::stod(bound.substr(0, bound.find("·")));
    // The square of 1.3408 is 1.79774464. A bound rounded up to 1.8 would fail here, as the
    // message would then call this product larger than it is.
    EXPECT_LE(mantissa, 1.79774464);
    // Checks the other end: a bound above the largest double, such as 1.798, would be untrue of
    // overflows lying between the two.
    EXPECT_LE(mantissa * 1e308, 1.7976931348623157e308) << "every overflow is beyond the largest Number";
    const worked_press p = run(calculator_named("form1", "Комманда1"), {"1.3408e154"});
    ASSERT_TRUE(p.fault);
    // rez2 is the first power computed, so the square itself must be what overflows.
    EXPECT_EQ(p.fault->label, "rez2");
    // The label's message and the working must quote the same bound, so both are searched for the
    // same words.
    const std::string words = "больше " + bound + " по модулю";
    EXPECT_NE(p.fault->message.find(words), std::string::npos) << p.fault->message;
    EXPECT_NE(p.workings.at("rez2").back().find(words), std::string::npos) << p.workings.at("rez2").back();
    calc::set_decimal_separator("");
}

// A width in characters, as a front end's measure would give it.
std::function<bool(std::string_view)> narrower_than(std::size_t characters) {
    return [characters](std::string_view text) {
        std::size_t n = 0;
        // Counts the bytes that begin a character in UTF-8, skipping continuation bytes, which
        // have the form 10xxxxxx. "−" is three bytes but counts as one.
        for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n <= characters;
    };
}

struct wrap_case {
    const char* name;
    std::size_t width;
    std::vector<std::string> lines;
};

class wrapped : public ::testing::TestWithParam<wrap_case> {};

// «= 81 − (−216) + 216 − (−96) + 16», marked as the working marks it.
TEST_P(wrapped, breaks_only_after_an_operator_and_repeats_it) {
    calc::set_decimal_separator(",");
    // The press is made directly and not through run, because the marked lines are built from the
    // evaluation itself, which run does not hand back.
    const calculator& c = calculator_named("form1", "Комманда2");
    std::map<std::string, calc::evaluation> evaluations;
    press(
        *find_layout(c.window), c, [](std::string_view field) { return std::string(field == "st1" ? "3" : "-2"); },
        [](std::string_view, std::string_view) {},
        [&](std::string_view label, const calc::evaluation& e) { evaluations[std::string(label)] = e; });
    const std::vector<std::string> marked = marked_working_lines(c.calculation(), evaluations.at("r6"));
    // Index 5 is the fourth line of numbers, after the identity and the given values. It has four
    // operators at the top level and negative terms in brackets, which gives the widths something
    // to choose between.
    const std::string line = marked.at(5);
    // Guards the index: if the steps were split differently, the wrapping below would be tested on
    // another line.
    ASSERT_EQ(plain_working(line), "= 81 − (−216) + 216 − (−96) + 16");
    std::vector<std::string> got;
    const std::string text = wrapped_working(line, narrower_than(GetParam().width));
    // Splits at the line breaks. On the last piece find returns npos, and substr then takes the
    // rest of the text, so the piece is stored before the loop ends.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        got.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    EXPECT_EQ(got, GetParam().lines);
    calc::set_decimal_separator("");
}

// The whole line is 32 characters. At 26 the first piece ends after "216 −", 21 characters,
// because going on to the next operator would make 29. At 12 the last piece "− (−96) + 16" fits
// exactly, while "= 81 − (−216) +" with its 15 characters does not, so the break comes after 81.
const wrap_case wrap_cases[] = {
    {"wide_enough_stays_whole", 40, {"= 81 − (−216) + 216 − (−96) + 16"}},
    {"breaks_at_the_last_operator_that_fits", 26, {"= 81 − (−216) + 216 −", "− (−96) + 16"}},
    {"breaks_as_often_as_needed", 12, {"= 81 −", "− (−216) +", "+ 216 −", "− (−96) + 16"}},
    // A term wider than the line is never cut inside: it stays whole.
    {"never_inside_a_term", 3, {"= 81 −", "− (−216) +", "+ 216 −", "− (−96) +", "+ 16"}},
};

INSTANTIATE_TEST_SUITE_P(at_operators, wrapped, ::testing::ValuesIn(wrap_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(working, breaks_inside_brackets_only_where_the_top_level_is_too_long) {
    // The marks sit right after an operator and before the space, and they come in two ranks:
    // inside brackets and at the top level. plain_working takes them out again.
    const std::string line = std::string("= (1 +") + break_inside_brackets + " 2 +" + break_inside_brackets + " 3) ·" +
                             break_after_operator + " 4";
    // "= (1 + 2 + 3) ·" is exactly 15 characters, so the break at the top level is enough and the
    // bracket stays whole.
    EXPECT_EQ(wrapped_working(line, narrower_than(15)), "= (1 + 2 + 3) ·\n· 4");
    // At 10 that piece is too long, so the bracket is opened, at the last inner operator that
    // fits: "= (1 + 2 +" is exactly 10. The rest fits on one line, so the break after "·" is not
    // used.
    EXPECT_EQ(wrapped_working(line, narrower_than(10)), "= (1 + 2 +\n+ 3) · 4");
    // At 7 both ranks are needed: "+ 3) · 4" has 8 characters and is broken once more after the
    // "·".
    EXPECT_EQ(wrapped_working(line, narrower_than(7)), "= (1 +\n+ 2 +\n+ 3) ·\n· 4");
    EXPECT_EQ(plain_working(line), "= (1 + 2 + 3) · 4");
}

// The given values break after a comma with nothing repeated.
TEST(working, given_values_break_after_their_separator) {
    const std::string line = std::string("при a = 3;") + break_after_comma + " b = −2";
    // The space after the mark goes when the line breaks there, so the second line starts directly
    // with its letter.
    EXPECT_EQ(wrapped_working(line, narrower_than(12)), "при a = 3;\nb = −2");
    // A line break already in the text is kept, even though all of it together would fit in 40
    // characters.
    EXPECT_EQ(wrapped_working(line + "\n= 1", narrower_than(40)), "при a = 3; b = −2\n= 1");
}

}  // namespace
